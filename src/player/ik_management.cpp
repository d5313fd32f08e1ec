/*
 * Pulls the hands to their targets during the animator's IK callback. SetIkActive only moves the
 * shared weight over time; the callback applies it, and only while HandIK and the flag of the hand
 * in question are set.
 */
#include "player/ik_management.h"

#include "platform/engine.h"

namespace garrison::player {

namespace {

void SolveHand(Animator& animator, AvatarIKGoal goal, const Entity& target, float weight) {
  animator.SetIKPositionWeight(goal, weight);
  animator.SetIKRotationWeight(goal, weight);
  animator.SetIKPosition(goal, target.Position());
  animator.SetIKRotation(goal, target.Rotation());
}

}  // namespace

void IKManagement::OnEnabled() {
  // The member Animator hides the type of the same name inside the class, hence the garrison::
  // qualification.
  if (!Animator) Animator = Handle<garrison::Animator>(GetEntity().GetComponent<garrison::Animator>());
  if (garrison::Animator* animator = Animator.Get())
    animator->OnAnimatorIK.Subscribe(this, &IKManagement::OnAnimatorIK);
}

void IKManagement::OnDisabled() {
  if (garrison::Animator* animator = Animator.Get())
    animator->OnAnimatorIK.Unsubscribe(this, &IKManagement::OnAnimatorIK);
}

void IKManagement::OnAnimatorIK(garrison::Animator& animator) {
  if (!HandIK) return;
  if (RightHand) {
    // Without its right target the pose is unfinished: neither hand is placed.
    const Entity* right = RightHandIKPosition.Get();
    if (right == nullptr) return;
    SolveHand(animator, AvatarIKGoal::RightHand, *right, _currentWeight);
  }
  if (LeftHand) {
    if (const Entity* left = LeftHandIKPosition.Get())
      SolveHand(animator, AvatarIKGoal::LeftHand, *left, _currentWeight);
  }
}

void IKManagement::SetIkActive(bool active) {
  // The running blend is stopped so that two tweens never write the weight together. The new one
  // starts from the current weight: switching off at 0.35 eases from 0.35 to 0, not from
  // ACTIVE_WEIGHT.
  _weightTween.Kill();
  _weightTween = GetEngine()
                     .Get<Tweens>()
                     .ToFloat([this] { return _currentWeight; }, [this](float w) { _currentWeight = w; },
                              active ? ACTIVE_WEIGHT : 0.0f, TransitionTime)
                     .SetTarget(Id());
}

}  // namespace garrison::player
