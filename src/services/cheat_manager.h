#pragma once
// The developer cheats' master switch. Off in every shipped build; the cheat panel turns it on.
// Process-wide, like the panel it belongs to.

namespace garrison::services {

struct CheatManager {
  static inline bool IsCheatsActive = false;
};

}  // namespace garrison::services
