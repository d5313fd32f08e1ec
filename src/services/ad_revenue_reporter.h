#pragma once
// Forwards every paid ad impression to the second analytics service, as "ad_impression" and
// "custom_ad_impression" with the same six parameters. One instance survives scene loads.

#include <string>
#include <vector>

#include "core/korvane_singleton_persistent.h"
#include "platform/ad_service.h"
#include "platform/service_event.h"

namespace garrison::services {

class AdRevenueReporter : public core::KorvaneSingletonPersistent<AdRevenueReporter> {
 public:
  // The build setting naming the mediation platform (the "ad_platform" parameter).
  static constexpr const char* MEDIATION_PLATFORM_SETTING = "ads.mediation_platform";
  static constexpr const char* CURRENCY = "USD";

  // The ad-format names of the three notifications.
  static const char* FormatName(AdFormat format);

  void OnDestroyed() override;

 protected:
  void OnSingletonCreated() override;

 private:
  void OnAdRevenuePaid(const AdInfo& info);

  std::vector<std::pair<ServiceEvent<const AdInfo&>*, ServiceEvent<const AdInfo&>::Id>> _subscriptions;
};

}  // namespace garrison::services
