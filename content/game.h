#pragma once
// A whole game session: the engine, the loaded content and the scene list, stepped at a fixed
// frame time. The garrison command and the tests both drive the game through this, so a test
// plays exactly what a player's run plays.
//
//   ContentErrors errors;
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

namespace garrison::content {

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

class Game {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;

  static std::string DefaultDataDirectory();
  // Loads and checks the content; null (with every problem in `errors`) when it is broken.
  static std::unique_ptr<Game> Create(const GameSetup& setup, ContentErrors& errors);
  ~Game();

  Engine& GetEngine() { return *engine_; }
  const GameContent& Content() const { return *content_; }
  // Opens the start-up scene. Provide the services (save file, remote configuration) before.
  void Boot();
  void Step() { engine_->Step(FRAME_TIME); }
  void StepFrames(int frames) { engine_->StepFrames(frames, FRAME_TIME); }
  // Application quit: components save what they keep, then the save store is written.
  void Quit();

  std::string ProgressLine() { return engine_->Get<ProgressReport>().Line(*engine_); }
  // A hash of the game state: every entity's name, active flag and transform in hierarchy order,
  // every reference value, and the saved keys the game knows. Equal hashes mean equal games.
  std::uint64_t StateHash();

 private:
  Game() = default;
  std::unique_ptr<Engine> engine_;
  GameContent* content_ = nullptr;  // owned by the engine as a service
};

// A saved key whose value belongs to the game state (for the hash); kinds add theirs.
struct KnownSaveKey {
  enum class Type { Bool, Int, Float };
  std::string key;
  Type type;
};
std::vector<KnownSaveKey> KnownSaveKeys(const GameContent& content);

}  // namespace garrison::content
