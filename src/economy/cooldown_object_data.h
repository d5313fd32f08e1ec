#pragma once
// The price, cooldown and analytics name of a purchase that can be made again.

#include <string>

#include "platform/asset.h"
#include "platform/describe.h"

namespace garrison::economy {

class CooldownObjectData : public Asset {
 public:
  float Cooldown = 0.0f;  // seconds of game time before it can be bought again
  float Cost = 0.0f;      // before the remote multipliers
  std::string EventKey;   // ends the names of its analytics events

  void Describe(FieldVisitor& v) override {
    v.Field("Cooldown", Cooldown, Range::AtLeast(0));
    v.Field("Cost", Cost, Range::AtLeast(0));
    v.Field("EventKey", EventKey);
  }
};

}  // namespace garrison::economy
