#pragma once
// Starts the social SDK once per run and reports the app's activation; while the platform covers
// the game (the SDK's own screens), the game's time stands still.

#include "core/korvane_singleton_persistent.h"

namespace garrison::services {

class SDKInitialize : public core::KorvaneSingletonPersistent<SDKInitialize> {
 public:
  static constexpr const char* INITIALIZE_FAILED = "Failed to Initialize the social SDK";

  void OnFirstTick() override;

 private:
  void InitCallback();
  void OnHideUnity(bool isGameShown);
};

}  // namespace garrison::services
