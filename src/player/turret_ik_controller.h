#pragma once
// Puts the character's hands on the turret's grips while the player is seated, through the hand IK.

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "player/ik_management.h"

namespace garrison::player {

class TurretIKController : public Component {
 public:
  Handle<player::IKManagement> IKManagement;
  Handle<Entity> RightIKPos;  // grip of the right hand
  Handle<Entity> LeftIKPos;   // grip of the left hand

  void Describe(FieldVisitor& v) override {
    v.Field("IKManagement", IKManagement);
    v.Field("RightIKPos", RightIKPos);
    v.Field("LeftIKPos", LeftIKPos);
    v.Operation("SetActive", &TurretIKController::SetActive);
  }

  // Hands onto the grips (true) or free again (false).
  void SetActive(bool flag);
};

// The soldier model seated at an automatic turret: its hands hold the turret from the start.
class TurretSoldier : public Component {
 public:
  Handle<player::IKManagement> IK;

  void Describe(FieldVisitor& v) override { v.Field("IK", IK); }
  void OnCreated() override;
};

}  // namespace garrison::player
