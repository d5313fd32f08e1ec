/*
 * Copies the remote configuration into static tuned values and into the enemy stat lists. Creation
 * runs GetValues, then ApplyEnemyData, then hooks up the damage cheat, whose later changes
 * overwrite the player damage multiplier. The tuned values are shared by all instances, so a
 * duplicate manager refreshes them before it goes. List texts pass through ParseIntList, and a bad
 * list is replaced whole by its default, never patched entry by entry.
 */
#include "core/remote_manager.h"

#include "core/deferred_destroy.h"
#include "platform/dev_log.h"
#include "platform/entity.h"
#include "platform/remote_config.h"
#include "platform/sequence.h"
#include "platform/strict_number.h"

namespace garrison::core {
namespace {

// These texts must parse, and must themselves meet the minimums passed in ApplyEnemyData, because
// the fallback paths check neither.
constexpr const char* DEFAULT_BASIC_ENEMY_DAMAGE = "10,10";
constexpr const char* DEFAULT_BASIC_ENEMY_HEALTH = "100,100";
constexpr const char* DEFAULT_TINY_ENEMY_DAMAGE = "5,5";
constexpr const char* DEFAULT_TINY_ENEMY_HEALTH = "50,50";
constexpr const char* DEFAULT_TROLL_ENEMY_DAMAGE = "25,25";
constexpr const char* DEFAULT_TROLL_ENEMY_HEALTH = "200,200";

}  // namespace

float RemoteManager::GetFloatWithKey(Engine& engine, const std::string& key, float default_value) {
  return engine.Get<RemoteConfig>().GetFloat(key, default_value);
}

int RemoteManager::GetIntWithKey(Engine& engine, const std::string& key, int default_value) {
  return engine.Get<RemoteConfig>().GetInt(key, default_value);
}

bool RemoteManager::GetBoolWithKey(Engine& engine, const std::string& key, bool default_value) {
  return engine.Get<RemoteConfig>().GetBool(key, default_value);
}

std::optional<std::vector<int>> RemoteManager::ParseIntList(std::string_view text, std::string* bad_piece) {
  std::vector<int> values;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma left, the count is npos and the piece is the whole remainder, so the last
    // entry gets the same strict check.
    const std::string_view piece = text.substr(0, comma);
    const std::optional<int> value = ParseStrictInt(piece);
    if (!value) {
      if (bad_piece) *bad_piece = piece;
      return std::nullopt;
    }
    values.push_back(*value);
    // Tested only after the piece is stored: "10,10" returns on its second pass, while "5," goes
    // round again with an empty piece and is rejected.
    if (comma == std::string_view::npos) return values;
    text.remove_prefix(comma + 1);
  }
}

std::vector<int> RemoteManager::FetchIntList(const char* key, const char* default_text) {
  const std::string text = GetEngine().Get<RemoteConfig>().GetString(key, default_text);
  std::string bad_piece;
  if (auto parsed = ParseIntList(text, &bad_piece)) return *std::move(parsed);
  DevLog::Warning(std::string("Remote list ") + key + " = \"" + text + "\": piece \"" + bad_piece +
                  "\" is not a decimal integer; using the default list \"" + default_text + "\"");
  // Dereferenced unchecked, so every default text handed in must be a valid list.
  return *ParseIntList(default_text);
}

std::vector<int> RemoteManager::FetchEnemyList(const char* key, const char* default_text, int minimum) {
  std::vector<int> values = FetchIntList(key, default_text);
  // One low entry discards the whole list: with a minimum of 1, "300,0" yields the default
  // "100,100", not a mix of the two.
  for (int value : values) {
    if (value >= minimum) continue;
    DevLog::Warning(std::string("Remote list ") + key + ": entry " + std::to_string(value) + " is below " +
                    std::to_string(minimum) + "; using the default list \"" + default_text + "\"");
    return *ParseIntList(default_text);
  }
  return values;
}

void RemoteManager::OnCreated() {
  if (!instance_) {
    instance_ = Handle<RemoteManager>(this);
    GetEngine().MarkSurvivesLoad(GetEntity());
  } else if (instance_.Get() != this) {
    // The duplicate of a reloaded scene still fetches below: the fresh values take effect.
    DestroyEntityAtEndOfFrame(*this);
  }
  // Must precede the cheat block below, which saves the multiplier fetched here.
  GetValues();
  ApplyEnemyData();
  if (DamageMultiplyCheat) {
    // A scene starts with the cheat off. On a reload the surviving manager hears this write too,
    // and its "off means 1" would throw away the multiplier fetched a moment ago.
    const float fetched_damage_multiplier = tuned_.PlayerDamageMultiplier;
    DamageMultiplyCheat->SetValue(false);
    // With 1.5 fetched, the write above makes a surviving manager store 1, and this puts 1.5 back.
    tuned_.PlayerDamageMultiplier = fetched_damage_multiplier;
    // Subscribed only after the reset, so this instance does not react to its own write.
    DamageMultiplyCheat->OnValueChanged.Subscribe(this, &RemoteManager::OnDamageCheatChanged);
  }
}

// A duplicate subscribes too, so each instance removes its own subscription from the shared
// switch.
void RemoteManager::OnDestroyed() {
  if (DamageMultiplyCheat)
    DamageMultiplyCheat->OnValueChanged.Unsubscribe(this, &RemoteManager::OnDamageCheatChanged);
}

// Off stores 1 rather than the fetched value: from 1.5, switching on gives 1000 and switching off
// gives 1.
void RemoteManager::OnDamageCheatChanged() {
  tuned_.PlayerDamageMultiplier = DamageMultiplyCheat->Value() ? CHEAT_DAMAGE_MULTIPLIER : 1.0f;
}

template <class T>
T RemoteManager::FetchTuned(const char* key, TunedFetchDefault<T> fetch_default) {
  Engine& engine = GetEngine();
  // The branch is picked at compile time, since the default's type changes with T: the value
  // itself for scalars, text for lists.
  if constexpr (std::is_same_v<T, float>) {
    return GetFloatWithKey(engine, key, fetch_default);
  } else if constexpr (std::is_same_v<T, int>) {
    return GetIntWithKey(engine, key, fetch_default);
  } else if constexpr (std::is_same_v<T, bool>) {
    return GetBoolWithKey(engine, key, fetch_default);
  } else {
    static_assert(std::is_same_v<T, std::vector<int>>, "a tuned value is a float, int, bool or int list");
    return FetchIntList(key, fetch_default);
  }
}

void RemoteManager::GetValues() {
  // The default must already have the value's type: a float written as 1 would otherwise be
  // fetched as an int, and a fractional default for an int silently cut.
#define GARRISON_FETCH_TUNED(Type, Name, initial, key, fetch_default)                           \
  static_assert(std::is_same_v<std::decay_t<decltype(fetch_default)>, TunedFetchDefault<Type>>, \
                #Name "'s fetch default does not have its type");                               \
  tuned_.Name = FetchTuned<Type>(key, fetch_default);
  // Expands to one checked assignment per table row, such as BanknoteValue from "BANKNOTE_VALUE"
  // with default 5. A fetch overwrites whatever the setters stored before.
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_FETCH_TUNED)
#undef GARRISON_FETCH_TUNED
}

void RemoteManager::ApplyEnemyData() {
  // An enemy born with no health is dead and unkillable and holds a place under the alive cap for
  // ever; a negative strike would heal. Such lists fall back to the defaults like malformed ones.
  std::vector<int> basic_damage = FetchEnemyList(KEY_BASIC_ENEMY_DAMAGE, DEFAULT_BASIC_ENEMY_DAMAGE, 0);
  std::vector<int> basic_health = FetchEnemyList(KEY_BASIC_ENEMY_HEALTH, DEFAULT_BASIC_ENEMY_HEALTH, 1);
  std::vector<int> tiny_damage = FetchEnemyList(KEY_TINY_ENEMY_DAMAGE, DEFAULT_TINY_ENEMY_DAMAGE, 0);
  std::vector<int> tiny_health = FetchEnemyList(KEY_TINY_ENEMY_HEALTH, DEFAULT_TINY_ENEMY_HEALTH, 1);
  std::vector<int> troll_damage = FetchEnemyList(KEY_TROLL_ENEMY_DAMAGE, DEFAULT_TROLL_ENEMY_DAMAGE, 0);
  std::vector<int> troll_health = FetchEnemyList(KEY_TROLL_ENEMY_HEALTH, DEFAULT_TROLL_ENEMY_HEALTH, 1);
  const auto store = [](EnemyStatLists* data, std::vector<int> damages, std::vector<int> healths) {
    // An unassigned asset is skipped, though its lists have already been fetched and checked.
    if (!data) return;
    data->AttackDamages = std::move(damages);
    data->Healths = std::move(healths);
  };
  store(BasicEnemyData, std::move(basic_damage), std::move(basic_health));
  store(TinyEnemyData, std::move(tiny_damage), std::move(tiny_health));
  store(TrollEnemyData, std::move(troll_damage), std::move(troll_health));
}

}  // namespace garrison::core
