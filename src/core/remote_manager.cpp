#include "core/remote_manager.h"

#include "core/deferred_destroy.h"
#include "platform/dev_log.h"
#include "platform/entity.h"
#include "platform/remote_config.h"
#include "platform/sequence.h"
#include "platform/strict_number.h"

namespace garrison::core {
namespace {

constexpr const char* DEFAULT_POWER_UP_ORDER = "1,2,3,4";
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
    const std::string_view piece = text.substr(0, comma);
    const std::optional<int> value = ParseStrictInt(piece);
    if (!value) {
      if (bad_piece) *bad_piece = piece;
      return std::nullopt;
    }
    values.push_back(*value);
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
  return *ParseIntList(default_text);
}

void RemoteManager::OnCreated() {
  if (!instance_) {
    instance_ = Handle<RemoteManager>(this);
    GetEngine().MarkSurvivesLoad(GetEntity());
  } else if (instance_.Get() != this) {
    // The duplicate of a reloaded scene still fetches below: the fresh values take effect.
    DestroyEntityAtEndOfFrame(*this);
  }
  GetValues();
  ApplyEnemyData();
  if (DamageMultiplyCheat) {
    // A scene starts with the cheat off. On a reload the surviving manager hears this write too,
    // and its "off means 1" would throw away the multiplier fetched a moment ago.
    const float fetched_damage_multiplier = tuned_.PlayerDamageMultiplier;
    DamageMultiplyCheat->SetValue(false);
    tuned_.PlayerDamageMultiplier = fetched_damage_multiplier;
    DamageMultiplyCheat->OnValueChanged.Subscribe(this, &RemoteManager::OnDamageCheatChanged);
  }
}

void RemoteManager::OnDestroyed() {
  if (DamageMultiplyCheat)
    DamageMultiplyCheat->OnValueChanged.Unsubscribe(this, &RemoteManager::OnDamageCheatChanged);
}

void RemoteManager::OnDamageCheatChanged() {
  tuned_.PlayerDamageMultiplier = DamageMultiplyCheat->Value() ? CHEAT_DAMAGE_MULTIPLIER : 1.0f;
}

void RemoteManager::GetValues() {
  Engine& e = GetEngine();
  RemoteTunedValues& t = tuned_;
  t.InterstitialCooldown = GetFloatWithKey(e, KEY_INTERSTITIAL_COOLDOWN_ANDROID, 150.0f);
  t.FirstInterstitialTime = GetFloatWithKey(e, KEY_FIRST_INTERSTITIAL_TIME_ANDROID, 150.0f);
  t.TurretFireRate = GetFloatWithKey(e, KEY_TURRET_FIRE_RATE, 0.15f);
  t.PlayerMovementSpeedMultiplier = GetFloatWithKey(e, KEY_PLAYER_MOVEMENT_SPEED_MULTIPLIER, 1.0f);
  t.PlayerDamageMultiplier = GetFloatWithKey(e, KEY_PLAYER_DAMAGE_MULTIPLIER, 1.0f);
  t.PlayerHealthMultiplier = GetFloatWithKey(e, KEY_PLAYER_HEALTH_MULTIPLIER, 1.0f);
  t.WorkerMovementSpeedMultiplier = GetFloatWithKey(e, KEY_WORKER_MOVEMENT_SPEED_MULTIPLIER, 1.0f);
  t.UnlockableAreaMoneyCostMultiplier = GetFloatWithKey(e, KEY_UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER, 1.0f);
  t.UnlockableAreaGemCostMultiplier = GetFloatWithKey(e, KEY_UNLOCKABLE_AREA_GEM_COST_MULTIPLIER, 2.0f);
  t.OnUnlockShowRewardForWorker = GetBoolWithKey(e, KEY_ON_UNLOCK_SHOW_REWARD_FOR_WORKER, true);
  t.IsHapticsActive = GetBoolWithKey(e, KEY_IS_HAPTICS_ACTIVE, true);
  t.PlayerUpgradeMultiplier = GetFloatWithKey(e, KEY_PLAYER_UPGRADE_COST_MULTIPLIER, 1.0f);
  t.WorkerUpgradeMultiplier = GetFloatWithKey(e, KEY_WORKER_UPGRADE_COST_MULTIPLIER, 1.0f);
  t.WeaponUpgradeMultiplier = GetFloatWithKey(e, KEY_WEAPON_UPGRADE_COST_MULTIPLIER, 1.0f);
  t.BanknoteValue = GetIntWithKey(e, KEY_BANKNOTE_VALUE, 5);
  t.RewardedAreaActivationTime = GetFloatWithKey(e, KEY_REWARDED_AREA_ACTIVATION_TIME, 1.75f);
  t.EnemyHealthMultiplier = GetFloatWithKey(e, KEY_ENEMY_HEALTH_MULTIPLIER, 1.0f);
  t.EnemyDamageMultiplier = GetFloatWithKey(e, KEY_ENEMY_DAMAGE_MULTIPLIER, 1.0f);
  t.IsBase1ThirdWorkerOn = GetBoolWithKey(e, KEY_IS_BASE_1_THIRD_WORKER_ON, false);
  t.IsBase2ThirdWorkerOn = GetBoolWithKey(e, KEY_IS_BASE_2_THIRD_WORKER_ON, true);
  t.IsBase3ThirdWorkerOn = GetBoolWithKey(e, KEY_IS_BASE_3_THIRD_WORKER_ON, true);
  t.EnemyBanknoteDropCount = GetIntWithKey(e, KEY_ENEMY_BANKNOTE_DROP_COUNT, 3);
  t.BossHealthMultiplier = GetFloatWithKey(e, KEY_BOSS_HEALTH_MULTIPLIER, 1.0f);
  t.ProbabilityOfEnemyWalkingToUnlockedTurret =
      GetIntWithKey(e, KEY_PROBABILITY_OF_ENEMY_WALKING_TO_UNLOCKED_TURRET, 75);
  t.BossAreaRewardedCount = GetIntWithKey(e, KEY_BOSS_AREA_REWARDED_COUNT, 1);
  t.IsSoundsActive = GetBoolWithKey(e, KEY_IS_SOUNDS_ACTIVE, true);
  t.IsPowerUpsActive = GetBoolWithKey(e, KEY_IS_POWER_UP_ACTIVE, true);
  t.PowerUpOrderList = FetchIntList(KEY_POWER_UP_ORDER, DEFAULT_POWER_UP_ORDER);
  t.PowerUpInterval = GetFloatWithKey(e, KEY_POWER_UP_INTERVAL, 120.0f);
  t.SpawnSoldiersPowerUpSoldierSpawnCount =
      GetIntWithKey(e, KEY_SOLDIER_SPAWN_POWER_UP_SOLDIER_SPAWN_COUNT, 5);
  t.IsMoneyWorkerActive = GetBoolWithKey(e, KEY_IS_MONEY_WORKER_ACTIVE, true);
}

void RemoteManager::ApplyEnemyData() {
  std::vector<int> basic_damage = FetchIntList(KEY_BASIC_ENEMY_DAMAGE, DEFAULT_BASIC_ENEMY_DAMAGE);
  std::vector<int> basic_health = FetchIntList(KEY_BASIC_ENEMY_HEALTH, DEFAULT_BASIC_ENEMY_HEALTH);
  std::vector<int> tiny_damage = FetchIntList(KEY_TINY_ENEMY_DAMAGE, DEFAULT_TINY_ENEMY_DAMAGE);
  std::vector<int> tiny_health = FetchIntList(KEY_TINY_ENEMY_HEALTH, DEFAULT_TINY_ENEMY_HEALTH);
  std::vector<int> troll_damage = FetchIntList(KEY_TROLL_ENEMY_DAMAGE, DEFAULT_TROLL_ENEMY_DAMAGE);
  std::vector<int> troll_health = FetchIntList(KEY_TROLL_ENEMY_HEALTH, DEFAULT_TROLL_ENEMY_HEALTH);
  const auto store = [](EnemyStatLists* data, std::vector<int> damages, std::vector<int> healths) {
    if (!data) return;
    data->AttackDamages = std::move(damages);
    data->Healths = std::move(healths);
  };
  store(BasicEnemyData, std::move(basic_damage), std::move(basic_health));
  store(TinyEnemyData, std::move(tiny_damage), std::move(tiny_health));
  store(TrollEnemyData, std::move(troll_damage), std::move(troll_health));
}

}  // namespace garrison::core
