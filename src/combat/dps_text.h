#pragma once
// The damage-per-second label of a weapon row: its text is suffix, the whole damage per second,
// then prefix (the authored names are kept as they are, whatever they say about the order).

#include <string>

#include "combat/weapon_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::combat {

class DPSText : public Component {
 public:
  std::string suffix;
  std::string prefix;
  combat::WeaponSo* WeaponSo = nullptr;
  Handle<garrison::Text> Text;

  void Describe(FieldVisitor& v) override {
    v.Field("suffix", suffix);
    v.Field("prefix", prefix);
    v.Field("WeaponSo", WeaponSo);
    v.Field("Text", Text);
    v.Operation("UpdateText", &DPSText::UpdateText);
  }

  void UpdateText();
};

}  // namespace garrison::combat
