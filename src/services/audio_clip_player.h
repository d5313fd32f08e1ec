#pragma once
// Plays one authored cue when an action list asks, at this entity's position or without one.

#include "platform/component.h"
#include "platform/describe.h"
#include "core/game_sounds.h"

namespace garrison::services {

class AudioClipPlayer : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::Sounds Clip = core::Sounds::AfterBossDeath;
  bool IsSpatial = false;  // heard from this entity's position

  void Describe(FieldVisitor& v) override {
    v.Field("Clip", Clip);
    v.Field("IsSpatial", IsSpatial);
    v.Operation("Play", &AudioClipPlayer::Play);
  }

  void Play();
};

}  // namespace garrison::services
