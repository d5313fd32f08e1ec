#include "viewer/snapshot_command.h"

#include "run_command.h"
#include "viewer/picture.h"
#include "viewer/viewer_session.h"

namespace garrison::viewer {

int Snapshot(const SnapshotOptions& options, std::ostream& out, std::ostream& err) {
  // Without a save file the game starts fresh in memory, so the picture depends on the seed alone
  // and taking one never touches the player's progress.
  SessionOptions fresh = options.session;
  fresh.keep_progress = false;
  Session session = StartSession(fresh, out, err);
  if (!session.game) return session.exit_code;
  const std::int64_t frames = options.frames > 0 ? options.frames : app::FramesOfMinutes(options.minutes);
  for (std::int64_t i = 0; i < frames; ++i) session.game->Step();

  std::string error;
  const SurfacePtr picture = RenderPicture(session.game->GetEngine(), options.width, error);
  if (!picture || !WritePng(*picture, options.out_file, error)) {
    err << "garrison: " << error << "\n";
    session.game->Quit();
    return app::EXIT_BAD_SETUP;
  }
  out << "garrison: wrote " << options.out_file << " (" << picture->w << "x" << picture->h << ", after "
      << frames << " frames: " << session.game->ProgressLine() << ")\n";
  session.game->Quit();
  return app::EXIT_OK;
}

}  // namespace garrison::viewer
