#pragma once
// One piece of a state's behaviour. A concrete action is built with its unit's brain and keeps a
// non-owning pointer to it; its timers and flags are its own. Actions are never shared between
// states: a state that needs a sensor too holds its own sensor, with its own clock.

namespace garrison::ai {

class StateAction {
 public:
  StateAction() = default;
  StateAction(const StateAction&) = delete;
  StateAction& operator=(const StateAction&) = delete;
  virtual ~StateAction() = default;

  // The state holding the action became current.
  virtual void OnStart() = 0;
  // Once per frame while the state is current and its manager active.
  virtual void OnUpdate() = 0;
  // The state holding the action stopped being current.
  virtual void OnEnd() = 0;
  // Once per physics step while the state is current and its manager active.
  virtual void OnFixedUpdate() = 0;
};

}  // namespace garrison::ai
