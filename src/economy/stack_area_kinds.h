#pragma once
// The kinds of stack. They differ only in whether they may be used: every one always may, except
// a carry worker's back, which its worker switches.

#include "economy/stack_area.h"

namespace garrison::economy {

// A floor area that givers deliver into.
class DeliveryArea : public StackArea {
 public:
  bool CanInteract() const override { return true; }
};

// A delivery area for ammunition (turret racks).
class BulletDeliveryArea : public DeliveryArea {};

// A delivery area holding gems for the player to collect.
class GemDeliveryArea : public DeliveryArea {};

// The stacks the player carries on the back.
class PlayerStackArea : public StackArea {
 public:
  bool CanInteract() const override { return true; }
};

// Gems on a civilian's back.
class CivilianGemStackArea : public StackArea {
 public:
  bool CanInteract() const override { return true; }
};

// Banknotes on a carry worker's back.
class CarryWorkerStackArea : public StackArea {
 public:
  bool CanInteractAreas = true;

  void Describe(FieldVisitor& v) override {
    StackArea::Describe(v);
    v.Field("CanInteractAreas", CanInteractAreas);
  }
  bool CanInteract() const override { return CanInteractAreas; }
};

}  // namespace garrison::economy
