/*
 * Turns content on disk into a runnable engine session, and boils a running session down to a
 * progress line and a 64-bit state hash. Create makes the engine first, loads the content into
 * that engine's asset registry, and registers scenes, templates and reporters only if no error was
 * recorded; Boot then loads the start-up scene. StateHash feeds entities, reference values and the
 * keys listed by KnownSaveKeys into one running hasher, so the order of the walk shapes the result
 * as much as the values do.
 */
#include "game.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "platform/save_store.h"
#include "progression/base_controller.h"
#include "progression/level_manager.h"
#include "progression/previous_base_exit_door_controller.h"
#include "scenes.h"

#ifndef GARRISON_CONTENT_DIR
// Used when the build defines no directory. It is a relative path, so it then depends on the
// working directory of the process.
#define GARRISON_CONTENT_DIR "content"
#endif

namespace garrison::content {

// Reporters run in the order they were added. The separator is written only once the line holds
// text, so "01:05", "" and "base level 3" give "01:05 | base level 3".
std::string ProgressReport::Line(Engine& engine) const {
  std::string line;
  for (const Reporter& reporter : reporters_) {
    std::string part = reporter(engine);
    if (part.empty()) continue;
    if (!line.empty()) line += " | ";
    line += part;
  }
  return line;
}

std::string Game::DefaultDataDirectory() {
  return std::string(GARRISON_CONTENT_DIR) + "/data";
}

namespace {

// Rounds down to whole seconds, and minutes do not roll over into hours: 125.9 gives "02:05" and
// 3600 gives "60:00".
std::string ClockText(double seconds) {
  const long total = static_cast<long>(std::floor(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
  return text;
}

void AddCoreReporters(ProgressReport& report, const GameContent& content) {
  report.Add([](Engine& engine) { return ClockText(engine.GameTime()); });
  report.Add([](Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    if (scene == nullptr || scene->Index() < 0) return std::string("no scene");
    return "scene " + std::to_string(scene->Index()) + " " + scene->Name();
  });
  // Looked up once and captured as a plain pointer, so the registry has to keep the asset for as
  // long as the reporter can run. If it is not found, the part is empty and Line drops it.
  core::IntRef* level = content.Assets().Find<core::IntRef>(content.Boot().current_base_level);
  report.Add(
      [level](Engine&) { return level ? "base level " + std::to_string(level->Value()) : std::string(); });
}

}  // namespace

// `errors` should be empty on entry, since an entry left from earlier also makes this return null.
std::unique_ptr<Game> Game::Create(const GameSetup& setup, ContentErrors& errors) {
  // The tuned values are process-wide: a new game starts from the built-in ones, as a new process
  // would, so two games in one process play alike.
  core::RemoteManager::ResetToInitialValues();
  std::unique_ptr<Game> game(new Game());
  EngineSettings settings;
  settings.seed = setup.seed;
  // The engine has to exist before loading, because the registry that receives the assets is one
  // of its services.
  game->engine_ = std::make_unique<Engine>(settings);
  Engine& engine = *game->engine_;
  auto& assets = engine.Get<core::AssetRegistry>();
  const std::string directory = setup.data_directory.empty() ? DefaultDataDirectory() : setup.data_directory;
  std::unique_ptr<GameContent> content = GameContent::Load(directory, assets, errors);
  // The list decides, not the pointer: Load hands back a content object even when it found
  // mistakes.
  if (!errors.Empty()) return nullptr;
  game->content_ = &engine.Provide<GameContent>(std::move(content));
  RegisterScenesAndTemplates(engine, *game->content_);
  AddCoreReporters(engine.Get<ProgressReport>(), *game->content_);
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
  engine_->Quit();
  // Saving before the engine quits would leave out of the file whatever components store while
  // quitting.
  engine_->Get<SaveStore>().Save();
}

// Lists three fixed keys, then one Bool key for each base with an exit door: five such bases give
// eight keys. The type tells StateHash which getter to call.
std::vector<KnownSaveKey> KnownSaveKeys(const GameContent& content) {
  using Type = KnownSaveKey::Type;
  std::vector<KnownSaveKey> keys = {
      {progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, Type::Int},
      {progression::BaseController::FIRST_TIME_PLAYER_SAVE_KEY, Type::Bool},
      {progression::LevelManager::CURRENT_LEVEL_SAVE_KEY, Type::Int},
  };
  for (const WorldLayout& world : content.Worlds()) {
    for (const BaseLayout& base : world.bases) {
      if (!base.has_exit_door) continue;
      // A loose controller, made only to be asked for its key, so the key's format stays in one
      // place. BaseIndex is set before Key() is called.
      progression::PreviousBaseExitDoorController door;
      door.BaseIndex = base.base_level;
      keys.push_back({door.Key(), Type::Bool});
    }
  }
  return keys;
}

namespace {

// FNV-1a, 64 bits: simple, stable across builds and machines.
class StateHasher {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Text(const std::string& text) {
    Bytes(text.data(), text.size());
    // Mixing in the length marks where a text ends. Without it, "ab" then "c" would feed the same
    // bytes as "a" then "bc".
    Int(static_cast<std::int64_t>(text.size()));
  }
  void Int(std::int64_t value) { Bytes(&value, sizeof value); }
  // Bit patterns, so that -0 and 0 or two NaNs are told apart exactly as the game would differ.
  void Float(float value) { Int(std::bit_cast<std::uint32_t>(value)); }
  void Vec(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Float(v[i]);
  }
  void Quat(const glm::quat& q) {
    Float(q.w);
    Float(q.x);
    Float(q.y);
    Float(q.z);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Walks parents before children. The child count goes in first, so B as a child of A hashes
// differently from B as a sibling following A.
void HashEntity(StateHasher& hasher, const Entity& entity) {
  hasher.Text(entity.Name());
  hasher.Int(entity.ActiveSelf() ? 1 : 0);
  hasher.Vec(entity.LocalPosition());
  hasher.Quat(entity.LocalRotation());
  hasher.Vec(entity.LocalScale());
  hasher.Int(static_cast<std::int64_t>(entity.ChildCount()));
  for (const Entity* child : entity.Children()) HashEntity(hasher, *child);
}

// Id and kind go in ahead of the value, so equal values in different assets stay distinct. A kind
// that none of the branches matches adds only its id and kind.
void HashRefValue(StateHasher& hasher, const core::RefValue& ref) {
  hasher.Text(ref.AssetId());
  hasher.Int(static_cast<int>(ref.Kind()));
  if (auto* b = core::As<core::BoolRef>(&ref)) hasher.Int(b->Value() ? 1 : 0);
  if (auto* i = core::As<core::IntRef>(&ref)) hasher.Int(i->Value());
  if (auto* f = core::As<core::FloatRef>(&ref)) hasher.Float(f->Value());
  if (auto* f = core::As<core::Float01Ref>(&ref)) hasher.Float(f->Value());
  if (auto* v = core::As<core::Vector2Ref>(&ref)) {
    hasher.Float(v->Value().x);
    hasher.Float(v->Value().y);
  }
  if (auto* v = core::As<core::Vector3Ref>(&ref)) hasher.Vec(v->Value());
  if (auto* t = core::As<core::TransformRef>(&ref)) {
    // The entity it names, by name and place (object ids are not part of the game).
    const Entity* entity = t->Value().Get();
    hasher.Text(entity ? entity->Name() : std::string("<empty>"));
    if (entity) hasher.Vec(entity->Position());
  }
}

}  // namespace

std::uint64_t Game::StateHash() {
  StateHasher hasher;
  Engine& engine = *engine_;
  hasher.Int(engine.ActiveScene() ? engine.ActiveScene()->Index() : -1);
  for (const Entity* root : engine.RootEntities()) HashEntity(hasher, *root);
  for (const core::RefValue* ref : engine.Get<core::AssetRegistry>().All<core::RefValue>())
    HashRefValue(hasher, *ref);
  const SaveStore& store = engine.Get<SaveStore>();
  for (const KnownSaveKey& key : KnownSaveKeys(*content_)) {
    hasher.Text(key.key);
    // Presence is hashed on its own, so a missing Int key differs from a stored 0.
    const bool has = store.HasKey(key.key);
    hasher.Int(has ? 1 : 0);
    if (!has) continue;
    switch (key.type) {
      case KnownSaveKey::Type::Bool:
        hasher.Int(store.GetBool(key.key) ? 1 : 0);
        break;
      case KnownSaveKey::Type::Int:
        hasher.Int(store.GetInt(key.key));
        break;
      case KnownSaveKey::Type::Float:
        hasher.Float(store.GetFloat(key.key));
        break;
    }
  }
  return hasher.Value();
}

}  // namespace garrison::content
