#pragma once
// The music outside the walls: faded in when the player leaves the base, out when they return.

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::services {

class OutsideAmbienceMusic : public Component {
 public:
  static constexpr float FADE_SECONDS = 1.0f;

  void Describe(FieldVisitor& v) override {
    v.Operation("FadeIn", &OutsideAmbienceMusic::FadeIn);
    v.Operation("FadeOut", &OutsideAmbienceMusic::FadeOut);
  }

  void FadeIn();
  void FadeOut();
};

}  // namespace garrison::services
