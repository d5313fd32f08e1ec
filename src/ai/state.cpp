/*
 * Passes each call on a state to its actions, first to last.
 */
#include "ai/state.h"

namespace garrison::ai {

void State::Start() {
  for (std::size_t i = 0; i < _updateActions.size(); ++i) _updateActions[i]->OnStart();
}

// Actions end in the order they started, not in reverse.
void State::End() {
  for (std::size_t i = 0; i < _updateActions.size(); ++i) _updateActions[i]->OnEnd();
}

void State::Tick() {
  for (std::size_t i = 0; i < _updateActions.size(); ++i) _updateActions[i]->OnUpdate();
}

void State::FixedTick() {
  for (std::size_t i = 0; i < _updateActions.size(); ++i) _updateActions[i]->OnFixedUpdate();
}

}  // namespace garrison::ai
