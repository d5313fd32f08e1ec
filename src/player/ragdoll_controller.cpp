/*
 * Flips a character between animated and limp in one call, keeping the parts and the main collider
 * in opposite states. SetRagdoll records the parts' local poses on the way down and puts them back
 * on the way up, with _isRagdolled telling a real change from a repeated call. AddForce then
 * pushes single limbs.
 */
#include "player/ragdoll_controller.h"

#include "platform/entity.h"

namespace garrison::player {

std::span<const EnumEntry> EnumEntries(BoneName) {
  static constexpr EnumEntry names[] = {
      {"Hips", 0},          {"LeftUpperLeg", 1}, {"LeftLowerLeg", 2}, {"RightUpperLeg", 3},
      {"RightLowerLeg", 4}, {"LeftUpperArm", 5}, {"LeftLowerArm", 6}, {"RightUpperArm", 7},
      {"RightLowerArm", 8}, {"Chest", 9},        {"Head", 10},        {"LeftFoot", 11},
      {"RightFoot", 12},    {"LeftHand", 13},    {"RightHand", 14},
  };
  return names;
}

void RagdollController::Describe(FieldVisitor& v) {
  v.Field("Parts", Parts);
  v.Field("HaveMainCollider", HaveMainCollider);
  v.Field("MainCollider", MainCollider);
  v.Field("OnCharacterRagdolled", OnCharacterRagdolled);
  v.Operation("SetRagdoll", &RagdollController::SetRagdoll);
}

// Searches once and remembers a miss too, so a character without an animator is not searched
// again.
Animator* RagdollController::FindAnimator() {
  if (!_animatorLookedUp) {
    _animatorLookedUp = true;
    if (Animator* animator = GetEntity().GetComponentInChildren<Animator>(/*include_inactive=*/true))
      _animator = Handle<Animator>(animator);
  }
  return _animator.Get();
}

RigidBody* RagdollController::MainBody() {
  garrison::Collider* main = MainCollider.Get();
  return main != nullptr ? main->AttachedRigidbody() : nullptr;
}

void RagdollController::SetRagdoll(bool active) {
  if (Animator* animator = FindAnimator()) animator->SetEnabled(!active);
  // Only on the change to limp: a repeated SetRagdoll(true) would otherwise record the fallen pose
  // as the one to return to.
  if (active && !_isRagdolled) {
    _restPoses.assign(Parts.size(), Pose{});
    for (std::size_t i = 0; i < Parts.size(); ++i) {
      if (RigidBody* body = Parts[i].Rigidbody.Get()) {
        const Entity& part = body->GetEntity();
        _restPoses[i] = {part.LocalPosition(), part.LocalRotation()};
      }
    }
  }
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    RigidBody* body = Parts[i].Rigidbody.Get();
    if (body != nullptr) {
      // Stood up again: the limb goes back where it hung before it fell.
      if (!active && _isRagdolled && i < _restPoses.size()) {
        // Poses match parts by index; the size check above skips parts added since the fall.
        body->GetEntity().SetLocalPosition(_restPoses[i].position);
        body->GetEntity().SetLocalRotation(_restPoses[i].rotation);
      }
      body->SetKinematic(!active);
    }
    if (garrison::Collider* collider = Parts[i].Collider.Get()) collider->SetEnabled(active);
  }
  if (HaveMainCollider) {
    // Runs after the loop, so if a part shares the main body, this setting wins.
    if (RigidBody* main = MainBody()) main->SetKinematic(active);
    if (garrison::Collider* main = MainCollider.Get()) main->SetEnabled(!active);
  }
  _isRagdolled = active;
  if (active) OnCharacterRagdolled.Invoke();
}

// The parts are kinematic until SetRagdoll(true) has run, so a push belongs after it.
void RagdollController::AddForce(BoneName bone, glm::vec3 force, ForceMode mode) {
  for (RagdollPart& part : Parts) {
    if (part.Bone != bone) continue;
    if (RigidBody* body = part.Rigidbody.Get()) body->AddForce(force, mode);
  }
}

}  // namespace garrison::player
