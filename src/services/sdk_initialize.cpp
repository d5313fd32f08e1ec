/*
 * Brings up the social SDK from the first tick of the one live instance. An SDK that is already
 * running is only told of the activation; otherwise activation waits for the initialize callback.
 */
#include "services/sdk_initialize.h"

#include "core/timescale_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/social_sdk.h"

namespace garrison::services {

void SDKInitialize::OnFirstTick() {
  // A copy from a reloaded start-up scene gets its first tick before its destruction lands.
  if (Instance() != this) return;
  SocialSdk& social = GetEngine().Get<SocialSdk>();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // Both callbacks hold a handle, not a raw pointer, because they may run after this component is
  // destroyed.
  const Handle<SDKInitialize> self(this);
  social.Initialize(
      [self] {
        if (SDKInitialize* sdk = self.Get()) sdk->InitCallback();
      },
      [self](bool game_hidden) {
        if (SDKInitialize* sdk = self.Get()) sdk->OnHideUnity(!game_hidden);
      });
}

void SDKInitialize::InitCallback() {
  SocialSdk& social = GetEngine().Get<SocialSdk>();
  // The callback carries no result, so success is read from the SDK itself.
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    DevLog::Warning(INITIALIZE_FAILED);
  }
}

void SDKInitialize::OnHideUnity(bool isGameShown) {
  // The SDK reports "hidden" and the caller inverts it: game_hidden true arrives here as false and
  // sets the timescale to 0.
  core::TimescaleManager::SetTimescale(GetEngine(), isGameShown ? 1.0f : 0.0f);
}

}  // namespace garrison::services
