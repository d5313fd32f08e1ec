/*
 * Creates a game, connects its services and boots it, in that order. Each failure prints its
 * reason, leaves the game null and sets an exit code, so callers need only test the game pointer.
 * Bad content, a folder given as the save file and a save that will not open have separate codes.
 */
#include "viewer/viewer_session.h"

#include <filesystem>

#include "host/service_setup.h"
#include "run_command.h"

namespace garrison::viewer {

Session StartSession(const SessionOptions& options, std::ostream& out, std::ostream& err) {
  Session session;
  content::ContentErrors errors;
  session.game = session::Game::Create({options.seed, options.data_directory}, errors);
  if (!session.game) {
    err << "garrison: the content is broken, the game cannot start (" << errors.Count() << " problem"
        << (errors.Count() == 1 ? "" : "s") << "):\n"
        << errors.Report();
    session.exit_code = app::EXIT_BAD_CONTENT;
    return session;
  }
  ServiceOptions services;
  // A named save file wins even when keep_progress is off. With no name, keep_progress selects the
  // default path; otherwise the path stays empty, and an empty path means a save in memory.
  services.save_path =
      options.save_file.empty() && options.keep_progress ? SaveStore::DefaultPath() : options.save_file;
  services.save_in_memory = services.save_path.empty();
  std::error_code ec;
  // The error code overload returns false for a path that cannot be examined instead of throwing.
  if (!services.save_in_memory && std::filesystem::is_directory(services.save_path, ec)) {
    err << "garrison: cannot open the save file " << services.save_path << ": it is a folder, not a file\n";
    session.game.reset();
    session.exit_code = app::EXIT_BAD_ARGUMENTS;
    return session;
  }
  services.remote_config_path = options.remote_config_file;
  services.build_settings_path = std::string(GARRISON_CONTENT_DIR) + "/settings/build_settings.json";
  const ServiceSetupReport setup = ConfigureServices(session.game->GetEngine(), services);
  if (!services.save_in_memory && !setup.save.opened) {
    err << "garrison: cannot open the save file " << services.save_path << ": " << setup.save.message << "\n";
    session.game.reset();
    session.exit_code = app::EXIT_BAD_SETUP;
    return session;
  }
  for (const std::string& problem : setup.problems) {
    if (problem != setup.save.message) err << "garrison: warning: " << problem << "\n";
  }
  out << "garrison: seed " << options.seed << ", save "
      << (services.save_in_memory ? std::string("in memory (progress is not kept)") : services.save_path)
      << "\n";
  // Comes last, so the start-up scene runs with the save and the configuration already in place.
  session.game->Boot();
  return session;
}

}  // namespace garrison::viewer
