#pragma once
// A label showing one banked amount with the resource's inline icon ("1.2K<sprite=0>"), updated
// on every change of the amount.

#include "economy/inventory_element.h"
#include "economy/resource_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::economy {

class InventoryUiElement : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  ResourceSo* ResourceData = nullptr;
  Handle<garrison::Text> Text;  // none: the text on the same entity

  void Describe(FieldVisitor& v) override {
    v.Field("ResourceData", ResourceData);
    v.Field("Text", Text);
    v.Operation("UpdateUI", &InventoryUiElement::UpdateUI);
  }

  void UpdateUI();

  void OnFirstTick() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Subscribe();

  bool _isInitialized = false;
  Handle<InventoryElement> _resourceHolder;
};

}  // namespace garrison::economy
