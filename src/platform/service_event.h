#pragma once
// A notification of a platform service: an ordered list of callbacks. Callbacks run in the order
// they were added; one that adds or removes callbacks while the notification runs changes only
// later notifications, never the running one (a removed callback that has not run yet is skipped).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace garrison {

template <class... Args>
class ServiceEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Callback callback) {
    const Id id = ++last_id_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return;
      }
    }
  }
  void Clear() {
    for (auto& entry : entries_) entry->live = false;
    entries_.clear();
  }
  std::size_t Count() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->live && entry->callback) entry->callback(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id last_id_ = 0;
};

}  // namespace garrison
