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
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/describe.h"
#include "core/enemy_stat_lists.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace garrison::core {

// Every tuned value, once, in fetch order: X(type, name, initial value, remote key, fetch default).
// The initial value holds from process start until the first fetch; the fetch default is what a
// fetch gives when the remote configuration lacks the key, and the two differ on purpose for some
// values. A list's fetch default is its text, read like the remote text.
#define GARRISON_REMOTE_TUNED_VALUES(X)                                                                    \
  X(float, InterstitialCooldown, 180.0f, "INTERSTITIAL_COOLDOWN_ANDROID", 150.0f)                          \
  X(float, FirstInterstitialTime, 300.0f, "FIRST_INTERSTITIAL_TIME_ANDROID", 150.0f)                       \
  X(float, TurretFireRate, 0.15f, "TURRET_FIRE_RATE", 0.15f)                                               \
  X(float, PlayerMovementSpeedMultiplier, 1.0f, "PLAYER_MOVEMENT_SPEED_MULTIPLIER", 1.0f)                  \
  X(float, PlayerDamageMultiplier, 1.0f, "PLAYER_DAMAGE_MULTIPLIER", 1.0f)                                 \
  X(float, PlayerHealthMultiplier, 1.0f, "PLAYER_HEALTH_MULTIPLIER", 1.0f)                                 \
  X(float, WorkerMovementSpeedMultiplier, 1.0f, "WORKER_MOVEMENT_SPEED_MULTIPLIER", 1.0f)                  \
  X(float, UnlockableAreaMoneyCostMultiplier, 1.0f, "UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER", 1.0f)         \
  X(float, UnlockableAreaGemCostMultiplier, 1.0f, "UNLOCKABLE_AREA_GEM_COST_MULTIPLIER", 2.0f)             \
  X(bool, OnUnlockShowRewardForWorker, true, "ON_UNLOCK_SHOW_REWARD_FOR_WORKER", true)                     \
  X(bool, IsHapticsActive, true, "IS_HAPTICS_ACTIVE", true)                                                \
  X(float, PlayerUpgradeMultiplier, 1.0f, "PLAYER_UPGRADE_COST_MULTIPLIER", 1.0f)                          \
  X(float, WorkerUpgradeMultiplier, 1.0f, "WORKER_UPGRADE_COST_MULTIPLIER", 1.0f)                          \
  X(float, WeaponUpgradeMultiplier, 1.0f, "WEAPON_UPGRADE_COST_MULTIPLIER", 1.0f)                          \
  X(int, BanknoteValue, 5, "BANKNOTE_VALUE", 5)                                                            \
  X(float, RewardedAreaActivationTime, 1.75f, "REWARDED_AREA_ACTIVATION_TIME", 1.75f)                      \
  X(float, EnemyHealthMultiplier, 1.0f, "ENEMY_HEALTH_MULTIPLIER", 1.0f)                                   \
  X(float, EnemyDamageMultiplier, 1.0f, "ENEMY_DAMAGE_MULTIPLIER", 1.0f)                                   \
  X(bool, IsBase1ThirdWorkerOn, true, "IS_BASE_1_THIRD_WORKER_ON", false)                                  \
  X(bool, IsBase2ThirdWorkerOn, true, "IS_BASE_2_THIRD_WORKER_ON", true)                                   \
  X(bool, IsBase3ThirdWorkerOn, true, "IS_BASE_3_THIRD_WORKER_ON", true)                                   \
  X(int, EnemyBanknoteDropCount, 3, "ENEMY_BANKNOTE_DROP_COUNT", 3)                                        \
  X(float, BossHealthMultiplier, 1.0f, "BOSS_HEALTH_MULTIPLIER", 1.0f)                                     \
  X(int, ProbabilityOfEnemyWalkingToUnlockedTurret, 75, "PROBABILITY_OF_ENEMY_WALKING_TO_UNLOCKED_TURRET", \
    75)                                                                                                    \
  X(int, BossAreaRewardedCount, 1, "BOSS_AREA_REWARDED_COUNT", 1)                                          \
  X(bool, IsSoundsActive, true, "IS_SOUNDS_ACTIVE", true)                                                  \
  X(bool, IsPowerUpsActive, true, "IS_POWER_UP_ACTIVE", true)                                              \
  X(std::vector<int>, PowerUpOrderList, {}, "POWER_UP_ORDER", "1,2,3,4")                                   \
  X(float, PowerUpInterval, 120.0f, "POWER_UP_INTERVAL", 120.0f)                                           \
  X(int, SpawnSoldiersPowerUpSoldierSpawnCount, 5, "POWER_UP_SOLDIER_SPAWN_COUNT", 5)                      \
  X(bool, IsMoneyWorkerActive, true, "IS_MONEY_WORKER_ACTIVE", true)

// The tuned values, at their built-in initial values.
struct RemoteTunedValues {
#define GARRISON_TUNED_FIELD(Type, Name, initial, key, fetch_default) Type Name = initial;
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_TUNED_FIELD)
#undef GARRISON_TUNED_FIELD
};

// How a tuned value is read: scalars by value, lists by reference.
template <class T>
using TunedRead = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
// The type of a fetch default: the value's own type, or the text of a list.
template <class T>
using TunedFetchDefault = std::conditional_t<std::is_scalar_v<T>, T, const char*>;

// A tuned value's name and remote key, for tools and tests that walk them all.
struct TunedValueKey {
  const char* name;
  const char* key;
};

// The tuned values' keys, in fetch order: RemoteManager::GetValues fetches them, then
// ApplyEnemyData fetches the enemy lists' keys.
inline constexpr TunedValueKey REMOTE_TUNED_VALUE_KEYS[] = {
#define GARRISON_TUNED_KEY(Type, Name, initial, key, fetch_default) {#Name, key},
    GARRISON_REMOTE_TUNED_VALUES(GARRISON_TUNED_KEY)
#undef GARRISON_TUNED_KEY
};

class RemoteManager : public Component {
 public:
  // Keys -------------------------------------------------------------------------------------
  // The tuned values' keys are in REMOTE_TUNED_VALUE_KEYS. Fetched by ApplyEnemyData, after them:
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
#define GARRISON_TUNED_ACCESSORS(Type, Name, initial, key, fetch_default) \
  static TunedRead<Type> Name() {                                         \
    return tuned_.Name;                                                   \
  }                                                                       \
  static void Set##Name(Type value) {                                     \
    tuned_.Name = std::move(value);                                       \
  }
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_TUNED_ACCESSORS)
#undef GARRISON_TUNED_ACCESSORS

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
  // An enemy list whose every entry is at least `minimum`, else the default list.
  std::vector<int> FetchEnemyList(const char* key, const char* default_text, int minimum);
  // One tuned value by key, read as its type wants.
  template <class T>
  T FetchTuned(const char* key, TunedFetchDefault<T> fetch_default);
  void OnDamageCheatChanged();
  void RemoveAtEndOfFrame();

  static inline RemoteTunedValues tuned_{};
  static inline Handle<RemoteManager> instance_{};
};

}  // namespace garrison::core
