/*
 * Points build settings, save store, remote config and analytics log at the files named in the
 * options, in that order. A failed step adds a line to the report and the next still runs, so one
 * call collects every problem.
 */
#include "host/service_setup.h"

#include "platform/analytics_log.h"
#include "platform/build_settings.h"
#include "platform/remote_config.h"

namespace garrison {

ServiceSetupReport ConfigureServices(Engine& engine, const ServiceOptions& options) {
  ServiceSetupReport report;
  if (!options.build_settings_path.empty() &&
      !engine.Get<BuildSettings>().LoadFile(options.build_settings_path)) {
    report.problems.push_back("build settings '" + options.build_settings_path + "' could not be loaded");
  }
  // save_in_memory wins over save_path: no file is opened and report.save keeps its default value.
  if (!options.save_in_memory) {
    const std::string path = options.save_path.empty() ? SaveStore::DefaultPath() : options.save_path;
    report.save = engine.Get<SaveStore>().OpenFile(path);
    // The message decides, so an opening with anything to tell is listed too.
    if (!report.save.message.empty()) report.problems.push_back(report.save.message);
  }
  if (!options.remote_config_path.empty() &&
      !engine.Get<RemoteConfig>().LoadFile(options.remote_config_path)) {
    report.problems.push_back("remote config '" + options.remote_config_path +
                              "' could not be loaded; every remote value uses its default");
  }
  if (!options.analytics_log_path.empty() &&
      !engine.Get<AnalyticsLog>().OpenFile(options.analytics_log_path)) {
    report.problems.push_back("analytics log '" + options.analytics_log_path + "' cannot be written");
  }
  return report;
}

}  // namespace garrison
