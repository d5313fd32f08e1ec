#pragma once
// A game event: a payload-free data asset that any component raises and any number of components
// answer. Authored listeners (GameEventListener) answer first, from the most recently registered
// one back to the first; then code callbacks on `OnEventRaised`, in subscription order.
//
// Raising walks the listeners registered when the raise began. A listener registered during the
// raise is first answered by the next raise; one unregistered during the raise (itself or another,
// typically because a response disabled it) is not answered any more by it, and the others are
// neither skipped nor answered twice. A listener registered twice answers twice.

#include <cstddef>
#include <vector>

#include "core/asset_registry.h"
#include "core/callback_list.h"
#include "platform/object.h"

namespace garrison::core {

class GameEventListener;

class GameEvent : public Asset {
 public:
  // Code-side subscribers, invoked after all listeners have answered.
  CallbackList<> OnEventRaised;

  void Raise();
  void RegisterListener(GameEventListener& listener);
  // Removes the first registration of the listener; nothing happens when it is not registered.
  void UnregisterListener(GameEventListener& listener);
  // Clears the listener list once per asset (the list already exists from construction).
  void Initialize();

  // Registered listeners in order of registration.
  std::vector<GameEventListener*> Listeners() const;
  std::size_t ListenerCount() const;
  bool IsInitialized() const { return _isInitialized; }

 private:
  struct Registration {
    Handle<GameEventListener> listener;
    bool removed = false;
  };
  void Compact();

  std::vector<Registration> _listeners;
  bool _isInitialized = false;
  int raise_depth_ = 0;
  bool has_removed_ = false;
};

}  // namespace garrison::core
