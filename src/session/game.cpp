/*
 * Builds a session from content on disk and shuts it down in order. Create makes the engine, loads
 * content into its asset registry, checks the game's rules and then winnability, and hands the
 * content to the engine only if no error was found. Boot then loads the start-up scene. The core
 * parts of the progress line are registered here too, and ProgressReport joins them with whatever
 * else has been added.
 */
#include "session/game.h"

#include <cmath>
#include <cstdio>

#include "core/asset_registry.h"
#include "core/game_sounds.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "platform/audio_manager.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"
#include "session/boot_settings.h"
#include "session/game_kinds.h"
#include "session/winnability.h"

#ifndef GARRISON_CONTENT_DIR
// Used when the build does not define the directory; the default data path is then "content/data",
// relative to the working directory.
#define GARRISON_CONTENT_DIR "content"
#endif

namespace garrison::session {

std::string ProgressReport::Line(Engine& engine) const {
  std::string line;
  for (const Reporter& reporter : reporters_) {
    std::string part = reporter(engine);
    if (part.empty()) continue;
    // The separator is added only once something has been written, so skipped parts leave no stray
    // bars.
    if (!line.empty()) line += " | ";
    line += part;
  }
  return line;
}

std::string Game::DefaultDataDirectory() {
  return std::string(GARRISON_CONTENT_DIR) + "/data";
}

namespace {

std::string ClockText(double seconds) {
  // Rounds down, so 125.9 seconds reads "02:05". Minutes do not roll over into hours: 3725 seconds
  // reads "62:05".
  const long total = static_cast<long>(std::floor(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
  return text;
}

void AddCoreReporters(ProgressReport& report, core::IntRef* level) {
  report.Add([](Engine& engine) { return ClockText(engine.GameTime()); });
  report.Add([](Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    if (scene == nullptr || scene->Index() < 0) return std::string("no scene");
    return "scene " + std::to_string(scene->Index()) + " " + scene->Name();
  });
  // A null level yields an empty part, which Line drops.
  report.Add(
      [level](Engine&) { return level ? "base level " + std::to_string(level->Value()) : std::string(); });
}

// The rules of the whole game: one boot asset; the start-up and transition scenes; worlds as
// scenes 3, 4, ... without gaps (a base level maps to its world's scene by arithmetic).
// Returns the number of worlds.
int CheckGameRules(const content::GameContent& content, const std::string& directory,
                   content::ContentErrors& errors) {
  const std::vector<BootSettings*> boots = content.Assets().All<BootSettings>();
  if (boots.size() != 1) {
    errors.Add({directory, "", "",
                boots.empty() ? "no boot asset: the game cannot start" : "the boot asset is given twice"});
  }
  if (!content.Scene(STARTUP_SCENE_INDEX))
    errors.Add({directory, "", "", "no start-up scene (index 0): the game cannot start"});
  if (!content.Scene(TRANSITION_SCENE_INDEX))
    errors.Add({directory, "", "", "no transition scene (index 2): worlds cannot change"});
  // Counts up from the first world index and stops at the first gap. With scenes 0, 2, 3, 4 and 6
  // it finds two worlds, and the loop below then reports 6 as unknown.
  int worlds = 0;
  while (content.Scene(progression::FIRST_WORLD_SCENE_INDEX + worlds)) ++worlds;
  if (worlds == 0) errors.Add({directory, "", "", "no world scene (index 3): the game has nothing to play"});
  for (const content::SceneData& scene : content.Scenes()) {
    const bool known = scene.index == STARTUP_SCENE_INDEX || scene.index == TRANSITION_SCENE_INDEX ||
                       (scene.index >= progression::FIRST_WORLD_SCENE_INDEX &&
                        scene.index < progression::FIRST_WORLD_SCENE_INDEX + worlds);
    if (!known) {
      errors.Add({scene.file, scene.name, "index",
                  "scenes are 0 (start-up), 2 (transition) and the worlds from 3 without gaps; " +
                      std::to_string(scene.index) + " is none of them",
                  "scene"});
    }
  }
  return worlds;
}

}  // namespace

std::unique_ptr<Game> Game::Create(const GameSetup& setup, content::ContentErrors& errors) {
  // The tuned values are process-wide: a new game starts from the built-in ones, as a new process
  // would, so two games in one process play alike.
  core::RemoteManager::ResetToInitialValues();
  std::unique_ptr<Game> game(new Game());
  EngineSettings settings;
  settings.seed = setup.seed;
  // The engine must exist before loading, because the content's assets go into the registry it
  // holds.
  game->engine_ = std::make_unique<Engine>(settings);
  Engine& engine = *game->engine_;
  auto& assets = engine.Get<core::AssetRegistry>();
  const std::string directory = setup.data_directory.empty() ? DefaultDataDirectory() : setup.data_directory;
  std::unique_ptr<content::GameContent> content =
      content::GameContent::Load(directory, GameKinds(), assets, errors);
  // Each check runs only if the steps before it added no errors, so the winnability check can rely
  // on the game's rules being met.
  if (errors.Empty()) game->world_count_ = CheckGameRules(*content, directory, errors);
  if (errors.Empty()) CheckWinnability(*content, errors);
  if (!errors.Empty()) return nullptr;
  // Ownership moves to the engine here; content_ is only a borrowed pointer and is valid while the
  // engine lives.
  game->content_ = &engine.Provide<content::GameContent>(std::move(content));
  game->content_->RegisterWith(engine);
  core::NameGameSounds(engine.Get<AudioManager>());
  // Taking the front asset relies on CheckGameRules having required exactly one boot asset.
  AddCoreReporters(engine.Get<ProgressReport>(), assets.All<BootSettings>().front()->current_base_level);
  return game;
}

Game::~Game() {
  // Scenes first: components may still read content and services while they are torn down.
  engine_.reset();
}

void Game::Boot() {
  engine_->LoadScene(STARTUP_SCENE_INDEX);
}

void Game::Quit() {
  // Must come before Save: what components store while quitting would otherwise miss the written
  // file.
  engine_->Quit();
  engine_->Get<SaveStore>().Save();
}

}  // namespace garrison::session
