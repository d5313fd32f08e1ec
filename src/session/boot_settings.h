#pragma once
// What the game session itself needs from the content: the shared value it reports as the base
// level of a run. One asset of kind "boot" exists in every content set.

#include "core/ref_value.h"
#include "platform/asset.h"
#include "platform/describe.h"

namespace garrison::session {

class BootSettings final : public Asset {
 public:
  core::IntRef* current_base_level = nullptr;

  void Describe(FieldVisitor& v) override { v.Field("current_base_level", current_base_level); }
};

}  // namespace garrison::session
