/*
 * Each public check hands its comparison to Check, which fetches both levels and invokes one of
 * the two action lists. Without a provider or a level reference, neither list runs.
 */
#include "progression/base_level_check.h"

#include "platform/entity.h"

namespace garrison::progression {

void BaseLevelCheck::OnEnabled() {
  FindProvider();
}

void BaseLevelCheck::FindProvider() {
  if (!LevelProvider) LevelProvider = GetEntity().GetComponentInParent<BaseLevelProvider>(true);
}

template <class Test>
void BaseLevelCheck::Check(Test test) {
  // Searched again for checks that run before OnEnabled or after a failed search.
  FindProvider();
  const BaseLevelProvider* provider = LevelProvider.Get();
  if (provider == nullptr || CurrentBaseLevel == nullptr) return;
  if (test(CurrentBaseLevel->Value(), provider->BaseLevel)) {
    RequiredBaseLevelReached.Invoke();
  } else {
    DifferentBaseLevelReached.Invoke();
  }
}

void BaseLevelCheck::CheckIfReached() {
  Check([](int level, int base) { return level == base; });
}

void BaseLevelCheck::CheckIfPassed() {
  Check([](int level, int base) { return level > base; });
}

void BaseLevelCheck::CheckIfCurrentOrPreviousBase() {
  // Base 3 matches at levels 3 and 4, not at 5.
  Check([](int level, int base) { return level == base || level == base + 1; });
}

}  // namespace garrison::progression
