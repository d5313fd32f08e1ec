#pragma once
// The "MAX" marker over the player's money stack: shown while the stack is full, sitting on the
// top slot the capacity allows.

#include <glm/glm.hpp>

#include "economy/stack_area.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace garrison::economy {

class MoneyMaxTextController : public Component {
 public:
  Handle<Entity> MaxTextObject;
  Handle<StackArea> MoneyStackArea;
  glm::vec3 Offset{0.0f};  // local position on the top slot
  bool DebugMode = false;  // always shown

  void Describe(FieldVisitor& v) override {
    v.Field("MaxTextObject", MaxTextObject);
    v.Field("MoneyStackArea", MoneyStackArea);
    v.Field("Offset", Offset);
    v.Field("DebugMode", DebugMode);
  }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnTick() override;

 private:
  bool Shown() const;
  void UpdateVisibility();

  Handle<StackArea> _subscribedTo;
};

}  // namespace garrison::economy
