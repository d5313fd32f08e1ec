#pragma once
// Compares the current base level with the base this entity belongs to and answers with one of
// two authored action lists. The checks are called from action lists of authored content.

#include "platform/describe.h"
#include "platform/action_list.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/object.h"
#include "progression/base_level_provider.h"

namespace garrison::progression {

class BaseLevelCheck : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  ActionList RequiredBaseLevelReached;
  ActionList DifferentBaseLevelReached;
  Handle<BaseLevelProvider> LevelProvider;  // found among the parents when empty
  core::IntRef* CurrentBaseLevel = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("RequiredBaseLevelReached", RequiredBaseLevelReached);
    v.Field("DifferentBaseLevelReached", DifferentBaseLevelReached);
    v.Field("LevelProvider", LevelProvider);
    v.Field("CurrentBaseLevel", CurrentBaseLevel);
    v.Operation("CheckIfReached", &BaseLevelCheck::CheckIfReached);
    v.Operation("CheckIfPassed", &BaseLevelCheck::CheckIfPassed);
    v.Operation("CheckIfCurrentOrPreviousBase", &BaseLevelCheck::CheckIfCurrentOrPreviousBase);
  }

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
