#pragma once
// A state of a unit: a fixed, ordered list of actions that all hear the state's start, ticks and
// end. An action may change its unit's state from inside any of these calls; the loop that was
// running still finishes its list, so every loop walks by index over a list that never changes.

#include <memory>
#include <vector>

#include "ai/state_action.h"

namespace garrison::ai {

class State final {
 public:
  using Actions = std::vector<std::unique_ptr<StateAction>>;

  State() = default;
  explicit State(Actions actions) : _updateActions(std::move(actions)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void Start();
  void End();
  void Tick();
  void FixedTick();

  std::size_t ActionCount() const { return _updateActions.size(); }
  StateAction& Action(std::size_t index) const { return *_updateActions[index]; }

 private:
  const Actions _updateActions;
};

}  // namespace garrison::ai
