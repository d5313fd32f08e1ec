/*
 * Runs a unit's states: RegisterState fills a list, ChangeState moves one of them into the current
 * slot, and frame and physics calls go to that slot. Those calls pass only after SetActive(true),
 * while ChangeState works either way.
 */
#include "ai/state_manager.h"

#include <algorithm>
#include <string>

#include "platform/dev_log.h"

namespace garrison::ai {

void StateManager::SetActive(bool isActive) {
  _isActive = isActive;
}

void StateManager::ChangeState(StateKey stateName) {
  // Held for the whole call: the state's own OnEnd may unregister it, and ending must finish.
  const std::shared_ptr<State> ending = _currentState;
  if (ending) ending->End();

  // Looked up after End, so a state that End unregisters is no longer found.
  std::shared_ptr<State> found = Find(stateName);
  if (!found && DevLog::Enabled()) DevLog::Warning(std::string(stateName.Name()) + " was not found");

  _currentState = found;
  // Kept even when nothing was found, so CurrentStateIs can be true without a current state.
  _currentStateEnum = stateName;
  ++_stateChangeCount;
  if (DebugState && DevLog::Enabled()) {
    DevLog::Info("AI____" + std::string(stateName.Name()) +
                 "____count: " + std::to_string(_stateChangeCount));
  }
  // Start comes last: if it changes state again, nothing here overwrites the newer state.
  if (found) found->Start();
}

void StateManager::OnTick() {
  if (!_isActive || !_currentState) return;
  const std::shared_ptr<State> ticking = _currentState;
  ticking->Tick();
}

void StateManager::OnPhysicsStep() {
  if (!_isActive || !_currentState) return;
  const std::shared_ptr<State> ticking = _currentState;
  ticking->FixedTick();
}

bool StateManager::RegisterState(StateKey stateName, std::unique_ptr<State> state) {
  if (Find(stateName)) {
    DevLog::Error("State " + std::string(stateName.Name()) + " is registered twice; the first stays");
    // The rejected state is destroyed with the parameter.
    return false;
  }
  _allStates.emplace_back(stateName, std::shared_ptr<State>(std::move(state)));
  return true;
}

void StateManager::UnRegisterState(StateKey stateName) {
  std::erase_if(_allStates, [&](const Entry& entry) { return entry.first == stateName; });
}

std::shared_ptr<State> StateManager::Find(StateKey stateName) const {
  for (const Entry& entry : _allStates) {
    if (entry.first == stateName) return entry.second;
  }
  return nullptr;
}

}  // namespace garrison::ai
