/*
 * Keeps the listener list of an event, walks it from the back on a raise and then invokes the code
 * callbacks. A response may raise the same event again, so a depth counter tells the other methods
 * whether entries can be erased or must only be marked. The outermost raise sweeps the marked
 * entries out.
 */
#include "core/game_event.h"

#include <algorithm>

#include "core/game_event_listener.h"

namespace garrison::core {

void GameEvent::Raise() {
  // Registrations are only marked while a raise runs, so indices stay put under a response that
  // (un)registers listeners; appended ones lie beyond n and wait for the next raise.
  const std::size_t n = _listeners.size();
  ++raise_depth_;
  for (std::size_t i = n; i-- > 0;) {
    if (_listeners[i].removed) continue;
    if (GameEventListener* listener = _listeners[i].listener.Get()) listener->OnEventRaised();
  }
  // A nested raise must not compact, since erasing would shift the indices that the outer walk
  // still uses.
  if (--raise_depth_ == 0 && has_removed_) Compact();
  OnEventRaised.Invoke();
}

void GameEvent::RegisterListener(GameEventListener& listener) {
  _listeners.push_back({Handle<GameEventListener>(listener), false});
}

void GameEvent::UnregisterListener(GameEventListener& listener) {
  const Handle<GameEventListener> handle(listener);
  for (std::size_t i = 0; i < _listeners.size(); ++i) {
    // Skipping marked entries lets a second call during the same raise reach the second
    // registration of a listener registered twice.
    if (_listeners[i].removed || !(_listeners[i].listener == handle)) continue;
    if (raise_depth_ > 0) {
      _listeners[i].removed = true;
      has_removed_ = true;
    } else {
      _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void GameEvent::Initialize() {
  if (_isInitialized) return;
  // Clearing the list here would invalidate the entries a running raise is walking.
  if (raise_depth_ > 0) {
    for (Registration& registration : _listeners) registration.removed = true;
    has_removed_ = !_listeners.empty();
  } else {
    _listeners.clear();
  }
  _isInitialized = true;
}

std::vector<GameEventListener*> GameEvent::Listeners() const {
  std::vector<GameEventListener*> out;
  for (const Registration& registration : _listeners) {
    if (registration.removed) continue;
    if (GameEventListener* listener = registration.listener.Get()) out.push_back(listener);
  }
  return out;
}

std::size_t GameEvent::ListenerCount() const {
  return Listeners().size();
}

void GameEvent::Compact() {
  std::erase_if(_listeners, [](const Registration& registration) { return registration.removed; });
  has_removed_ = false;
}

}  // namespace garrison::core
