#pragma once
// Brings a fallen player back: a few seconds (of real time) after the fall the character is put
// down at the active base's way point, and the authored answer stands it up again (rag doll off,
// health refilled, the alive flag set).

#include "core/ref_value.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/tween.h"
#include "player/ragdoll_controller.h"

namespace garrison::player {

class ReturnToBaseOnDeath : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::TransformRef* Base = nullptr;  // the point to come back to
  Handle<player::RagdollController> RagdollController;
  float Duration = 3.0f;  // seconds of real time between the fall and the return
  ActionList OnReturn;

  void Describe(FieldVisitor& v) override {
    v.Field("Base", Base);
    v.Field("RagdollController", RagdollController);
    v.Field("Duration", Duration, Range::AtLeast(0));
    v.Field("OnReturn", OnReturn);
    v.Operation("ReturnToBase", &ReturnToBaseOnDeath::ReturnToBase);
  }

  // Wired to the player's death.
  void ReturnToBase();

  void OnDestroyed() override { _pending.Kill(); }

 private:
  void Return();

  Tween _pending;
};

}  // namespace garrison::player
