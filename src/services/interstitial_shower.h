#pragma once
// Offers an interstitial every TryInterval seconds of game time; the ad handler decides, from the
// remote first-time and cooldown limits, whether one is actually shown. While an interstitial
// covers the screen the character must stop, so a shown one resets the joystick.

#include <string>

#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/input.h"

namespace garrison::services {

class InterstitialShower : public Component {
 public:
  // Raised whenever an interstitial is shown.
  static inline CallbackList<> OnInterstitialShown;

  // Configuration -------------------------------------------------------------------------------
  float TryInterval = 10.0f;  // seconds of game time between two attempts
  std::string JoystickName;

  void Describe(FieldVisitor& v) override {
    v.Field("TryInterval", TryInterval, Range::AtLeast(0));
    v.Field("JoystickName", JoystickName);
    v.Operation("ShowInterstitialForDebug", &InterstitialShower::ShowInterstitialForDebug);
  }

  // Asks for an interstitial at once, outside the interval.
  void ShowInterstitialForDebug();

  void OnFirstTick() override;
  void OnTick() override;

 private:
  void TryShowInterstitial();

  Joystick* _joystick = nullptr;
  float _lastTryTime = 0.0f;
};

}  // namespace garrison::services
