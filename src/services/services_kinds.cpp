#include "services/services_kinds.h"

#include "services/ad_handler.h"
#include "services/ad_revenue_reporter.h"
#include "services/interstitial_shower.h"
#include "services/rewarded_ad_button.h"
#include "services/sdk_initialize.h"

namespace garrison::services {

void RegisterServicesKinds(core::KindRegistry& kinds) {
  kinds.AddComponent<AdHandler>("AdHandler");
  kinds.AddComponent<InterstitialShower>("InterstitialShower");
  kinds.AddComponent<RewardedAdButton>("RewardedAdButton");
  kinds.AddComponent<AdRevenueReporter>("AdRevenueReporter");
  kinds.AddComponent<SDKInitialize>("SDKInitialize");
}

}  // namespace garrison::services
