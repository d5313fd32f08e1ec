#pragma once
// The second analytics service (the one ad revenue is reported to): named events with ordered
// parameters, a collection switch, and the asynchronous check of the service's dependencies.
//
// Names follow the service's rules: 1 to 40 characters, a letter first, then letters, digits and
// '_'; an event or parameter with another name is refused with a warning. While collection is off
// events are dropped (counted). Collection starts on, as the service's does.
//
// CheckAndFixDependencies answers on a later frame (in Advance) with a status, 0 meaning the
// service is available; the status and the number of frames are configurable.
//
// Reached by game code as engine.Get<SecondaryAnalytics>().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics_log.h"
#include "platform/engine.h"

namespace garrison {

class SecondaryAnalytics : public EngineService {
 public:
  static constexpr int kDependencyAvailable = 0;

  explicit SecondaryAnalytics(Engine& engine) : engine_(engine) {}

  void LogEvent(const std::string& name, AnalyticsParams params = {});
  void SetCollectionEnabled(bool enabled) { collection_enabled_ = enabled; }
  bool CollectionEnabled() const { return collection_enabled_; }
  // `on_done(status)` runs on a later frame.
  void CheckAndFixDependencies(std::function<void(int status)> on_done);
  // True once a check has answered kDependencyAvailable (the default application is usable).
  bool DefaultAppAvailable() const { return default_app_available_; }
  std::size_t DroppedEventCount() const { return dropped_; }

  // Simulation ----------------------------------------------------------------------------------
  void SetDependencyStatus(int status) { dependency_status_ = status; }
  void SetDependencyCheckFrames(int frames) { check_frames_ = frames < 1 ? 1 : frames; }

  static bool IsValidName(const std::string& name);

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  struct PendingCheck {
    std::uint64_t due_frame;
    std::function<void(int)> on_done;
  };
  Engine& engine_;
  bool collection_enabled_ = true;
  bool default_app_available_ = false;
  int dependency_status_ = kDependencyAvailable;
  int check_frames_ = 2;
  std::size_t dropped_ = 0;
  std::vector<PendingCheck> pending_;
};

}  // namespace garrison
