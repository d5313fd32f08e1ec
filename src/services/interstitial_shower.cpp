/*
 * Asks the ad handler for an interstitial at a regular interval of game time; the handler decides
 * whether one may be shown, and the joystick is reset after a successful request.
 */
#include "services/interstitial_shower.h"

#include "platform/engine.h"
#include "services/ad_handler.h"

namespace garrison::services {

void InterstitialShower::OnFirstTick() {
  _joystick = GetEngine().Get<Input>().GetJoystick(JoystickName);
}

void InterstitialShower::OnTick() {
  const float now = static_cast<float>(GetEngine().GameTime());
  if (now - _lastTryTime <= TryInterval) return;
  // Stamped before the attempt, so a refused try also waits for more than TryInterval before the
  // next.
  _lastTryTime = now;
  TryShowInterstitial();
}

void InterstitialShower::ShowInterstitialForDebug() {
  TryShowInterstitial();
}

void InterstitialShower::TryShowInterstitial() {
  AdHandler* ads = AdHandler::Instance();
  if (ads == nullptr) return;
  const Handle<InterstitialShower> self(this);
  ads->ShowInterstitial([self] {
    OnInterstitialShown.Invoke();
    if (InterstitialShower* shower = self.Get(); shower && shower->_joystick) shower->_joystick->Reset();
  });
}

}  // namespace garrison::services
