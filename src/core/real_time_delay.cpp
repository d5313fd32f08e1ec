#include "core/real_time_delay.h"

#include <algorithm>

namespace garrison::core {

std::uint64_t RealTimeDelays::Schedule(float seconds, std::function<void()> call) {
  const std::uint64_t id = next_id_++;
  pending_.push_back({id, engine_.RealTime() + static_cast<double>(seconds), std::move(call)});
  return id;
}

void RealTimeDelays::Cancel(std::uint64_t id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  // Already taken out to run this frame: cancelled all the same.
  for (Pending& p : due_) {
    if (p.id == id) p.call = nullptr;
  }
}

void RealTimeDelays::Advance(float, float) {
  const double now = engine_.RealTime();
  // Take the due calls out first: a call may schedule or cancel others while it runs.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due_.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due_) {
    // Moved out, so that a call cancelling itself does not destroy itself while it runs.
    const std::function<void()> call = std::move(p.call);
    if (call) call();
  }
  due_.clear();
}

}  // namespace garrison::core
