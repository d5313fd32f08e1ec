#pragma once
// An ordered list of callbacks, called synchronously: the events of the platform's presentation and
// input kinds (button clicks, joystick pointer-down, particle stopped, animator IK pass) and of the
// game's shared assets (reference values, game events).
//
// Two ways to subscribe, onto the same list:
//  - Add returns an id, and Remove(id) takes exactly that subscription away;
//  - Subscribe names the subscription by (object, member function), or by an explicit CallbackKey
//    for a free callable. The same one may subscribe more than once and then runs once per
//    subscription; Unsubscribe removes the most recent one, and one that is not subscribed is
//    ignored. This is what every subscriber of the game relies on.
//
// Guarantees:
//  - callbacks run in the order they subscribed;
//  - during an invocation, a callback added first runs in the next invocation, and one removed
//    does not run any more (a component disabled mid-notification is never notified); a nested
//    invocation of the same list is allowed;
//  - a callback with an owner (Add(owner, fn), Subscribe on an engine object, or Subscribe(key, fn,
//    owner)) is skipped and dropped once the owner is destroyed, never called on freed memory;
//  - copying a list does not copy its subscribers: they subscribed to the original.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace garrison {

// The identity of a keyed subscription.
struct CallbackKey {
  const void* object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};

  // For a member function of an object.
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  static CallbackKey Of(const T* object, M method) {
    static_assert(sizeof(M) <= sizeof(CallbackKey::method), "unexpected member pointer size");
    CallbackKey key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  // For a free callable of an object; `tag` tells apart several callables of one object.
  static CallbackKey Of(const void* object, std::size_t tag = 0) {
    CallbackKey key;
    key.object = object;
    std::memcpy(key.method.data(), &tag, sizeof tag);
    return key;
  }
  friend bool operator==(const CallbackKey&, const CallbackKey&) = default;
};

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Callback = Fn;
  using Id = std::uint64_t;

  CallbackList() = default;
  CallbackList(const CallbackList&) {}
  CallbackList& operator=(const CallbackList&) { return *this; }
  CallbackList(CallbackList&&) noexcept = default;
  CallbackList& operator=(CallbackList&&) noexcept = default;

  // By id -----------------------------------------------------------------------------------------
  // Returns an id for Remove; 0 when `fn` is empty (nothing was added).
  Id Add(Fn fn) { return Insert(CallbackKey{}, std::move(fn), ObjectId{}); }
  // Dropped once `owner` no longer exists.
  Id Add(const Object& owner, Fn fn) { return Insert(CallbackKey{}, std::move(fn), owner.Id()); }
  // False when the id is unknown (already removed, or never added).
  bool Remove(Id id) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id == id && !entries_[i]->removed) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }

  // By key ----------------------------------------------------------------------------------------
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  void Subscribe(T* object, void (C::*method)(Args...)) {
    Insert(
        CallbackKey::Of(object, method), [object, method](Args... args) { (object->*method)(args...); },
        OwnerOf(object));
  }
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  void Unsubscribe(T* object, void (C::*method)(Args...)) { Unsubscribe(CallbackKey::Of(object, method)); }
  // Free callable; when `owner` is an engine object the callback is dropped once it is destroyed.
  void Subscribe(CallbackKey key, Fn fn, const Object* owner = nullptr) {
    Insert(key, std::move(fn), owner ? owner->Id() : ObjectId{});
  }
  // Removes the most recent live subscription with this key.
  void Unsubscribe(CallbackKey key) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->key == key && Live(*entries_[i])) {
        RemoveAt(i);
        return;
      }
    }
  }

  // Calls every live callback in the order they subscribed.
  void Invoke(Args... args) {
    const std::size_t end = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < end; ++i) {
      Entry& entry = *entries_[i];  // boxed: stays put when a callback subscribes
      if (entry.removed) continue;
      if (!OwnerAlive(entry)) {
        entry.removed = true;
        has_removed_ = true;
        continue;
      }
      entry.fn(args...);
    }
    if (--depth_ == 0 && has_removed_) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Callbacks whose owner still exists.
  std::size_t Count() const {
    std::size_t live = 0;
    for (const auto& entry : entries_) live += Live(*entry) ? 1 : 0;
    return live;
  }
  bool Empty() const { return Count() == 0; }
  bool HasSubscribers() const { return !Empty(); }
  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    has_removed_ = !entries_.empty();
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Id id = 0;
    CallbackKey key;  // empty for subscriptions by id
    Fn fn;
    ObjectId owner;  // generation 0: no owner
    bool removed = false;
  };

  template <class T>
  static ObjectId OwnerOf(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object ? object->Id() : ObjectId{};
    } else {
      return ObjectId{};
    }
  }
  static bool OwnerAlive(const Entry& entry) {
    return entry.owner.generation == 0 || ObjectRegistry::Instance().Resolve(entry.owner) != nullptr;
  }
  static bool Live(const Entry& entry) { return !entry.removed && OwnerAlive(entry); }

  Id Insert(CallbackKey key, Fn fn, ObjectId owner) {
    if (!fn) return 0;
    entries_.push_back(std::make_unique<Entry>(Entry{++next_id_, key, std::move(fn), owner, false}));
    return next_id_;
  }
  // Erasing only outside an invocation keeps the indices of a running Invoke valid and never frees
  // a callback while it runs.
  void RemoveAt(std::size_t i) {
    entries_[i]->removed = true;
    has_removed_ = true;
    if (depth_ == 0) Compact();
  }
  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !Live(*entry); });
    has_removed_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  Id next_id_ = 0;
  int depth_ = 0;
  bool has_removed_ = false;
};

}  // namespace garrison
