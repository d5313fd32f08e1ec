/*
 * Turns a click into a rewarded video request and an earned reward into the authored actions. The
 * click arrives through the sibling Button, goes to the ad handler, and comes back through a
 * callback that ends in PayReward; both ends report to analytics through SendEvent.
 */
#include "services/rewarded_ad_button.h"

#include "platform/analytics.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "services/ad_handler.h"

namespace garrison::services {

void RewardedAdButton::OnCreated() {
  Button* button = GetEntity().GetComponent<Button>();
  if (button == nullptr) {
    DevLog::Error("Button not found");
    return;
  }
  _button = Handle<Button>(button);
  button->OnClick.Subscribe(this, &RewardedAdButton::Clicked);
}

void RewardedAdButton::Clicked() {
  // Sent before the ad handler is looked up, so a tap counts even when no video can be requested.
  SendEvent(TAPPED_EVENT_PREFIX);
  AdHandler* ads = AdHandler::Instance();
  if (ads == nullptr) return;
  // The reward may come after this button is gone (a scene load while the video plays).
  const Handle<RewardedAdButton> self(this);
  ads->ShowRewarded([self] {
    if (RewardedAdButton* button = self.Get()) button->PayReward();
  });
}

void RewardedAdButton::PayReward() {
  SendEvent(COMPLETED_EVENT_PREFIX);
  OnSuccessful.Invoke();
  // Closing comes last, so the OnSuccessful actions start while the entity is still active.
  if (CloseAfterReward) GetEntity().SetActive(false);
}

void RewardedAdButton::SendEvent(const char* prefix) {
  if (!SendAnalyticsEvent) return;
  const int level = CurrentLevelIndex ? CurrentLevelIndex->Value() : 0;
  // With EventText "coins", a tap sends "rewarded_tapped_coins"; without a CurrentLevelIndex the
  // level sent is 0.
  GetEngine().Get<Analytics>().CustomEvent(prefix + EventText, level);
}

}  // namespace garrison::services
