#pragma once
// An authored, ordered list of callbacks without arguments. Content builders bind each entry to an
// operation of another component as a typed callback (no lookup by name); invoking calls them in
// order, and an empty list does nothing. An entry bound to a component or entity through a handle is
// skipped once that object is destroyed.
//
//   area.OnUnlocked.Add(turret_handle, &Turret::Activate);
//   area.OnUnlocked.Add(door_handle, [](Entity& door) { door.SetActive(false); });
//   area.OnUnlocked.Add([] { ... });
//
// Copies share their entries until one of them is changed, so a copy taken for a delayed call is
// cheap; a list changed while it is being invoked finishes the invocation with the old entries.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace garrison {

class ActionList {
 public:
  using Action = std::function<void()>;

  void Add(Action action) { Mutable().push_back(std::move(action)); }

  template <class T, class C>
  requires std::is_base_of_v<C, T>
  void Add(Handle<T> target, void (C::*method)()) {
    Mutable().push_back([target, method] {
      if (T* object = target.Get()) (object->*method)();
    });
  }

  // `action` receives the target, e.g. [](Entity& e) { e.SetActive(true); }.
  template <class T, class F>
  requires std::is_invocable_v<F&, T&>
  void Add(Handle<T> target, F action) {
    Mutable().push_back([target, action = std::move(action)]() mutable {
      if (T* object = target.Get()) action(*object);
    });
  }

  void Invoke() const {
    if (!entries_) return;
    const std::shared_ptr<const std::vector<Action>> snapshot = entries_;
    for (const Action& action : *snapshot) action();
  }
  void operator()() const { Invoke(); }

  bool Empty() const { return !entries_ || entries_->empty(); }
  std::size_t Size() const { return entries_ ? entries_->size() : 0; }
  void Clear() { entries_.reset(); }

 private:
  std::vector<Action>& Mutable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Action>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Action>>(*entries_);
    }
    return *entries_;
  }

  std::shared_ptr<std::vector<Action>> entries_;
};

}  // namespace garrison
