#pragma once
// The authored content of a run: every data file under content/data, read once at start and
// checked before the first frame. Reference values and game events go into the engine's asset
// registry, shared by id; the layouts the scene builders need (worlds, boot settings) stay here.
//
// Adding a content kind: write a reader in content_kinds.cpp and add it to the table there; the
// loader dispatches each file by its "kind".

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "json_reader.h"
#include "platform/engine.h"

namespace garrison::core {
class AssetRegistry;
}

namespace garrison::content {

// One base of a world, positions in world space (the base root) and relative to the base root.
struct BaseLayout {
  int base_level = 1;            // the base's number in the whole game (world 2 starts at 6)
  std::string name;              // entity name of the base root
  glm::vec3 position{0.0f};      // of the base root
  glm::vec2 size{40.0f, 40.0f};  // walkable area (x by z), centred on the root
  glm::vec3 spawn_point{0.0f};   // where the player starts in this base, relative to the root
  bool has_exit_door = false;    // the passage to the next base, closed once the player moved on
  glm::vec3 exit_door{0.0f};     // relative to the root
};

struct WorldLayout {
  std::string id;
  int number = 1;  // 1 for the first world; its scene index is number + 2
  std::string name;
  std::vector<BaseLayout> bases;  // five, in base order
  // Shared values the world's components read and write (asset ids).
  std::string current_base_level;
  std::string player_transform;
  std::string active_base_way_point;
  std::string new_base_unlocked;
  std::string player_template;
};

struct BootSettings {
  float loading_min_wait_time = 2.0f;  // seconds the loading screen shows at the least
  std::string current_base_level;      // asset id
  // Until the boss fights exist, a stand-in advances the base level after the player has spent
  // this many seconds of game time in a base (0 turns it off). It never leaves a world: the world
  // change moves the player to the next one.
  float stand_in_seconds_per_base = 0.0f;
};

struct PlayerTemplateSettings {
  std::string id;
  float walk_speed = 5.0f;       // metres per second of the stand-in walker
  float wander_margin = 4.0f;    // metres kept from the edge of the base area
  std::string player_transform;  // asset id written with the player's entity
  std::string active_base_way_point;
};

class GameContent : public EngineService {
 public:
  // Reads every data file under `directory` into `assets`. Problems go to `errors`; the content
  // is only usable when `errors` stays empty.
  static std::unique_ptr<GameContent> Load(const std::string& directory, core::AssetRegistry& assets,
                                           ContentErrors& errors);

  const std::vector<WorldLayout>& Worlds() const { return worlds_; }
  const WorldLayout* World(int number) const;
  const BootSettings& Boot() const { return boot_; }
  const PlayerTemplateSettings* PlayerTemplate(const std::string& id) const;
  const std::vector<PlayerTemplateSettings>& PlayerTemplates() const { return players_; }
  const std::vector<std::string>& Files() const { return files_; }
  core::AssetRegistry& Assets() const { return *assets_; }

  // Content kinds fill these while loading.
  std::vector<WorldLayout>& MutableWorlds() { return worlds_; }
  BootSettings& MutableBoot() { return boot_; }
  bool& BootRead() { return boot_read_; }
  std::vector<PlayerTemplateSettings>& MutablePlayerTemplates() { return players_; }

 private:
  core::AssetRegistry* assets_ = nullptr;
  std::vector<WorldLayout> worlds_;
  BootSettings boot_;
  bool boot_read_ = false;
  std::vector<PlayerTemplateSettings> players_;
  std::vector<std::string> files_;
};

}  // namespace garrison::content
