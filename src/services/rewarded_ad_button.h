#pragma once
// A button that grants a bonus for a rewarded video: a click asks the ad handler for a video, and
// the earned reward runs the authored OnSuccessful list (and may close the button).

#include <string>

#include "core/ref_value.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::services {

class RewardedAdButton : public Component {
 public:
  static constexpr const char* TAPPED_EVENT_PREFIX = "rewarded_tapped_";
  static constexpr const char* COMPLETED_EVENT_PREFIX = "rewarded_completed_";

  // Configuration -------------------------------------------------------------------------------
  bool CloseAfterReward = false;
  ActionList OnSuccessful;
  bool SendAnalyticsEvent = false;
  std::string EventText;
  core::IntRef* CurrentLevelIndex = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("CloseAfterReward", CloseAfterReward);
    v.Field("OnSuccessful", OnSuccessful);
    v.Field("SendAnalyticsEvent", SendAnalyticsEvent);
    v.Field("EventText", EventText);
    v.Field("CurrentLevelIndex", CurrentLevelIndex);
    v.Operation("Clicked", &RewardedAdButton::Clicked);
  }

  // Asks for a rewarded video (bound to the button's click).
  void Clicked();
  void OnCreated() override;

 private:
  void PayReward();
  void SendEvent(const char* prefix);

  Handle<Button> _button;
};

}  // namespace garrison::services
