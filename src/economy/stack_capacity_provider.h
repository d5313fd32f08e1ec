#pragma once
// Where a stack's capacity comes from: a fixed number, or an upgradable stat (see
// capacity_provider_upgrade_data.h).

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

}  // namespace garrison::economy
