/*
 * Keeps a text label equal to the stored count of one resource, rewriting it on each count change
 * event. The first tick finds the element, subscribes and draws once. Later disables and enables
 * drop and renew that subscription, with one flag recording which state holds.
 */
#include "economy/inventory_ui_element.h"

#include "core/money_format.h"
#include "economy/inventory_owner.h"
#include "platform/entity.h"

namespace garrison::economy {

void InventoryUiElement::Subscribe() {
  InventoryElement* element = _resourceHolder.Get();
  // Until the first tick has run the handle is empty, so an earlier enable does nothing here and
  // OnFirstTick subscribes instead. The flag keeps a second call from subscribing twice.
  if (_isInitialized || element == nullptr) return;
  element->OnCountChangedIndependentFromCooldown.Subscribe(this, &InventoryUiElement::UpdateUI);
  _isInitialized = true;
}

void InventoryUiElement::OnFirstTick() {
  // Looked up on the first tick, when every owner of the scene has collected its elements.
  _resourceHolder = Handle<InventoryElement>(InventoryOwner::GetInventoryElement(ResourceData));
  Subscribe();
  UpdateUI();
}

void InventoryUiElement::OnEnabled() {
  Subscribe();
}

void InventoryUiElement::OnDisabled() {
  InventoryElement* element = _resourceHolder.Get();
  if (!_isInitialized || element == nullptr) return;
  element->OnCountChangedIndependentFromCooldown.Unsubscribe(this, &InventoryUiElement::UpdateUI);
  _isInitialized = false;
}

void InventoryUiElement::UpdateUI() {
  const InventoryElement* element = _resourceHolder.Get();
  if (!Text) Text = Handle<garrison::Text>(GetEntity().GetComponent<garrison::Text>());
  garrison::Text* label = Text.Get();
  if (element == nullptr || label == nullptr || ResourceData == nullptr) return;
  label->text =
      core::MoneyFormat::DefaultWithoutIcon(element->CountInInventory()) + ResourceData->SpriteTag();
}

}  // namespace garrison::economy
