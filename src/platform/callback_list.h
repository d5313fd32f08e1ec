#pragma once
// An ordered list of callbacks that the platform's presentation and input kinds expose (joystick
// pointer-down, button clicks, particle stopped, animator IK pass...).
//
// A callback may name an owner object; once the owner is destroyed the callback is skipped and
// dropped, so a component that forgets to unsubscribe never gets called on freed memory. Callbacks
// added while the list is being invoked run from the next invocation on; callbacks removed while it
// is being invoked do not run any more.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace garrison {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Returns an id for Remove; 0 when `fn` is empty (nothing was added).
  Id Add(Fn fn) { return Insert(std::move(fn), ObjectId{}, false); }
  // Dropped once `owner` no longer exists.
  Id Add(const Object& owner, Fn fn) { return Insert(std::move(fn), owner.Id(), true); }
  // False when the id is unknown (already removed, or never added).
  bool Remove(Id id) {
    for (Entry& entry : entries_) {
      if (entry.id == id && entry.fn) {
        entry.fn = nullptr;
        Compact();
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (Entry& entry : entries_) entry.fn = nullptr;
    Compact();
  }
  // Callbacks whose owner still exists.
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return Live(entry); }));
  }
  bool Empty() const { return Count() == 0; }

  // Calls every live callback in the order they were added.
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
      if (!Live(entries_[i])) continue;
      Fn fn = entries_[i].fn;  // the list may change under the call
      fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    Id id = 0;
    Fn fn;
    ObjectId owner;
    bool owned = false;
  };
  static bool Live(const Entry& entry) {
    if (!entry.fn) return false;
    return !entry.owned || ObjectRegistry::Instance().Resolve(entry.owner) != nullptr;
  }
  Id Insert(Fn fn, ObjectId owner, bool owned) {
    if (!fn) return 0;
    entries_.push_back(Entry{++next_id_, std::move(fn), owner, owned});
    return next_id_;
  }
  // Erasing only outside an invocation keeps the indices of a running Invoke valid.
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return !Live(entry); });
  }

  std::vector<Entry> entries_;
  Id next_id_ = 0;
  int depth_ = 0;
};

}  // namespace garrison
