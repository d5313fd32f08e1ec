/*
 * Turns each parsed data object into something the running game can look up. A table pairs a
 * kind's name with one function that reads an asset and one that tells whether an id exists.
 * Shared values and events go into the asset registry, while boot settings, player templates and
 * worlds go into GameContent. The read functions report a problem through the reader and mostly
 * carry on, so that one load gathers as many errors as it can. References are read as plain ids,
 * which the existence functions can answer for once everything has been read.
 */
#include "content_kinds.h"

#include <algorithm>
#include <limits>

#include "core/asset_registry.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "progression/base_progression.h"

namespace garrison::content {
namespace {

// A new shared asset, or an error when another file already took the id.
template <class T>
T* CreateAsset(const std::string& id, ObjectReader& reader, core::AssetRegistry& assets, const char* kind) {
  // Create gives null when the id cannot be taken, so every caller that goes on to set a value
  // tests the result first.
  T* asset = assets.Create<T>(id);
  if (asset == nullptr)
    reader.Error("id", std::string("another asset (") + kind + " or another kind) has the same id");
  return asset;
}

// Has the signature of ContentKind::exists, so an instantiation fits straight into the table; the
// content parameter is there for that signature and is not used.
template <class T>
bool Exists(const std::string& id, const GameContent&, const core::AssetRegistry& assets) {
  return assets.Find<T>(id) != nullptr;
}

// Reference values: { "id": ..., "value": ... } with the start value of the kind; "value" may be
// left out for the kind's zero.
void ReadBoolRef(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  // Read before the asset is created, so that a badly typed value is reported even when the id is
  // already taken. The other reference kinds keep the same order.
  const bool value = r.Bool("value", false);
  if (auto* ref = CreateAsset<core::BoolRef>(id, r, assets, "bool_ref")) ref->SetValue(value);
}
void ReadIntRef(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  const int value = r.Int("value", 0);
  if (auto* ref = CreateAsset<core::IntRef>(id, r, assets, "int_ref")) ref->SetValue(value);
}
void ReadFloatRef(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  const float value = r.Float("value", 0.0f);
  if (auto* ref = CreateAsset<core::FloatRef>(id, r, assets, "float_ref")) ref->SetValue(value);
}
void ReadFloat01Ref(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  const float value = r.Float("value", 0.0f);
  // The error does not end the function: the asset is still created, so a later lookup of its id
  // does not fail merely because of the bad number.
  if (value < 0.0f || value > 1.0f) r.Error("value", "must lie in 0..1");
  if (auto* ref = CreateAsset<core::Float01Ref>(id, r, assets, "float01_ref")) ref->SetValue(value);
}
void ReadVector2Ref(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  // Vec2 is called without a default here, so Has decides first whether there is anything to read.
  // Vec3 below takes its default directly.
  const glm::vec2 value = r.Has("value") ? r.Vec2("value") : glm::vec2(0.0f);
  if (auto* ref = CreateAsset<core::Vector2Ref>(id, r, assets, "vector2_ref")) ref->SetValue(value);
}
void ReadVector3Ref(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  const glm::vec3 value = r.Vec3("value", glm::vec3(0.0f));
  if (auto* ref = CreateAsset<core::Vector3Ref>(id, r, assets, "vector3_ref")) ref->SetValue(value);
}
// A transform reference names a scene entity, so it has no authored value: the scene fills it.
void ReadTransformRef(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  CreateAsset<core::TransformRef>(id, r, assets, "transform_ref");
}
void ReadGameEvent(const std::string& id, ObjectReader& r, GameContent&, core::AssetRegistry& assets) {
  CreateAsset<core::GameEvent>(id, r, assets, "game_event");
}

// There is one set of boot settings for the whole content, so the id is ignored. A second boot
// object is reported, yet its fields are still read and replace the earlier ones.
void ReadBoot(const std::string&, ObjectReader& r, GameContent& content, core::AssetRegistry&) {
  if (content.BootRead()) r.Error("id", "the boot settings are given twice");
  // Set before the fields are read, so that a second boot object is noticed even if this one turns
  // out to have faulty fields.
  content.BootRead() = true;
  BootSettings& boot = content.MutableBoot();
  boot.loading_min_wait_time = r.AtLeast("loading_min_wait_time", r.Float("loading_min_wait_time"), 0.0f);
  boot.current_base_level = r.Ref("current_base_level", "int_ref");
  boot.stand_in_seconds_per_base =
      r.AtLeast("stand_in_seconds_per_base", r.Float("stand_in_seconds_per_base", 0.0f), 0.0f);
}
// Ignores the id and judges by the content: boot settings count as present once current_base_level
// holds a non-empty id.
bool BootExists(const std::string&, const GameContent& content, const core::AssetRegistry&) {
  return !content.Boot().current_base_level.empty();
}

void ReadPlayerTemplate(const std::string& id, ObjectReader& r, GameContent& content, core::AssetRegistry&) {
  PlayerTemplateSettings player;
  player.id = id;
  player.walk_speed = r.AtLeast("walk_speed", r.Float("walk_speed"), 0.0f);
  player.wander_margin = r.AtLeast("wander_margin", r.Float("wander_margin", 4.0f), 0.0f);
  player.player_transform = r.Ref("player_transform", "transform_ref");
  player.active_base_way_point = r.Ref("active_base_way_point", "transform_ref");
  // Checked after all fields are read, so that their errors show as well. On a duplicate the
  // template read first stays and this one is dropped.
  if (content.PlayerTemplate(id) != nullptr) {
    r.Error("id", "another player_template has the same id");
    return;
  }
  content.MutablePlayerTemplates().push_back(player);
}
bool PlayerTemplateExists(const std::string& id, const GameContent& content, const core::AssetRegistry&) {
  return content.PlayerTemplate(id) != nullptr;
}

void ReadWorld(const std::string& id, ObjectReader& r, GameContent& content, core::AssetRegistry&) {
  WorldLayout world;
  world.id = id;
  // The last base of world n is base level 5 n, which must still be an int.
  constexpr int MAX_WORLD_NUMBER = std::numeric_limits<int>::max() / progression::BASES_PER_WORLD;
  // The bound keeps the base levels computed below within int. With five bases per world the
  // largest number is 2147483647 / 5 = 429496729, whose last base level is 2147483645.
  world.number = r.AtMost("number", r.AtLeast("number", r.Int("number"), 1), MAX_WORLD_NUMBER);
  // The default name uses the number, so the number has to be read first.
  world.name = r.String("name", "World " + std::to_string(world.number));
  world.current_base_level = r.Ref("current_base_level", "int_ref");
  world.player_transform = r.Ref("player_transform", "transform_ref");
  world.active_base_way_point = r.Ref("active_base_way_point", "transform_ref");
  world.new_base_unlocked = r.Ref("new_base_unlocked", "game_event");
  world.player_template = r.Ref("player_template", "player_template");
  std::vector<ObjectReader> bases = r.Objects("bases");
  // A missing list draws no complaint about its count here, while a written but empty one does.
  // The bases found are read in either case, so that their own errors are reported too.
  if (bases.size() != static_cast<std::size_t>(progression::BASES_PER_WORLD) && r.Has("bases")) {
    r.Error("bases", "a world has " + std::to_string(progression::BASES_PER_WORLD) + " bases, found " +
                         std::to_string(bases.size()));
  }
  for (std::size_t i = 0; i < bases.size(); ++i) {
    ObjectReader& b = bases[i];
    BaseLayout base;
    // Levels run on from world to world: the first base of world 2 gets (2 - 1) * 5 + 0 + 1 = 6
    // and its last gets 10. The order of the bases in the file therefore decides their levels.
    base.base_level = (world.number - 1) * progression::BASES_PER_WORLD + static_cast<int>(i) + 1;
    base.name = b.String("name", "Base " + std::to_string(base.base_level));
    base.position = b.Vec3("position");
    base.size = b.Vec2("size");
    // Tested only when a size was written, so that an absent one is not also called too small.
    if (b.Has("size") && (base.size.x <= 0.0f || base.size.y <= 0.0f))
      b.Error("size", "both sides must be above 0");
    base.spawn_point = b.Vec3("spawn_point");
    // The flag tells a base without a door from one whose door stands at the origin, since both
    // hold a zero vector.
    base.has_exit_door = b.Has("exit_door");
    base.exit_door = b.Vec3("exit_door", glm::vec3(0.0f));
    b.Finish();
    world.bases.push_back(base);
  }
  // Runs before the new world is added, or it would match itself. A copied file can get both
  // errors, because id and number are compared separately, and the world is added even then.
  for (const WorldLayout& other : content.Worlds()) {
    if (other.id == id) r.Error("id", "another world has the same id");
    if (other.number == world.number)
      r.Error("number", "world " + std::to_string(world.number) + " is given twice");
  }
  content.MutableWorlds().push_back(std::move(world));
}
bool WorldExists(const std::string& id, const GameContent& content, const core::AssetRegistry&) {
  const auto& worlds = content.Worlds();
  return std::any_of(worlds.begin(), worlds.end(), [&](const WorldLayout& w) { return w.id == id; });
}

}  // namespace

// Built at the first call and kept until the program ends, so references and pointers into it stay
// valid. The names are also the ones the read functions hand to Ref, so renaming a kind here means
// changing those calls too.
const std::vector<ContentKind>& ContentKinds() {
  static const std::vector<ContentKind> kinds = {
      {"bool_ref", ReadBoolRef, Exists<core::BoolRef>},
      {"int_ref", ReadIntRef, Exists<core::IntRef>},
      {"float_ref", ReadFloatRef, Exists<core::FloatRef>},
      {"float01_ref", ReadFloat01Ref, Exists<core::Float01Ref>},
      {"vector2_ref", ReadVector2Ref, Exists<core::Vector2Ref>},
      {"vector3_ref", ReadVector3Ref, Exists<core::Vector3Ref>},
      {"transform_ref", ReadTransformRef, Exists<core::TransformRef>},
      {"game_event", ReadGameEvent, Exists<core::GameEvent>},
      {"boot", ReadBoot, BootExists},
      {"player_template", ReadPlayerTemplate, PlayerTemplateExists},
      {"world", ReadWorld, WorldExists},
  };
  return kinds;
}

// Compares the text exactly, upper and lower case included, and gives null for an unknown kind.
// The pointer leads into the static table and may be kept.
const ContentKind* FindContentKind(const std::string& name) {
  for (const ContentKind& kind : ContentKinds()) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

}  // namespace garrison::content
