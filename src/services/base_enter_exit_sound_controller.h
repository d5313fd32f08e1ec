#pragma once
// The cues of walking in and out through the base's gate, wired to its triggers in content.

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::services {

class BaseEnterExitSoundController : public Component {
 public:
  void Describe(FieldVisitor& v) override {
    v.Operation("PlayBaseEnterSound", &BaseEnterExitSoundController::PlayBaseEnterSound);
    v.Operation("PlayBaseExitSound", &BaseEnterExitSoundController::PlayBaseExitSound);
  }

  void PlayBaseEnterSound();
  void PlayBaseExitSound();
};

}  // namespace garrison::services
