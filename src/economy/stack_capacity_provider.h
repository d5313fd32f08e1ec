#pragma once
// Where a stack's capacity comes from: a fixed number, or an upgradable stat.

#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::economy {

class StackCapacityProvider : public Component {
 public:
  virtual int GetStackCapacity() const = 0;
};

class CapacityProviderManual : public StackCapacityProvider {
 public:
  int Capacity = 0;

  void Describe(FieldVisitor& v) override { v.Field("Capacity", Capacity, Range::AtLeast(0)); }
  int GetStackCapacity() const override { return Capacity; }
};

// The upgradable's current value, truncated (saturating: a huge curve value is not undefined).
class CapacityProviderUpgradeData : public StackCapacityProvider {
 public:
  UpgradableSo* UpgradeData = nullptr;

  void Describe(FieldVisitor& v) override { v.Field("UpgradeData", UpgradeData); }
  int GetStackCapacity() const override;
};

// The money stack grows with the carry-capacity level bought for ammunition: one purchase raises
// both stacks, each along its own value curve.
class CapacityProviderMoneyStack : public StackCapacityProvider {
 public:
  UpgradableSo* BulletCarryCapacityData = nullptr;
  UpgradableSo* MoneyCarryCapacityData = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("BulletCarryCapacityData", BulletCarryCapacityData);
    v.Field("MoneyCarryCapacityData", MoneyCarryCapacityData);
  }
  int GetStackCapacity() const override;
};

}  // namespace garrison::economy
