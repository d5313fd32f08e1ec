// The player's weapons as authored in the player template: which one is in hand and how that is
// saved, the empty-handed state, the firing interval taken from code, and damage from upgrades.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/dps_text.h"
#include "combat/game_content_world.h"
#include "combat/hit_targets.h"
#include "combat/target_dummy.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_selector.h"
#include "core/remote_manager.h"
#include "economy/upgradable_so.h"
#include "platform/save_store.h"
#include "platform/ui.h"

namespace garrison::combat::testing {
namespace {

constexpr int kPistol = 0;
constexpr int kGrenadeLauncher = 1;

class WeaponTest : public ::testing::Test {
 protected:
  WeaponTest() { core::RemoteManager::ResetToInitialValues(); }
  ~WeaponTest() override { core::RemoteManager::ResetToInitialValues(); }

  // The player template placed at the origin, outside the base and alive, after its first frame.
  Entity& Player() {
    world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(true);
    world.Asset<core::BoolRef>("is_player_alive").SetValue(true);
    Entity* player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
    EXPECT_NE(player, nullptr);
    engine.Step(kFrame);
    return *player;
  }
  WeaponSelector& Selector(Entity& player) { return *player.GetComponent<WeaponSelector>(); }
  WeaponAttack& Attack(Entity& player) { return *player.GetComponent<WeaponAttack>(); }
  // The ids of the weapon models that are switched on.
  std::vector<int> WeaponsOn(Entity& player) {
    std::vector<int> on;
    for (const Handle<Weapon>& weapon : Selector(player).Weapons) {
      if (weapon && weapon->GetEntity().ActiveSelf()) on.push_back(weapon->WeaponData->ID);
    }
    return on;
  }

  GameContentWorld world;
  Engine& engine = world.engine;
  SaveStore& store = engine.Get<SaveStore>();
};

// The key carries a dotted capital I (U+0130, bytes C4 B0): saves in players' hands use it.
TEST_F(WeaponTest, TheChoiceIsSavedUnderTheDottedKeyByteForByte) {
  const std::string key = LAST_ACTIVE_WEAPON_SAVE_KEY;
  EXPECT_EQ(key, std::string("LAST_ACT") + "\xC4\xB0" + "VE_WEAPON");
  EXPECT_EQ(key.size(), 19u);

  Entity& player = Player();
  int changes = 0;
  Selector(player).OnActiveWeaponChanged.Add([&] { ++changes; });
  for (int id : {kGrenadeLauncher, kPistol, kGrenadeLauncher}) {
    changes = 0;
    Selector(player).UpdateWeapon(id);
    EXPECT_EQ(WeaponsOn(player), std::vector<int>{id}) << "only the chosen weapon is on";
    EXPECT_EQ(Selector(player).ActiveWeapon()->WeaponData->ID, id);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.GetInt(key, -1), id);
  }
  EXPECT_FALSE(store.HasKey("LAST_ACTIVE_WEAPON")) << "never under a plain I";
}

TEST_F(WeaponTest, TheSavedWeaponIsInHandFromTheFirstFrameWithItsFiringInterval) {
  store.SetInt(LAST_ACTIVE_WEAPON_SAVE_KEY, kGrenadeLauncher);
  Entity& player = Player();
  EXPECT_EQ(WeaponsOn(player), std::vector<int>{kGrenadeLauncher});
  EXPECT_EQ(Attack(player).FireRate(), world.Asset<WeaponSo>("weapon_grenade_launcher").FireRate);
}

// Content never has to call SetFireRate: the interval follows every weapon change from code.
TEST_F(WeaponTest, TheFiringIntervalFollowsTheWeaponInHand) {
  Entity& player = Player();
  const float pistol = world.Asset<WeaponSo>("weapon_pistol").FireRate;
  const float launcher = world.Asset<WeaponSo>("weapon_grenade_launcher").FireRate;
  ASSERT_NE(pistol, launcher);
  EXPECT_EQ(Attack(player).FireRate(), pistol);
  Selector(player).UpdateWeapon(kGrenadeLauncher);
  EXPECT_EQ(Attack(player).FireRate(), launcher);
  Selector(player).UpdateWeapon(kPistol);
  EXPECT_EQ(Attack(player).FireRate(), pistol);
}

// A saved id that matches no weapon leaves the hands empty: no search, no target, nothing saved,
// and the character keeps running without a crash.
TEST_F(WeaponTest, EmptyHandsSearchNothingTargetNobodyAndSaveNothing) {
  store.SetInt(LAST_ACTIVE_WEAPON_SAVE_KEY, 7);
  PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 3.0f}, 100.0f);
  int announcements = 0;
  Entity& player = Player();
  WeaponAttack::OnChangeCurrentEnemy.Add(player, [&](HealthBase*) { ++announcements; });
  for (int i = 0; i < 120; ++i) engine.Step(kFrame);

  EXPECT_TRUE(WeaponsOn(player).empty());
  EXPECT_EQ(Selector(player).ActiveWeapon(), nullptr);
  EXPECT_EQ(WeaponAttack::CurrentEnemy(), nullptr);
  EXPECT_EQ(announcements, 0) << "no search ran";
  EXPECT_EQ(store.GetInt(LAST_ACTIVE_WEAPON_SAVE_KEY), 7) << "nothing saved over the stored choice";

  // Choosing a real weapon again brings the search back.
  Selector(player).UpdateWeapon(kPistol);
  engine.Step(kFrame);
  EXPECT_NE(WeaponAttack::CurrentEnemy(), nullptr);
  EXPECT_EQ(store.GetInt(LAST_ACTIVE_WEAPON_SAVE_KEY), kPistol);
}

TEST_F(WeaponTest, TheCurrentEnemyIsClearedInsideTheBaseAndWhenTheWeaponAttackStops) {
  PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 3.0f}, 100.0f);
  Entity& player = Player();
  engine.Step(kFrame);
  ASSERT_NE(WeaponAttack::CurrentEnemy(), nullptr);
  world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(false);
  engine.Step(kFrame);
  EXPECT_EQ(WeaponAttack::CurrentEnemy(), nullptr);
  world.Asset<core::BoolRef>("is_player_outside_the_base").SetValue(true);
  engine.Step(kFrame);
  ASSERT_NE(WeaponAttack::CurrentEnemy(), nullptr);
  Attack(player).SetEnabled(false);
  EXPECT_EQ(WeaponAttack::CurrentEnemy(), nullptr);
}

// ---- damage ------------------------------------------------------------------------------------

// The pistol's damage is its upgrade's value (10, then 2.5 more per level) times the tuned
// multiplier, truncated.
struct DamageCase {
  int level;
  float multiplier;
  int damage;
};

class WeaponDamageTest : public WeaponTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(WeaponDamageTest, TheDamageFollowsTheUpgradeAndTheTunedMultiplier) {
  const DamageCase& c = GetParam();
  auto& upgrade = world.Asset<economy::UpgradableSo>("weapon_damage");
  auto& pistol = world.Asset<WeaponSo>("weapon_pistol");
  ASSERT_EQ(pistol.WeaponUpgradable, &upgrade);
  core::RemoteManager::SetPlayerDamageMultiplier(c.multiplier);
  upgrade.SetLevel(c.level);
  pistol.UpdateWeapon();
  EXPECT_EQ(pistol.ProjectileDamage, c.damage);
}

INSTANTIATE_TEST_SUITE_P(Levels, WeaponDamageTest,
                         ::testing::Values(DamageCase{1, 1.0f, 10}, DamageCase{2, 1.0f, 12},  // 12.5
                                           DamageCase{3, 1.0f, 15}, DamageCase{2, 1.5f, 18},  // 18.75
                                           DamageCase{1, 0.0f, 0},
                                           DamageCase{1, std::numeric_limits<float>::quiet_NaN(), 0},
                                           DamageCase{1, 1e30f, std::numeric_limits<int>::max()}));

// The weapon in hand hears its upgrade; a weapon put away catches up when it is taken again.
TEST_F(WeaponTest, AnUpgradeRefreshesTheDamageOfTheWeaponInHand) {
  Entity& player = Player();
  auto& pistol = world.Asset<WeaponSo>("weapon_pistol");
  auto& launcher = world.Asset<WeaponSo>("weapon_grenade_launcher");
  auto& pistol_upgrade = world.Asset<economy::UpgradableSo>("weapon_damage");
  auto& launcher_upgrade = world.Asset<economy::UpgradableSo>("grenade_launcher_damage");
  ASSERT_EQ(launcher.WeaponUpgradable, &launcher_upgrade);
  const int launcher_before = launcher.ProjectileDamage;

  pistol_upgrade.SetLevel(3);
  EXPECT_EQ(pistol.ProjectileDamage, 15) << "at once, in hand";
  launcher_upgrade.SetLevel(2);
  EXPECT_EQ(launcher.ProjectileDamage, launcher_before) << "put away: not listening";
  Selector(player).UpdateWeapon(kGrenadeLauncher);
  EXPECT_EQ(launcher.ProjectileDamage, static_cast<int>(launcher_upgrade.CurrentValue()));
  pistol_upgrade.SetLevel(5);
  EXPECT_EQ(pistol.ProjectileDamage, 15) << "the pistol stopped listening when put away";

  engine.Destroy(player);
  engine.Step(kFrame);
  launcher_upgrade.SetLevel(4);  // nobody listens any more, and nothing is called on freed memory
  EXPECT_EQ(launcher_upgrade.OnLevelChanged.Count(), 0u);
}

TEST_F(WeaponTest, DamagePerSecondAndItsLabel) {
  WeaponSo weapon;
  weapon.ProjectileTemplate = "bullet";
  weapon.ProjectileDamage = 7;
  weapon.ProjectileCount = 3;
  weapon.FireRate = 0.5f;
  EXPECT_EQ(weapon.DamagePerSecond(), 42.0f);

  Entity& row = engine.CreateEntity("Row");
  auto& label = row.AddComponent<Text>();
  auto& dps = row.AddComponent<DPSText>([&](DPSText& d) {
    d.WeaponSo = &weapon;
    d.Text = Handle<Text>(&label);
    d.suffix = "<";
    d.prefix = "> DPS";
  });
  dps.UpdateText();
  EXPECT_EQ(label.text, "<42> DPS");

  weapon.ProjectileTemplate.clear();
  EXPECT_EQ(weapon.DamagePerSecond(), WeaponSo::NO_PROJECTILE_DPS);
  dps.UpdateText();
  EXPECT_EQ(label.text, "<-999> DPS");
}

// ---- reaching the enemies ------------------------------------------------------------------------

// Bullets fly level along the character's facing, so the muzzle has to sit on the character's
// centre line and below the top of the shortest enemy's body: a muzzle above it or beside it sends
// shots past that enemy while the weapon keeps aiming at it as the nearest target.
struct EnemyInRange {
  const char* enemy_template;
  float distance;
};

class PistolReachTest : public WeaponTest, public ::testing::WithParamInterface<EnemyInRange> {};

TEST_P(PistolReachTest, EveryShotAtAnEnemyStandingInRangeHitsIt) {
  const EnemyInRange& c = GetParam();
  const WeaponSo& pistol = world.Asset<WeaponSo>("weapon_pistol");
  ASSERT_LT(c.distance, pistol.Range);
  Entity* enemy = engine.Instantiate(c.enemy_template, {0.0f, 0.0f, c.distance});
  ASSERT_NE(enemy, nullptr);
  HealthBase* health = FindHitTarget(*enemy);
  ASSERT_NE(health, nullptr);

  Entity& player = Player();
  ASSERT_EQ(Selector(player).ActiveWeapon()->WeaponData, &pistol);
  int shots = 0;
  Selector(player).ActiveWeapon()->FireEvent.Add([&] { ++shots; });
  for (int i = 0; i < 60 * 10 && health->IsAlive(); ++i) engine.Step(kFrame);

  EXPECT_FALSE(health->IsAlive()) << c.enemy_template << " at " << c.distance << " m survived " << shots
                                  << " shots with " << health->CurrentHealth() << " health left";
  const int needed =
      static_cast<int>(std::ceil(health->GetMaxHealth() / static_cast<float>(pistol.ProjectileDamage)));
  EXPECT_EQ(shots, needed) << "no shot went past " << c.enemy_template;
}

// Near and at the edge of the pistol's range, where its spread is widest.
INSTANTIATE_TEST_SUITE_P(Enemies, PistolReachTest,
                         ::testing::Values(EnemyInRange{"enemy_basic", 4.0f},
                                           EnemyInRange{"enemy_basic", 11.5f},
                                           EnemyInRange{"enemy_tiny", 4.0f},
                                           EnemyInRange{"enemy_tiny", 11.5f}),
                         [](const ::testing::TestParamInfo<EnemyInRange>& param_info) {
                           return std::string(param_info.param.enemy_template) + "_at_" +
                                  std::to_string(static_cast<int>(param_info.param.distance)) + "m";
                         });

}  // namespace
}  // namespace garrison::combat::testing
