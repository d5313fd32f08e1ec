#pragma once
// Compares the current base level with the base this entity belongs to and answers with one of
// two authored action lists. The checks are called from action lists of authored content.

#include "core/action_list.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/object.h"
#include "progression/base_level_provider.h"

namespace garrison::progression {

class BaseLevelCheck : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::ActionList RequiredBaseLevelReached;
  core::ActionList DifferentBaseLevelReached;
  Handle<BaseLevelProvider> LevelProvider;  // found among the parents when empty
  core::IntRef* CurrentBaseLevel = nullptr;

  void OnEnabled() override;

  // L = B
  void CheckIfReached();
  // L > B
  void CheckIfPassed();
  // L = B or L = B + 1
  void CheckIfCurrentOrPreviousBase();

 private:
  void FindProvider();
  template <class Test>
  void Check(Test test);
};

}  // namespace garrison::progression
