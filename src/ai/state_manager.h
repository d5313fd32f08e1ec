#pragma once
// The controller of one autonomous unit: its registered states, the current one, and whether
// ticks reach it. Changes of state take effect inside the call that asks for them.
//
// States are shared between the map of registered states and the current-state slot, and every
// tick holds its own reference while it runs: a unit that unregisters its states while one of
// them is ticking (it dies and goes back to the pool in the same call) leaves that state alive
// until the tick is over and the next ChangeState replaces it.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ai/state.h"
#include "ai/state_key.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class StateManager : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  bool DebugState = false;  // log every change of state

  // Operations ----------------------------------------------------------------------------------
  // Whether ticks and physics steps reach the current state; nothing starts or ends here.
  virtual void SetActive(bool isActive);
  // Ends the current state (if any), then starts the state registered under `stateName`. An
  // unknown key leaves the unit without a state, with a warning.
  virtual void ChangeState(StateKey stateName);
  template <class E>
  requires std::is_enum_v<E>
  void ChangeState(E state) { ChangeState(StateKey::Of(state)); }
  bool CurrentStateIs(StateKey stateName) const {
    return _currentStateEnum && *_currentStateEnum == stateName;
  }
  template <class E>
  requires std::is_enum_v<E>
  bool CurrentStateIs(E state) const { return CurrentStateIs(StateKey::Of(state)); }

  bool IsActive() const { return _isActive; }
  int StateChangeCount() const { return _stateChangeCount; }
  // The key last requested, or none before the first change.
  std::optional<StateKey> CurrentStateKey() const { return _currentStateEnum; }
  bool HasCurrentState() const { return _currentState != nullptr; }
  std::size_t RegisteredStateCount() const { return _allStates.size(); }

  void DescribeStateManager(FieldVisitor& v) { v.Field("DebugState", DebugState); }

  void OnFirstTick() final { FirstTick(); }
  void OnTick() override;
  void OnPhysicsStep() override;

 protected:
  // Runs on the component's first tick; by default it initialises the unit.
  virtual void FirstTick() { Init(); }
  // Builds the brain and the states and enters the initial state.
  virtual void Init() = 0;
  // False (and an error in the development log) when the key is already registered: the
  // registered state stays.
  bool RegisterState(StateKey stateName, std::unique_ptr<State> state);
  void UnRegisterState(StateKey stateName);

 private:
  using Entry = std::pair<StateKey, std::shared_ptr<State>>;
  std::shared_ptr<State> Find(StateKey stateName) const;

  bool _isActive = false;
  std::shared_ptr<State> _currentState;
  std::optional<StateKey> _currentStateEnum;
  int _stateChangeCount = 0;
  // A unit has a handful of states: a short list beats a tree and never allocates on lookup.
  std::vector<Entry> _allStates;
};

}  // namespace garrison::ai
