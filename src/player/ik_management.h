#pragma once
// Blends the character's hands onto a turret's handles in the animator's IK pass.

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/tween.h"

namespace garrison::player {

class IKManagement : public Component {
 public:
  // Hand weight while the hands hold the handles.
  static constexpr float ACTIVE_WEIGHT = 0.7f;

  bool HandIK = false;
  bool LeftHand = false;
  bool RightHand = false;
  Handle<Entity> RightHandIKPosition;
  Handle<Entity> LeftHandIKPosition;
  float TransitionTime = 0.8f;
  Handle<garrison::Animator> Animator;  // its own entity's when not set

  void Describe(FieldVisitor& v) override {
    v.Field("HandIK", HandIK);
    v.Field("LeftHand", LeftHand);
    v.Field("RightHand", RightHand);
    v.Field("RightHandIKPosition", RightHandIKPosition);
    v.Field("LeftHandIKPosition", LeftHandIKPosition);
    v.Field("TransitionTime", TransitionTime, Range::AtLeast(0));
    v.Field("Animator", Animator);
    v.Operation("SetIkActive", &IKManagement::SetIkActive);
  }

  void SetIkActive(bool active);
  float CurrentWeight() const { return _currentWeight; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnAnimatorIK(garrison::Animator& animator);

  float _currentWeight = 0.0f;
  Tween _weightTween;
};

}  // namespace garrison::player
