#pragma once
// A whole game session: the engine, the loaded content and the scene list, stepped at a fixed
// frame time. The garrison command and the tests both drive the game through this, so a test
// plays exactly what a player's run plays.
//
//   content::ContentErrors errors;
//   auto game = Game::Create({.seed = 7}, errors);   // null when the content is broken
//   game->GetEngine().Get<SaveStore>().OpenFile(...);  // services first
//   game->Boot();
//   while (...) game->Step();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_content.h"
#include "json_reader.h"
#include "platform/engine.h"

namespace garrison::session {

struct GameSetup {
  std::uint64_t seed = 1;
  std::string data_directory;  // empty: the game's own content/data
};

// Builds the progress line of a headless run from a list of reporters, each giving one part
// ("base level 3"); later systems add theirs (money, enemies, unlocks).
class ProgressReport : public EngineService {
 public:
  using Reporter = std::function<std::string(Engine&)>;
  explicit ProgressReport(Engine&) {}
  void Add(Reporter reporter) { reporters_.push_back(std::move(reporter)); }
  // The parts joined by " | "; empty parts are left out.
  std::string Line(Engine& engine) const;

 private:
  std::vector<Reporter> reporters_;
};

// The fixed scene indices: 0 the start-up scene, 2 the transition scene, 3 and on the worlds.
inline constexpr int STARTUP_SCENE_INDEX = 0;
inline constexpr int TRANSITION_SCENE_INDEX = 2;

class Game {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;

  static std::string DefaultDataDirectory();
  // Loads and checks the content; null (with every problem in `errors`) when it is broken.
  static std::unique_ptr<Game> Create(const GameSetup& setup, content::ContentErrors& errors);
  ~Game();

  Engine& GetEngine() { return *engine_; }
  const content::GameContent& Content() const { return *content_; }
  // The number of worlds the content holds (scenes 3, 4, ... without gaps).
  int WorldCount() const { return world_count_; }
  // Opens the start-up scene. Provide the services (save file, remote configuration) before.
  void Boot();
  void Step() { engine_->Step(FRAME_TIME); }
  void StepFrames(int frames) { engine_->StepFrames(frames, FRAME_TIME); }
  // Application quit: components save what they keep, then the save store is written.
  void Quit();

  std::string ProgressLine() { return engine_->Get<ProgressReport>().Line(*engine_); }
  // A hash of the game state: the active scene; every entity's name, active flag and transform
  // in hierarchy order, and the described fields of its components; every data asset's described
  // fields; every saved key with its value. Equal hashes mean equal games.
  std::uint64_t StateHash();

 private:
  Game() = default;
  std::unique_ptr<Engine> engine_;
  content::GameContent* content_ = nullptr;  // owned by the engine as a service
  int world_count_ = 0;
};

}  // namespace garrison::session
