#pragma once
// A creature that enemies chase wherever it stands, also while the player is inside the walls
// (the soldiers). Its health derives from this as well as from HealthBase.

namespace garrison::ai {

class ChasedInsideBase {
 public:
  virtual ~ChasedInsideBase() = default;
};

}  // namespace garrison::ai
