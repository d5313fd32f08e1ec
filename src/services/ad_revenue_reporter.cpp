/*
 * Subscribes to the three paid-revenue events of the ad service and turns each notification into
 * analytics events. One handler serves all three, telling them apart by the format in the ad info.
 * At start-up it also asks the analytics service to check its dependencies and switches collection
 * on when the answer comes.
 */
#include "services/ad_revenue_reporter.h"

#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/secondary_analytics.h"

namespace garrison::services {

const char* AdRevenueReporter::FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Fullscreen";
    case AdFormat::Rewarded:
      return "Rewarded Video";
    case AdFormat::Banner:
      return "Banner";
  }
  // Reached only by a value outside the three cases. With no default label, compilers can warn
  // when a new format is added but not handled here.
  return "";
}

void AdRevenueReporter::OnSingletonCreated() {
  Engine& engine = GetEngine();
  SecondaryAnalytics& analytics = engine.Get<SecondaryAnalytics>();
  // Shared by the dependency callback and the revenue callbacks, which may run after this reporter
  // is gone; each checks the handle before using it.
  const Handle<AdRevenueReporter> self(this);
  analytics.CheckAndFixDependencies([self](int status) {
    AdRevenueReporter* reporter = self.Get();
    if (reporter == nullptr) return;
    // Collection goes on either way; without its dependencies the service drops what it is sent.
    reporter->GetEngine().Get<SecondaryAnalytics>().SetCollectionEnabled(true);
    if (status != SecondaryAnalytics::kDependencyAvailable)
      DevLog::Error("Could not resolve all analytics dependencies: " + std::to_string(status));
  });
  AdService& ads = engine.Get<AdService>();
  for (ServiceEvent<const AdInfo&>* event :
       {&ads.on_interstitial_revenue_paid, &ads.on_rewarded_revenue_paid, &ads.on_banner_revenue_paid}) {
    // The event is kept beside its id because an id is removed through the event that issued it.
    _subscriptions.emplace_back(event, event->Add([self](const AdInfo& info) {
      if (AdRevenueReporter* reporter = self.Get()) reporter->OnAdRevenuePaid(info);
    }));
  }
}

void AdRevenueReporter::OnDestroyed() {
  for (auto& [event, id] : _subscriptions) event->Remove(id);
  _subscriptions.clear();
}

void AdRevenueReporter::OnAdRevenuePaid(const AdInfo& info) {
  Engine& engine = GetEngine();
  // Built once, so both events below carry identical values.
  const AnalyticsParams params = {
      {"ad_platform", engine.Get<BuildSettings>().GetString(MEDIATION_PLATFORM_SETTING)},
      {"ad_source", info.network_name},
      {"ad_unit_name", info.ad_unit_id},
      {"ad_format", std::string(FormatName(info.format))},
      {"value", info.revenue},
      {"currency", std::string(CURRENCY)},
  };
  SecondaryAnalytics& analytics = engine.Get<SecondaryAnalytics>();
  analytics.LogEvent("ad_impression", params);
  analytics.LogEvent("custom_ad_impression", params);
}

}  // namespace garrison::services
