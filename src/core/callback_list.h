#pragma once
// An event that code subscribes to: an ordered list of callbacks, called synchronously.
//
// Semantics every subscriber in the game relies on:
//  - callbacks run in the order they subscribed;
//  - the same callback on the same object may subscribe more than once and then runs once per
//    subscription;
//  - unsubscribing removes the most recent subscription of that callback on that object; one that
//    is not subscribed is ignored;
//  - during a notification, a subscription added is first called by the next notification, and a
//    subscription removed is not called any more (a component disabled mid-notification is never
//    notified); a nested notification of the same list is allowed;
//  - a callback of a destroyed engine object is skipped, never called on freed memory.
//
// A subscription's identity is (object, member function) for member callbacks, or an explicit
// CallbackKey for free callables.

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace garrison::core {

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
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  // Subscriptions belong to one list; copying an asset or component does not copy its subscribers.
  CallbackList(const CallbackList&) {}
  CallbackList& operator=(const CallbackList&) { return *this; }

  template <class T, class C>
  requires std::is_base_of_v<C, T>
  void Subscribe(T* object, void (C::*method)(Args...)) {
    Add(
        CallbackKey::Of(object, method), [object, method](Args... args) { (object->*method)(args...); },
        OwnerOf(object));
  }
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  void Unsubscribe(T* object, void (C::*method)(Args...)) { Remove(CallbackKey::Of(object, method)); }
  // Free callable; when `owner` is an engine object the callback is skipped once it is destroyed.
  void Subscribe(CallbackKey key, Callback callback, const Object* owner = nullptr) {
    Add(key, std::move(callback), owner ? owner->Id() : ObjectId{});
  }
  void Unsubscribe(CallbackKey key) { Remove(key); }

  void Invoke(Args... args) {
    const std::size_t count = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      Entry* entry = entries_[i].get();
      if (entry->removed) continue;
      if (entry->owner.generation != 0 && ObjectRegistry::Instance().Resolve(entry->owner) == nullptr)
        continue;
      entry->callback(args...);
    }
    if (--depth_ == 0 && has_removed_) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  bool HasSubscribers() const { return Count() > 0; }
  std::size_t Count() const {
    std::size_t live = 0;
    for (const auto& entry : entries_) live += entry->removed ? 0 : 1;
    return live;
  }
  void Clear() {
    if (depth_ > 0) {
      for (auto& entry : entries_) entry->removed = true;
      has_removed_ = !entries_.empty();
    } else {
      entries_.clear();
    }
  }

 private:
  struct Entry {
    CallbackKey key;
    Callback callback;
    ObjectId owner;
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

  void Add(CallbackKey key, Callback callback, ObjectId owner) {
    entries_.push_back(std::make_unique<Entry>(Entry{key, std::move(callback), owner, false}));
  }
  void Remove(const CallbackKey& key) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      Entry& entry = *entries_[i];
      if (entry.removed || !(entry.key == key)) continue;
      if (depth_ > 0) {
        entry.removed = true;
        has_removed_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }
  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    has_removed_ = false;
  }

  // Entries are boxed so a callback may subscribe (growing the vector) while it runs.
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;
  bool has_removed_ = false;
};

}  // namespace garrison::core
