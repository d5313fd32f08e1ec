/*
 * Checks from the authored content alone, without running the game, that its bases can be
 * completed. CheckWinnability hands each world scene to CheckWorld, which expands it into an
 * entity tree, gathers bases and bosses, and runs one BaseCheck per base. That check compares what
 * the first spawner's waves pay with what the unlock areas cost, and looks for areas that block
 * progress. Problems are added to the shared error list and checking goes on, so one load can
 * report several.
 */
#include "session/winnability.h"

#include <cmath>
#include <map>
#include <string>

#include "ai/enemy/enemy_spawner.h"
#include "core/remote_manager.h"
#include "economy/unlockable_so.h"
#include "progression/base_progression.h"
#include "session/authored_tree.h"

namespace garrison::session {
namespace {

using Found = std::vector<std::pair<const AuthoredEntity*, const AuthoredComponent*>>;

// Tuned's macro expands this call for each value in the list whatever its type, so text defaults
// need an overload of their own just to compile.
double AsNumber(double value) {
  return value;
}
double AsNumber(const char*) {
  return 0.0;
}  // a list's fetch default is its text

// A tuned value as a start without any remote value leaves it: its fetch default.
double Tuned(std::string_view key) {
#define GARRISON_FETCH_DEFAULT(Type, Name, initial, remote_key, fetch_default) \
  if (key == remote_key) return AsNumber(fetch_default);
  // Expands to one if per tuned value. A key that matches none falls through to 0, so a misspelt
  // key does not show up as an error here; it turns a price or a yield into zero.
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_FETCH_DEFAULT)
#undef GARRISON_FETCH_DEFAULT
  return 0.0;
}

// What the tuned values make of a base's money and prices.
struct Tuning {
  // The casts drop any fraction, so a default of 2.5 would count as 2. The multipliers below stay
  // fractional until a price is worked out.
  long banknotes_per_enemy = static_cast<long>(Tuned("ENEMY_BANKNOTE_DROP_COUNT"));
  long banknote_value = static_cast<long>(Tuned("BANKNOTE_VALUE"));
  double money_cost_multiplier = Tuned("UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER");
  double gem_cost_multiplier = Tuned("UNLOCKABLE_AREA_GEM_COST_MULTIPLIER");
};

// A missing field and one of the wrong type both give the fallback, without a report.
double NumberField(const AuthoredComponent& component, std::string_view name, double fallback) {
  const JsonValue* value = component.Field(name);
  return value && value->IsNumber() ? value->AsNumber() : fallback;
}

std::string TextField(const AuthoredComponent& component, std::string_view name, std::string fallback = {}) {
  const JsonValue* value = component.Field(name);
  return value && value->IsString() ? value->AsString() : fallback;
}

// Missing, not an array and empty all give 0, so callers can treat them as the same problem.
std::size_t ListSize(const AuthoredComponent& component, std::string_view name) {
  const JsonValue* value = component.Field(name);
  return value && value->IsArray() ? value->Items().size() : 0;
}

// What one base's waves pay over the time budget, with the figures it comes from.
struct WaveYield {
  long enemies = 0;
  long money = 0;
};

WaveYield YieldOf(const AuthoredComponent& spawner) {
  // A default-constructed spawner supplies the numbers that the authored component leaves out, so
  // the estimate follows the component's own defaults.
  const ai::EnemySpawner defaults;
  const double cycle =
      NumberField(spawner, "TotalSpawnDurationOnAction", defaults.TotalSpawnDurationOnAction) +
      NumberField(spawner, "TotalSpawnDurationOnRest", defaults.TotalSpawnDurationOnRest);
  const double per_cycle = NumberField(spawner, "TotalSpawnCountOnAction", defaults.TotalSpawnCountOnAction) +
                           NumberField(spawner, "TotalSpawnCountOnRest", defaults.TotalSpawnCountOnRest);
  // Phases of no length spawn one enemy a frame: the alive cap, not the schedule, limits them.
  const double frames = WIN_TIME_BUDGET_SECONDS * 60.0;
  // Part cycles count in proportion and the total is rounded down. With a 900 s budget, a 40 s
  // cycle and 10 enemies per cycle, 22.5 cycles give 225 enemies. A cycle of zero length skips the
  // division and takes 900 × 60 = 54000.
  const double enemies = cycle > 0.0 ? std::floor(WIN_TIME_BUDGET_SECONDS / cycle * per_cycle) : frames;
  const Tuning tuned;
  WaveYield yield;
  yield.enemies = static_cast<long>(enemies);
  yield.money = yield.enemies * tuned.banknotes_per_enemy * tuned.banknote_value;
  return yield;
}

// Examines one base. It keeps references to the scene, tree and content, so it must not outlive
// them; CheckWorld uses it as a temporary. The record map starts empty for each base, so shared
// records are looked for within one base.
class BaseCheck {
 public:
  BaseCheck(const content::SceneData& scene, const std::vector<AuthoredEntity>& tops,
            const AuthoredEntity& base, int level, const content::GameContent& content,
            content::ContentErrors& errors)
      : scene_(scene), tops_(tops), base_(base), level_(level), content_(content), errors_(errors) {}

  // A failed check does not stop the later ones. Without a spawner the yield is zero, so areas
  // with a total money price above zero are reported as well.
  void Run(const std::map<int, int>& bosses_by_level) {
    if (!bosses_by_level.contains(level_))
      Fail("", "BossHealth",
           "no boss guards it (a BossHealth with BaseLevel " + std::to_string(level_) +
               "): it can never be won");
    Found spawners;
    base_.Collect("EnemySpawner", spawners);
    if (spawners.empty()) {
      Fail("", "EnemySpawner", "it has no enemy spawner: no waves come, and no money with them");
    } else {
      // The first spawner found stands for the base, here and in the yield below.
      CheckSpawner(*spawners.front().first, *spawners.front().second);
    }
    CheckAreas(spawners.empty() ? WaveYield{} : YieldOf(*spawners.front().second));
    // The defence work adds here, per base, that every turret's enemy point is reachable on the
    // navigation mesh from every spawn point.
  }

 private:
  // An empty entity path means that the problem belongs to the base itself, whose path is then
  // reported.
  void Fail(const std::string& entity, const std::string& component, const std::string& message) {
    errors_.Add({scene_.file, scene_.name, "",
                 "base " + std::to_string(level_) + " cannot be won: " + message, "scene",
                 entity.empty() ? base_.path : entity, component});
  }

  void CheckSpawner(const AuthoredEntity& entity, const AuthoredComponent& spawner) {
    if (ListSize(spawner, "EnemyTemplates") == 0)
      Fail(entity.path, "EnemySpawner", "its enemy spawner has no enemy template to spawn");
    if (ListSize(spawner, "SpawnPoints") == 0)
      Fail(entity.path, "EnemySpawner", "its enemy spawner has no spawn point");
  }

  // Borrows its pointers from the expanded tree and the loaded assets and owns none of them.
  struct Area {
    const AuthoredEntity* entity = nullptr;
    const AuthoredComponent* component = nullptr;
    const economy::UnlockableSo* record = nullptr;
    bool gems = false;
  };

  void CheckAreas(const WaveYield& yield) {
    Found found;
    base_.Collect("UnlockArea", found);
    const Tuning tuned;
    long money_total = 0;
    for (const auto& [entity, component] : found) {
      Area area{entity, component,
                content_.Assets().Find<economy::UnlockableSo>(TextField(*component, "Data"))};
      // The steps below dereference the record, so this test has to come first.
      if (area.record == nullptr) continue;  // the loader has reported it
      // A record without a resource type counts as priced in money.
      area.gems = area.record->ResourceType != nullptr &&
                  area.record->ResourceType->AssetId() == TextField(*component, "GemResource");
      CheckSharedRecord(area);
      CheckGuardsSomething(area);
      // This comes after the two checks above so that they also cover areas that are not paid for.
      // An area that names no pay type is taken as PayCost.
      const std::string pay_type = TextField(*component, "PayType", "PayCost");
      if (pay_type != "PayCost") continue;  // a video opens it, whatever the player holds
      if (area.gems) {
        CheckGemsOffTheWay(area, tuned);
      } else {
        // Each price is cut to a whole number before it is added: 150 × 1.25 = 187.5 counts as
        // 187.
        money_total += static_cast<long>(area.record->UnlockCost * tuned.money_cost_multiplier);
      }
    }
    // A total equal to the yield still passes.
    if (money_total > yield.money) {
      Fail("", "UnlockArea",
           "its areas cost " + std::to_string(money_total) + " money in all, but its waves yield about " +
               std::to_string(yield.money) + " in " +
               std::to_string(static_cast<int>(WIN_TIME_BUDGET_SECONDS / 60)) + " game minutes (" +
               std::to_string(yield.enemies) + " enemies × " + std::to_string(tuned.banknotes_per_enemy) +
               " banknotes × " + std::to_string(tuned.banknote_value) + ")");
    }
  }

  void CheckSharedRecord(const Area& area) {
    // try_emplace leaves an existing entry alone, so it->second stays the path of the first area
    // with this record, and a third area is reported against that first one too.
    auto [it, added] = records_.try_emplace(area.record, area.entity->path);
    if (!added) {
      Fail(area.entity->path, "UnlockArea",
           "the area shares its unlock record \"" + area.record->AssetId() + "\" (save key " +
               area.record->SaveKey + ") with \"" + it->second + "\": buying one would buy both");
    }
  }

  // The entities an area shows once unlocked, found by their paths.
  std::vector<const AuthoredEntity*> Guarded(const Area& area) const {
    std::vector<const AuthoredEntity*> guarded;
    std::string root;
    // Field also receives root, which is combined with each listed path. The lookup starts from
    // the tops of the whole scene, so a path may lead outside this base.
    const JsonValue* list = area.component->Field("UnlockedStateObjects", &root);
    if (list == nullptr || !list->IsArray()) return guarded;
    for (const JsonValue& item : list->Items()) {
      if (!item.IsString()) continue;
      // Paths that lead to no entity are left out without a report; if none is found,
      // CheckGuardsSomething fails the area.
      if (const AuthoredEntity* entity = FindAuthored(tops_, FullPath(root, item.AsString())))
        guarded.push_back(entity);
    }
    return guarded;
  }

  // One shown entity that holds a component is enough. An empty or missing list goes straight to
  // the failure.
  void CheckGuardsSomething(const Area& area) {
    for (const AuthoredEntity* entity : Guarded(area)) {
      if (entity->HoldsAnyComponent()) return;
    }
    Fail(area.entity->path, "UnlockArea",
         "the area (record \"" + area.record->AssetId() +
             "\") unlocks nothing: what it shows holds no component");
  }

  // The base yields no gems, so a gem price is fine only on an area nothing else waits behind.
  void CheckGemsOffTheWay(const Area& area, const Tuning& tuned) {
    const long price = static_cast<long>(area.record->UnlockCost * tuned.gem_cost_multiplier);
    // A price that the multiplier brings below one gem is cut to 0 and blocks nobody: 3 × 0.25 =
    // 0.75 becomes 0.
    if (price <= 0) return;
    for (const AuthoredEntity* entity : Guarded(area)) {
      Found behind;
      entity->Collect("UnlockArea", behind);
      if (behind.empty()) continue;
      Fail(area.entity->path, "UnlockArea",
           "a dead end: the area costs " + std::to_string(price) +
               " gems, which the base does not yield, and \"" + behind.front().first->path +
               "\" waits behind it");
      // One report per area is enough, even if several shown entities have areas behind them.
      return;
    }
  }

  const content::SceneData& scene_;
  const std::vector<AuthoredEntity>& tops_;
  const AuthoredEntity& base_;
  const int level_;
  const content::GameContent& content_;
  content::ContentErrors& errors_;
  // Maps each unlock record to the path of the first area seen using it.
  std::map<const economy::UnlockableSo*, std::string> records_;
};

void CheckWorld(const content::SceneData& scene, const content::GameContent& content,
                content::ContentErrors& errors) {
  // The entries in bases and bosses point into this tree, so it has to stay alive and unchanged
  // until the last check is done.
  const std::vector<AuthoredEntity> tops = ExpandScene(scene, content);
  Found bases;
  Found bosses;
  // Bosses are gathered from the whole scene before any base is checked, because they are matched
  // by level and not by their place under a base.
  for (const AuthoredEntity& top : tops) {
    top.Collect("BaseLevelProvider", bases);
    top.Collect("BossHealth", bosses);
  }
  std::map<int, int> bosses_by_level;
  // A boss without a BaseLevel counts as level 1, the same fallback the bases get below, so the
  // two still match. The check asks whether a level is present, not how many bosses it has.
  for (const auto& [entity, boss] : bosses)
    ++bosses_by_level[static_cast<int>(NumberField(*boss, "BaseLevel", 1))];
  for (const auto& [entity, provider] : bases) {
    const int level = static_cast<int>(NumberField(*provider, "BaseLevel", 1));
    BaseCheck(scene, tops, *entity, level, content, errors).Run(bosses_by_level);
  }
}

}  // namespace

void CheckWinnability(const content::GameContent& content, content::ContentErrors& errors) {
  for (const content::SceneData& scene : content.Scenes()) {
    // Scenes with a lower index are not worlds and are skipped.
    if (scene.index >= progression::FIRST_WORLD_SCENE_INDEX) CheckWorld(scene, content, errors);
  }
}

}  // namespace garrison::session
