// Base 1 from the game's own content, defended as a new player does: the first turret paid for,
// the player walks into it and mans it, waves come in their action and rest phases, enemies walk to
// that turret's enemy point and strike there, the player stocks the rack and shoots them down,
// every death tosses its banknotes, and once the spawner stops the player gets up, steps out of the
// gate and finishes the enemies that went to the locked turret with the hand weapon: the alive
// count is back at 0.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_spawner.h"
#include "combat/turret.h"
#include "core/asset_registry.h"
#include "core/game_sounds.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "economy/unlock_area.h"
#include "platform/audio_manager.h"
#include "platform/input.h"
#include "player/player_turret_controller.h"
#include "session/boot_to_world.h"

namespace garrison::ai::testing {
namespace {

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class BaseDefenceTest : public ::testing::Test {
 protected:
  // The pointer's resting place for aiming; sideways drags from here turn the manned turret.
  static constexpr glm::vec2 kAimAnchor{700.0f, 1000.0f};

  void SetUp() override {
    core::RemoteManager::ResetToInitialValues();
    // The on-screen stick the player walks with, there before the player takes it on its first tick.
    game = session::testing::BootToWorld(42, [this](session::Game& g) {
      joystick = &g.GetEngine().Get<Input>().RegisterJoystick("Joystick");
    });
    ASSERT_TRUE(game);
    auto& assets = engine().Get<core::AssetRegistry>();
    alive = assets.Find<core::IntRef>("alive_enemy_count");
    outside = assets.Find<core::BoolRef>("is_player_outside_the_base");
    ASSERT_NE(alive, nullptr);
    ASSERT_NE(outside, nullptr);
    last_alive = alive->Value();
    alive->OnValueChanged.Add([this] {
      if (alive->Value() > last_alive) spawned_at.push_back(engine().GameTime());
      if (alive->Value() < last_alive) deaths += last_alive - alive->Value();
      last_alive = alive->Value();
    });
  }
  void TearDown() override { core::RemoteManager::ResetToInitialValues(); }

  Engine& engine() { return game->GetEngine(); }

  // The entity at a path of names from a root ("World 1/Base 1/Turrets").
  Entity& At(const std::string& path) {
    std::stringstream names(path);
    std::string name;
    std::getline(names, name, '/');
    Entity* entity = engine().FindEntity(name);
    while (entity != nullptr && std::getline(names, name, '/')) entity = entity->FindChild(name);
    EXPECT_NE(entity, nullptr) << path;
    return *entity;
  }

  // One frame, and what the test watches for in it.
  void Frame() {
    game->Step();
    // Banknotes tossed by a dying enemy: each one that appears beside a fallen enemy counts once
    // (a pooled one appearing again counts again). The stand-in drops of the autopilot toss
    // theirs elsewhere, far from any enemy.
    std::set<const Entity*> lying;
    for (economy::CollectibleResource* note : engine().FindAll<economy::CollectibleResource>()) {
      const Entity& entity = note->GetEntity();
      if (entity.Name() != "Banknote") continue;
      lying.insert(&entity);
      if (!banknotes_lying.contains(&entity) && BesideAFallenEnemy(entity.Position())) ++banknotes_dropped;
    }
    banknotes_lying = std::move(lying);
    // Strikes at the manned turret's point: an enemy sent there, attacking within its spread.
    for (EnemyAIController* enemy : engine().FindAll<EnemyAIController>()) {
      const EnemyBrain* brain = enemy->Brain();
      if (brain == nullptr || !brain->EnemyCache.IsAttacking) continue;
      if (brain->EnemyCache.CurrentStaticTarget.Get() != turret->EnemyPoint.Get()) continue;
      if (Flat(enemy->GetEntity().Position(), turret->EnemyPoint->Position()) > 3.0f) continue;
      struck_at_point.insert(&enemy->GetEntity());
    }
  }
  bool BesideAFallenEnemy(glm::vec3 at) {
    for (EnemyHealth* enemy : engine().FindAll<EnemyHealth>()) {
      if (!enemy->IsAlive() && Flat(enemy->GetEntity().Position(), at) < 1.5f) return true;
    }
    return false;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void UntilGameTime(double seconds) {
    while (engine().GameTime() < seconds) Frame();
  }

  // Pushes the stick towards `target` until the player is there or `done`; false on a time-out.
  template <class Done>
  bool WalkTo(glm::vec3 target, Done done) {
    Entity& player = *engine().FindEntity("Player");
    for (int i = 0; i < 60 * 20 && !done() && Flat(player.Position(), target) > 0.3f; ++i) {
      const glm::vec3 to = target - player.Position();
      joystick->FeedPointerDown(glm::normalize(glm::vec2(to.x, to.z)));
      Frame();
    }
    joystick->FeedPointerUp();
    Frame();
    return done() || Flat(player.Position(), target) <= 0.5f;
  }
  bool WalkTo(glm::vec3 target) {
    return WalkTo(target, [] { return false; });
  }

  // The seated player's finger: held down, dragged sideways so that the turret turns to the
  // nearest living enemy it can turn to (yaw in degrees is half the pixels dragged to the left).
  void AimAtNearestEnemy() {
    const glm::vec3 from = turret->GetEntity().Position();
    const glm::vec2 clamp = turret->RotationClampValue;
    float best = turret->TurretData->Range;
    std::optional<float> yaw;
    for (EnemyHealth* enemy : engine().FindAll<EnemyHealth>()) {
      if (!enemy->IsAlive()) continue;
      const glm::vec3 to = enemy->GetEntity().Position() - from;
      const float degrees = glm::degrees(std::atan2(to.x, to.z));
      if (degrees < clamp.x || degrees > clamp.y || Flat(from, from + to) >= best) continue;
      best = Flat(from, from + to);
      yaw = degrees;
    }
    if (yaw) engine().Get<Input>().FeedPointerPosition(kAimAnchor - glm::vec2(*yaw / 0.5f, 0.0f));
  }

  int Played(core::Sounds sound) {
    return static_cast<int>(engine().Get<AudioManager>().CountPlayed(static_cast<int>(sound)));
  }

  std::unique_ptr<session::Game> game;
  core::IntRef* alive = nullptr;
  core::BoolRef* outside = nullptr;
  Joystick* joystick = nullptr;
  combat::Turret* turret = nullptr;
  int last_alive = 0;
  std::vector<double> spawned_at;
  int deaths = 0;
  int banknotes_dropped = 0;
  std::set<const Entity*> banknotes_lying;
  std::set<const Entity*> struck_at_point;
};

TEST_F(BaseDefenceTest, OneMannedTurretAndTheHandWeaponHoldBaseOne) {
  EnemySpawner& spawner = *engine().FindFirst<EnemySpawner>();
  EXPECT_TRUE(spawner.ContentError().empty()) << spawner.ContentError();
  EXPECT_TRUE(spawner.IsActive()) << "base 1 starts its waves when it opens";
  const double start = engine().GameTime();

  // The first turret is bought: its slot's purchase switches it on (paying has its own tests).
  At("World 1/Base 1/Turret Slot 1").GetComponent<economy::UnlockArea>()->Unlock();
  turret = At("World 1/Base 1/Turret Slot 1/Unlocked/Turret").GetComponent<combat::Turret>();
  ASSERT_TRUE(turret->GetEntity().ActiveInHierarchy());
  EXPECT_EQ(spawner.AliveCap(), 8) << "6 + (16 - 6) / 5 turrets × 1 active";

  // The player walks round the purchase areas and into the turret's body, and sits down.
  auto& seat = *At("Player").GetComponent<player::PlayerTurretController>();
  const glm::vec3 at_turret = turret->GetEntity().Position();
  ASSERT_TRUE(WalkTo({-14.0f, 0.0f, -12.0f}));
  ASSERT_TRUE(WalkTo({-14.0f, 0.0f, at_turret.z}));
  ASSERT_TRUE(WalkTo(at_turret, [&] { return seat.CurrentTurret() != nullptr; }));
  Frames(30);
  ASSERT_TRUE(seat.IsSeated());
  ASSERT_EQ(seat.CurrentTurret(), turret);

  // The action phase: six enemies at 5 s intervals. The rack is empty, so nothing is shot yet
  // and the enemies that chose this turret walk to its point and strike there.
  UntilGameTime(start + 40.0);
  ASSERT_EQ(spawned_at.size(), 6u);
  EXPECT_NEAR(spawned_at[0] - start, 5.0, 0.1);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(spawned_at[i] - spawned_at[i - 1], 5.0, 0.05) << i;
  EXPECT_FALSE(spawner.IsInActionPhase()) << "the rest phase follows";
  EXPECT_EQ(alive->Value(), 6);
  EXPECT_EQ(deaths, 0);
  EXPECT_GE(struck_at_point.size(), 1u) << "melee reaches: enemies strike at the turret's point";

  // The player stocks the rack (four boxes put straight into it: carrying them there has its own
  // test) and aims at the enemies with a held finger.
  for (int i = 0; i < 4; ++i) {
    Entity* box = engine().Instantiate("ammunition_box", turret->BulletArea->GetEntity().Position());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(turret->BulletArea->AddToStack(*box->GetComponent<economy::ResourceObject>()));
  }
  Input& input = engine().Get<Input>();
  input.FeedPointerPosition(kAimAnchor);
  input.FeedPointerDown();
  // The press lands at the anchor first; the drags from there turn the turret.
  Frame();
  // The rest phase: two enemies 15 s apart; then the action phase again.
  while (spawned_at.size() < 8 && engine().GameTime() < start + 70.0) {
    AimAtNearestEnemy();
    Frame();
  }
  ASSERT_EQ(spawned_at.size(), 8u);
  EXPECT_NEAR(spawned_at[6] - spawned_at[5], 15.0, 0.05);
  EXPECT_NEAR(spawned_at[7] - spawned_at[6], 15.0, 0.05);
  EXPECT_TRUE(spawner.IsInActionPhase()) << "after the rest phase's two, the action phase again";
  spawner.SetActive(false);
  for (int i = 0; i < 60 * 20; ++i) {
    AimAtNearestEnemy();
    Frame();
  }
  const int turret_kills = deaths;
  EXPECT_GE(turret_kills, 3) << "the manned turret's fire kills the enemies at its point";
  EXPECT_GT(Played(combat::Turret::TURRET_WITH_PLAYER_SOUND), 0);
  EXPECT_EQ(Played(core::Sounds::Wpn01Pistol), 0) << "the hand weapon is silent inside the base";
  EXPECT_EQ(banknotes_dropped, turret_kills * core::RemoteManager::EnemyBanknoteDropCount());

  // The player gets up (a long drag down), walks out through the gate and stands in front of the
  // base: the hand weapon finishes the rest, also those at the locked turret's point.
  input.FeedPointerPosition(kAimAnchor + glm::vec2(0.0f, -600.0f));
  Frames(10);
  input.FeedPointerUp();
  Frames(2);
  ASSERT_FALSE(seat.IsSeated());
  // Out there the enemies chase and strike the player; under the immortality cheat it stays up, as
  // what is tested here is the count, not the player's fall (which has its own test).
  engine().Get<core::AssetRegistry>().Find<core::BoolRef>("player_immortal_cheat")->SetValue(true);
  ASSERT_TRUE(WalkTo({0.0f, 0.0f, 17.0f}));
  ASSERT_TRUE(WalkTo({0.0f, 0.0f, 24.0f}));
  // Between the two turrets' points, within the pistol's reach of both.
  ASSERT_TRUE(WalkTo({-8.0f, 0.0f, 24.0f}));
  EXPECT_TRUE(outside->Value()) << "the gate saw the player leave on its outer side";
  for (int i = 0; i < 60 * 90 && alive->Value() > 0; ++i) Frame();
  Frames(5);

  EXPECT_EQ(alive->Value(), 0) << "every death counted once, none left over";
  EXPECT_EQ(deaths, 8);
  EXPECT_GT(Played(core::Sounds::Wpn01Pistol), 0);
  EXPECT_EQ(banknotes_dropped, 8 * core::RemoteManager::EnemyBanknoteDropCount());
}

}  // namespace
}  // namespace garrison::ai::testing
