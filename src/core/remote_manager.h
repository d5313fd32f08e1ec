#pragma once
// The tuned values of the remote configuration: economy, difficulty, ad timing and feature
// switches. Each value lives in a static field that any component reads directly (never
// subscribing). Every field starts at its built-in initial value; each creation of a
// RemoteManager (at the start of every scene that has one, duplicates included) fetches all of them
// again with the fetch's own default for a missing key, which may differ from the initial value.
// It also replaces the three enemy kinds' per-level health and damage lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/describe.h"
#include "core/enemy_stat_lists.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace garrison::core {

// The tuned values, at their built-in initial values.
struct RemoteTunedValues {
  float InterstitialCooldown = 180.0f;
  float FirstInterstitialTime = 300.0f;
  float TurretFireRate = 0.15f;
  float PlayerMovementSpeedMultiplier = 1.0f;
  float PlayerDamageMultiplier = 1.0f;
  float PlayerHealthMultiplier = 1.0f;
  float WorkerMovementSpeedMultiplier = 1.0f;
  float UnlockableAreaMoneyCostMultiplier = 1.0f;
  float UnlockableAreaGemCostMultiplier = 1.0f;
  bool OnUnlockShowRewardForWorker = true;
  bool IsHapticsActive = true;
  float PlayerUpgradeMultiplier = 1.0f;
  float WorkerUpgradeMultiplier = 1.0f;
  float WeaponUpgradeMultiplier = 1.0f;
  int BanknoteValue = 5;
  float RewardedAreaActivationTime = 1.75f;
  float EnemyHealthMultiplier = 1.0f;
  float EnemyDamageMultiplier = 1.0f;
  bool IsBase1ThirdWorkerOn = true;
  bool IsBase2ThirdWorkerOn = true;
  bool IsBase3ThirdWorkerOn = true;
  int EnemyBanknoteDropCount = 3;
  float BossHealthMultiplier = 1.0f;
  int ProbabilityOfEnemyWalkingToUnlockedTurret = 75;
  int BossAreaRewardedCount = 1;
  bool IsSoundsActive = true;
  bool IsPowerUpsActive = true;
  std::vector<int> PowerUpOrderList;
  float PowerUpInterval = 120.0f;
  int SpawnSoldiersPowerUpSoldierSpawnCount = 5;
  bool IsMoneyWorkerActive = true;
};

class RemoteManager : public Component {
 public:
  // Keys -------------------------------------------------------------------------------------
  // Fetched by GetValues, in fetch order.
  static constexpr const char* KEY_INTERSTITIAL_COOLDOWN_ANDROID = "INTERSTITIAL_COOLDOWN_ANDROID";
  static constexpr const char* KEY_FIRST_INTERSTITIAL_TIME_ANDROID = "FIRST_INTERSTITIAL_TIME_ANDROID";
  static constexpr const char* KEY_TURRET_FIRE_RATE = "TURRET_FIRE_RATE";
  static constexpr const char* KEY_PLAYER_MOVEMENT_SPEED_MULTIPLIER = "PLAYER_MOVEMENT_SPEED_MULTIPLIER";
  static constexpr const char* KEY_PLAYER_DAMAGE_MULTIPLIER = "PLAYER_DAMAGE_MULTIPLIER";
  static constexpr const char* KEY_PLAYER_HEALTH_MULTIPLIER = "PLAYER_HEALTH_MULTIPLIER";
  static constexpr const char* KEY_WORKER_MOVEMENT_SPEED_MULTIPLIER = "WORKER_MOVEMENT_SPEED_MULTIPLIER";
  static constexpr const char* KEY_UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER =
      "UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER";
  static constexpr const char* KEY_UNLOCKABLE_AREA_GEM_COST_MULTIPLIER =
      "UNLOCKABLE_AREA_GEM_COST_MULTIPLIER";
  static constexpr const char* KEY_ON_UNLOCK_SHOW_REWARD_FOR_WORKER = "ON_UNLOCK_SHOW_REWARD_FOR_WORKER";
  static constexpr const char* KEY_IS_HAPTICS_ACTIVE = "IS_HAPTICS_ACTIVE";
  static constexpr const char* KEY_PLAYER_UPGRADE_COST_MULTIPLIER = "PLAYER_UPGRADE_COST_MULTIPLIER";
  static constexpr const char* KEY_WORKER_UPGRADE_COST_MULTIPLIER = "WORKER_UPGRADE_COST_MULTIPLIER";
  static constexpr const char* KEY_WEAPON_UPGRADE_COST_MULTIPLIER = "WEAPON_UPGRADE_COST_MULTIPLIER";
  static constexpr const char* KEY_BANKNOTE_VALUE = "BANKNOTE_VALUE";
  static constexpr const char* KEY_REWARDED_AREA_ACTIVATION_TIME = "REWARDED_AREA_ACTIVATION_TIME";
  static constexpr const char* KEY_ENEMY_HEALTH_MULTIPLIER = "ENEMY_HEALTH_MULTIPLIER";
  static constexpr const char* KEY_ENEMY_DAMAGE_MULTIPLIER = "ENEMY_DAMAGE_MULTIPLIER";
  static constexpr const char* KEY_IS_BASE_1_THIRD_WORKER_ON = "IS_BASE_1_THIRD_WORKER_ON";
  static constexpr const char* KEY_IS_BASE_2_THIRD_WORKER_ON = "IS_BASE_2_THIRD_WORKER_ON";
  static constexpr const char* KEY_IS_BASE_3_THIRD_WORKER_ON = "IS_BASE_3_THIRD_WORKER_ON";
  static constexpr const char* KEY_ENEMY_BANKNOTE_DROP_COUNT = "ENEMY_BANKNOTE_DROP_COUNT";
  static constexpr const char* KEY_BOSS_HEALTH_MULTIPLIER = "BOSS_HEALTH_MULTIPLIER";
  static constexpr const char* KEY_PROBABILITY_OF_ENEMY_WALKING_TO_UNLOCKED_TURRET =
      "PROBABILITY_OF_ENEMY_WALKING_TO_UNLOCKED_TURRET";
  static constexpr const char* KEY_BOSS_AREA_REWARDED_COUNT = "BOSS_AREA_REWARDED_COUNT";
  static constexpr const char* KEY_IS_SOUNDS_ACTIVE = "IS_SOUNDS_ACTIVE";
  static constexpr const char* KEY_IS_POWER_UP_ACTIVE = "IS_POWER_UP_ACTIVE";
  static constexpr const char* KEY_POWER_UP_ORDER = "POWER_UP_ORDER";
  static constexpr const char* KEY_POWER_UP_INTERVAL = "POWER_UP_INTERVAL";
  static constexpr const char* KEY_SOLDIER_SPAWN_POWER_UP_SOLDIER_SPAWN_COUNT =
      "POWER_UP_SOLDIER_SPAWN_COUNT";
  static constexpr const char* KEY_IS_MONEY_WORKER_ACTIVE = "IS_MONEY_WORKER_ACTIVE";
  // Fetched by ApplyEnemyData.
  static constexpr const char* KEY_BASIC_ENEMY_DAMAGE = "BASIC_ENEMY_DAMAGE";
  static constexpr const char* KEY_BASIC_ENEMY_HEALTH = "BASIC_ENEMY_HEALTH";
  static constexpr const char* KEY_TINY_ENEMY_DAMAGE = "TINY_ENEMY_DAMAGE";
  static constexpr const char* KEY_TINY_ENEMY_HEALTH = "TINY_ENEMY_HEALTH";
  static constexpr const char* KEY_TROLL_ENEMY_DAMAGE = "TROLL_ENEMY_DAMAGE";
  static constexpr const char* KEY_TROLL_ENEMY_HEALTH = "TROLL_ENEMY_HEALTH";
  // Not fetched: the platform-neutral ad keys, and power-up keys that the power-up assets carry as
  // authored text.
  static constexpr const char* KEY_INTERSTITIAL_COOLDOWN = "INTERSTITIAL_COOLDOWN";
  static constexpr const char* KEY_FIRST_INTERSTITIAL_TIME = "FIRST_INTERSTITIAL_TIME";
  static constexpr const char* KEY_PLAYER_IMMORTAL_POWER_UP_DURATION = "POWER_UP_DURATION_IMMORTAL";
  static constexpr const char* KEY_MONEY_MAGNET_POWER_UP_DURATION = "POWER_UP_DURATION_MONEY_MAGNET";
  static constexpr const char* KEY_FREEZE_ALL_ENEMIS_POWER_UP_DURATION = "POWER_UP_DURATION_FREEZE_ENEMIES";

  // The damage cheat's multiplier while it is on.
  static constexpr float CHEAT_DAMAGE_MULTIPLIER = 1000.0f;

  // Configuration -------------------------------------------------------------------------------
  EnemyStatLists* BasicEnemyData = nullptr;
  EnemyStatLists* TinyEnemyData = nullptr;
  EnemyStatLists* TrollEnemyData = nullptr;
  BoolRef* DamageMultiplyCheat = nullptr;  // the cheat panel's damage switch

  void Describe(FieldVisitor& v) override {
    v.Field("BasicEnemyData", BasicEnemyData);
    v.Field("TinyEnemyData", TinyEnemyData);
    v.Field("TrollEnemyData", TrollEnemyData);
    v.Field("DamageMultiplyCheat", DamageMultiplyCheat);
  }

  // The surviving instance, or nullptr.
  static RemoteManager* Instance() { return instance_.Get(); }

  // Tuned values: one static getter and setter per value -------------------------------------
#define GARRISON_TUNED_VALUE(Type, Name) \
  static Type Name() {                   \
    return tuned_.Name;                  \
  }                                      \
  static void Set##Name(Type value) {    \
    tuned_.Name = value;                 \
  }
  GARRISON_TUNED_VALUE(float, InterstitialCooldown)
  GARRISON_TUNED_VALUE(float, FirstInterstitialTime)
  GARRISON_TUNED_VALUE(float, TurretFireRate)
  GARRISON_TUNED_VALUE(float, PlayerMovementSpeedMultiplier)
  GARRISON_TUNED_VALUE(float, PlayerDamageMultiplier)
  GARRISON_TUNED_VALUE(float, PlayerHealthMultiplier)
  GARRISON_TUNED_VALUE(float, WorkerMovementSpeedMultiplier)
  GARRISON_TUNED_VALUE(float, UnlockableAreaMoneyCostMultiplier)
  GARRISON_TUNED_VALUE(float, UnlockableAreaGemCostMultiplier)
  GARRISON_TUNED_VALUE(bool, OnUnlockShowRewardForWorker)
  GARRISON_TUNED_VALUE(bool, IsHapticsActive)
  GARRISON_TUNED_VALUE(float, PlayerUpgradeMultiplier)
  GARRISON_TUNED_VALUE(float, WorkerUpgradeMultiplier)
  GARRISON_TUNED_VALUE(float, WeaponUpgradeMultiplier)
  GARRISON_TUNED_VALUE(int, BanknoteValue)
  GARRISON_TUNED_VALUE(float, RewardedAreaActivationTime)
  GARRISON_TUNED_VALUE(float, EnemyHealthMultiplier)
  GARRISON_TUNED_VALUE(float, EnemyDamageMultiplier)
  GARRISON_TUNED_VALUE(bool, IsBase1ThirdWorkerOn)
  GARRISON_TUNED_VALUE(bool, IsBase2ThirdWorkerOn)
  GARRISON_TUNED_VALUE(bool, IsBase3ThirdWorkerOn)
  GARRISON_TUNED_VALUE(int, EnemyBanknoteDropCount)
  GARRISON_TUNED_VALUE(float, BossHealthMultiplier)
  GARRISON_TUNED_VALUE(int, ProbabilityOfEnemyWalkingToUnlockedTurret)
  GARRISON_TUNED_VALUE(int, BossAreaRewardedCount)
  GARRISON_TUNED_VALUE(bool, IsSoundsActive)
  GARRISON_TUNED_VALUE(bool, IsPowerUpsActive)
  GARRISON_TUNED_VALUE(float, PowerUpInterval)
  GARRISON_TUNED_VALUE(int, SpawnSoldiersPowerUpSoldierSpawnCount)
  GARRISON_TUNED_VALUE(bool, IsMoneyWorkerActive)
#undef GARRISON_TUNED_VALUE
  static const std::vector<int>& PowerUpOrderList() {
    return tuned_.PowerUpOrderList;
  }
  static void SetPowerUpOrderList(std::vector<int> order) {
    tuned_.PowerUpOrderList = std::move(order);
  }

  // Back to the built-in initial values, as at process start (tests and a fresh boot).
  static void ResetToInitialValues() {
    tuned_ = RemoteTunedValues{};
  }

  // Reads of other components' own keys; each forwards to the remote configuration service.
  static float GetFloatWithKey(Engine& engine, const std::string& key, float default_value);
  static int GetIntWithKey(Engine& engine, const std::string& key, int default_value);
  static bool GetBoolWithKey(Engine& engine, const std::string& key, bool default_value);

  // A remote list: comma-separated decimal integers, one per piece, each written like a remote
  // number (an optional '-' and digits, nothing around them). Nothing when a piece is not one —
  // empty, spaced, signed '+', fractional or beyond int32 — and `bad_piece`, when given, receives
  // the first such piece. An empty text is one empty piece, so it is not a list either.
  static std::optional<std::vector<int>> ParseIntList(std::string_view text,
                                                      std::string* bad_piece = nullptr);

  // Operations ----------------------------------------------------------------------------------
  void GetValues();
  void ApplyEnemyData();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // A remote list by key, or the default list when it is malformed, with a warning naming the key,
  // the bad piece and the default.
  std::vector<int> FetchIntList(const char* key, const char* default_text);
  void OnDamageCheatChanged();
  void RemoveAtEndOfFrame();

  static inline RemoteTunedValues tuned_{};
  static inline Handle<RemoteManager> instance_{};
};

}  // namespace garrison::core
