#pragma once
// A character's rag doll: at death the animation stops, the body parts go limp under physics and
// the character's own capsule steps aside; switched off again, the parts go back to the pose they
// had and the character stands up on its own capsule. The physics has no joints, so a limp part
// would fly off on its own: each part's local pose is remembered when the rag doll goes on and put
// back when it goes off.

#include <span>
#include <vector>

#include "platform/action_list.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/physics.h"

namespace garrison::player {

enum class BoneName : int {
  Hips = 0,
  LeftUpperLeg = 1,
  LeftLowerLeg = 2,
  RightUpperLeg = 3,
  RightLowerLeg = 4,
  LeftUpperArm = 5,
  LeftLowerArm = 6,
  RightUpperArm = 7,
  RightLowerArm = 8,
  Chest = 9,
  Head = 10,
  LeftFoot = 11,
  RightFoot = 12,
  LeftHand = 13,
  RightHand = 14,
};
std::span<const EnumEntry> EnumEntries(BoneName);

// One limb of the rag doll: its body, its collider and the bone it stands for.
struct RagdollPart {
  Handle<RigidBody> Rigidbody;
  Handle<garrison::Collider> Collider;
  BoneName Bone = BoneName::Hips;

  void Describe(FieldVisitor& v) {
    v.Field("Rigidbody", Rigidbody);
    v.Field("Collider", Collider);
    v.Field("Bone", Bone);
  }
};

class RagdollController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::vector<RagdollPart> Parts;
  bool HaveMainCollider = false;
  Handle<Collider> MainCollider;  // the character's own collider (its body is the main body)
  ActionList OnCharacterRagdolled;

  void Describe(FieldVisitor& v) override;

  bool IsRagdolled() const { return _isRagdolled; }

  // Operations ----------------------------------------------------------------------------------
  void SetRagdoll(bool active);
  // Pushes every part standing for `bone`.
  void AddForce(BoneName bone, glm::vec3 force, ForceMode mode);

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  Animator* FindAnimator();
  RigidBody* MainBody();

  bool _isRagdolled = false;
  Handle<Animator> _animator;
  bool _animatorLookedUp = false;
  std::vector<Pose> _restPoses;  // per part, taken when the rag doll went on
};

}  // namespace garrison::player
