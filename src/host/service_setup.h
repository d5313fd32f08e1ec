#pragma once
// One call for the garrison command to point the platform services at their files, from its
// options (--save, --remote-config, --analytics-log and the build's settings file).

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison {

struct ServiceOptions {
  std::string save_path;            // empty: SaveStore::DefaultPath()
  bool save_in_memory = false;      // keep progress in memory only (nothing is written)
  std::string remote_config_path;   // empty: no remote source, every value is its default
  std::string analytics_log_path;   // empty: events stay in memory
  std::string build_settings_path;  // empty: no build settings file
};

struct ServiceSetupReport {
  SaveOpenResult save;                // what opening the save file did (message empty when fine)
  std::vector<std::string> problems;  // what went wrong, in order; each service also warned the user
};

ServiceSetupReport ConfigureServices(Engine& engine, const ServiceOptions& options);

}  // namespace garrison
