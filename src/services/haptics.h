#pragma once
// The game's one way to vibrate: a pattern of its own list, played by the haptics service, which
// also holds the on flag (the settings switch sets it).

#include "platform/engine.h"
#include "core/game_sounds.h"

namespace garrison::services {

class Haptics {
 public:
  // Plays the pattern of the same name; a value outside the list does nothing.
  static void Trigger(Engine& engine, core::HapticTypes type);
  static bool IsEnabled(Engine& engine);
  static void ToggleHaptics(Engine& engine);
};

}  // namespace garrison::services
