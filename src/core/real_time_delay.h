#pragma once
// Delayed calls in real time (the frame's unscaled time), for responses that must not slow down in
// slow motion nor stop while the game is paused. They belong to no entity: disabling, deactivating
// or destroying whatever scheduled them does not cancel them, so a call must capture only what
// stays valid (assets, handles, action lists, which skip destroyed targets).
//
// A call scheduled for t seconds runs in the first frame whose real time has advanced by t or more
// since it was scheduled, in the frame step where timers advance (after the ticks); calls that fall
// due in the same frame run in the order they were scheduled.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine.h"

namespace garrison::core {

class RealTimeDelays : public EngineService {
 public:
  explicit RealTimeDelays(Engine& engine) : engine_(engine) {}

  std::uint64_t Schedule(float seconds, std::function<void()> call);
  void Cancel(std::uint64_t id);
  std::size_t PendingCount() const { return pending_.size(); }

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  struct Pending {
    std::uint64_t id;
    double due;
    std::function<void()> call;
  };
  Engine& engine_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // running in this frame's Advance
  std::uint64_t next_id_ = 1;
};

// Shorthand for engine.Get<RealTimeDelays>().Schedule(seconds, call).
inline std::uint64_t CallAfterRealSeconds(Engine& engine, float seconds, std::function<void()> call) {
  return engine.Get<RealTimeDelays>().Schedule(seconds, std::move(call));
}

}  // namespace garrison::core
