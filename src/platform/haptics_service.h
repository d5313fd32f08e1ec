#pragma once
// The haptics service: seven vibration patterns and a global on flag (on at start, until the
// game's settings switch loads). Headless it records every request with its times and whether it
// was felt (the flag was on); tests read Played().
//
// Reached by game code as engine.Get<HapticsService>().

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace garrison {

enum class HapticPattern {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

const char* HapticPatternName(HapticPattern pattern);

struct HapticPlay {
  HapticPattern pattern = HapticPattern::Selection;
  bool felt = true;  // false while the flag was off
  double game_time = 0.0;
  double real_time = 0.0;
  std::uint64_t frame = 0;
};

class HapticsService : public EngineService {
 public:
  explicit HapticsService(Engine& engine) : engine_(engine) {}

  void Play(HapticPattern pattern);
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  const std::vector<HapticPlay>& Played() const { return played_; }
  std::size_t CountPlayed(HapticPattern pattern) const;  // requests, felt or not
  void ClearRecord() { played_.clear(); }

 private:
  Engine& engine_;
  bool enabled_ = true;
  std::vector<HapticPlay> played_;
};

}  // namespace garrison
