#pragma once
// Shows the current base and its two neighbours of a world and hides the others, one entity per
// frame, so that switching the buildings of five bases never lands in a single frame.

#include <vector>

#include "platform/describe.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/sequence.h"

namespace garrison::progression {

class BaseEnabler : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::vector<Handle<Entity>> BaseEntities;  // one per base of the world, in base order
  core::IntRef* BaseLevel = nullptr;         // the current base level

  void Describe(FieldVisitor& v) override {
    v.Field("BaseEntities", BaseEntities);
    v.Field("BaseLevel", BaseLevel);
  }

  void OnFirstTick() override;

 private:
  Sequence EnableBasesCo(int position);
};

}  // namespace garrison::progression
