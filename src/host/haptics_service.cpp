/*
 * Keeps a history of requested haptic patterns that can be counted by pattern; Play tests the
 * value through HapticPatternName before storing anything.
 */
#include "platform/haptics_service.h"

#include <algorithm>

#include "host/service_warning.h"

namespace garrison {

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::MediumImpact:
      return "MediumImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
  }
  // Reached by a value outside the enumerators, such as a cast integer; Play takes the null as its
  // sign to refuse.
  return nullptr;
}

void HapticsService::Play(HapticPattern pattern) {
  if (!HapticPatternName(pattern)) {
    ServiceWarning("haptics: pattern " + std::to_string(static_cast<int>(pattern)) +
                   " does not exist; nothing plays");
    return;
  }
  constexpr std::size_t kLimit = 100000;
  // At 100000 entries the oldest 50000 go in one erase, so CountPlayed covers only what is left.
  if (played_.size() >= kLimit) played_.erase(played_.begin(), played_.begin() + kLimit / 2);
  // Plays are recorded while disabled too, with the flag in the entry.
  played_.push_back({pattern, enabled_, engine_.GameTime(), engine_.RealTime(), engine_.FrameCount()});
}

std::size_t HapticsService::CountPlayed(HapticPattern pattern) const {
  return static_cast<std::size_t>(std::count_if(
      played_.begin(), played_.end(), [pattern](const HapticPlay& p) { return p.pattern == pattern; }));
}

}  // namespace garrison
