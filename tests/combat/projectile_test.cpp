// The game's pooled bullets and grenades against stand-in enemies and walls: what a bullet's path
// test hits, what stops it, what a grenade's blast reaches, and that a copy from the pool acts as a
// whole new projectile on every life.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "combat/explosive_hit_controller.h"
#include "combat/game_content_world.h"
#include "combat/projectile_hit_controller.h"
#include "combat/target_dummy.h"
#include "combat/weapon_so.h"
#include "platform/audio_manager.h"
#include "platform/pool.h"
#include "core/game_sounds.h"

namespace garrison::combat::testing {
namespace {

constexpr int kGroundLayer = 10;
constexpr glm::vec3 kMuzzle{0.0f, 1.0f, 0.0f};

// The frames a span of seconds takes (the sum of the frame times may land a hair short of it).
int FramesFor(float seconds) {
  return static_cast<int>(std::lround(seconds / kFrame));
}

// Looking along +z, the way every bullet of these tests flies.
const glm::quat kAlongZ{1.0f, 0.0f, 0.0f, 0.0f};

class ProjectileTest : public ::testing::Test {
 protected:
  ProjectileTest() {
    weapon.ProjectileSpeed = 60.0f;  // 1 m per frame
    weapon.ProjectileDamage = 7;
    weapon.HitLayers = LayerMask::Layer(kEnemyLayer) | LayerMask::Layer(kWallLayer);
  }

  // A bullet from the pool at the muzzle, flying along +z at the weapon's speed.
  Entity& Bullet(glm::vec3 at = kMuzzle) {
    Entity* bullet = pool.Spawn("bullet", at, kAlongZ);
    EXPECT_NE(bullet, nullptr);
    bullet->GetComponent<HitController>()->SetData(&weapon);
    return *bullet;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  GameContentWorld world;
  Engine& engine = world.engine;
  Pool& pool = engine.Get<Pool>();
  WeaponSo weapon;
};

// Where the things on the bullet's line stand (z), and which of them takes the hit.
struct PathCase {
  const char* name;
  float speed;                 // metres per second
  std::vector<float> enemies;  // z of each enemy on the line
  std::vector<float> walls;    // z of each wall across the line
  std::vector<int> hits;       // hits each enemy takes
};

class BulletPathTest : public ProjectileTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BulletPathTest, TheFirstThingOnTheWayFlownTakesTheBullet) {
  const PathCase& c = GetParam();
  weapon.ProjectileSpeed = c.speed;
  std::vector<TargetDummy*> enemies;
  for (float z : c.enemies) enemies.push_back(&PlaceDummy(engine, "Enemy", {0.0f, 0.0f, z}, 100.0f));
  for (float z : c.walls) PlaceWall(engine, {0.0f, 1.0f, z}, {4.0f, 4.0f, 0.5f});
  Entity& bullet = Bullet();
  Frames(30);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->hits, c.hits[i]) << c.name << ": enemy " << i;
    EXPECT_EQ(enemies[i]->CurrentHealth(), 100.0f - 7.0f * static_cast<float>(c.hits[i])) << c.name;
  }
  EXPECT_FALSE(bullet.ActiveSelf()) << c.name << ": the bullet went back to its pool";
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(core::Sounds::EnemyDeath),
            static_cast<std::size_t>(std::count(c.hits.begin(), c.hits.end(), 1)))
      << c.name << ": one hit cue per enemy hit";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BulletPathTest,
    ::testing::Values(
        // 10 m in one frame, past an enemy 5 m ahead: the path test covers the whole way.
        PathCase{"a jump past the enemy", 600.0f, {5.0f}, {}, {1}},
        PathCase{"two enemies in a row", 60.0f, {4.0f, 6.0f}, {}, {1, 0}},
        PathCase{"a wall before the enemy", 60.0f, {6.0f}, {3.0f}, {0}},
        PathCase{"the enemy before a wall", 60.0f, {3.0f}, {6.0f}, {1}}),
    [](const ::testing::TestParamInfo<PathCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// The path keeps starting at the spawn point, so an enemy that steps onto the line behind the
// flying bullet is still hit.
TEST_F(ProjectileTest, AnEnemyThatStepsOntoThePathBehindTheBulletIsHit) {
  Entity& bullet = Bullet();
  Frames(5);
  ASSERT_TRUE(bullet.ActiveSelf());
  ASSERT_GT(bullet.Position().z, 4.0f);
  TargetDummy& late = PlaceDummy(engine, "Late", {0.0f, 0.0f, 2.0f}, 100.0f);
  Frames(1);
  EXPECT_EQ(late.hits, 1);
  EXPECT_FALSE(bullet.ActiveSelf());
}

TEST_F(ProjectileTest, ABossIsHitWithoutTheEnemyCueAndAnEnemyOnTheSameEntityComesFirst) {
  TargetDummy& boss = PlaceDummy(engine, "Boss", {0.0f, 0.0f, 3.0f}, 100.0f, HealthRole::Boss);
  Bullet();
  Frames(10);
  EXPECT_EQ(boss.hits, 1);
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(core::Sounds::EnemyDeath), 0u);

  // Boss health first on the entity, enemy health second: the enemy health takes the hit.
  Entity& both = PlaceDummy(engine, "Both", {3.0f, 0.0f, 3.0f}, 100.0f, HealthRole::Boss).GetEntity();
  auto& enemy = both.AddComponent<TargetDummy>([](TargetDummy& d) { d.role = HealthRole::Enemy; });
  Bullet({3.0f, 1.0f, 0.0f});
  Frames(10);
  EXPECT_EQ(enemy.hits, 1);
  EXPECT_EQ(both.GetComponent<TargetDummy>()->hits, 0);
}

TEST_F(ProjectileTest, ABulletThatHitsNothingReturnsToItsPoolAfterItsLifetime) {
  Entity& bullet = Bullet();
  const float lifetime = bullet.GetComponent<HitController>()->Lifetime;
  const int frames = FramesFor(lifetime);
  Frames(frames - 2);
  EXPECT_TRUE(bullet.ActiveSelf());
  Frames(4);
  EXPECT_FALSE(bullet.ActiveSelf());
  EXPECT_EQ(pool.InactiveCount("bullet"), 1u);
}

// A bullet template without a movement behaviour still ages and goes back to its pool, instead
// of lying about for ever.
TEST_F(ProjectileTest, ABulletWithoutAMovementBehaviourStillReturnsToItsPool) {
  engine.RegisterTemplate("still_bullet", [](Entity& root) {
    root.AddComponent<ProjectileHitController>([](ProjectileHitController& hit) { hit.Lifetime = 0.5f; });
  });
  Entity* bullet = pool.Spawn("still_bullet", kMuzzle, kAlongZ);
  ASSERT_NE(bullet, nullptr);
  bullet->GetComponent<HitController>()->SetData(&weapon);
  Frames(29);
  EXPECT_TRUE(bullet->ActiveSelf());
  EXPECT_EQ(bullet->Position(), kMuzzle) << "it does not fly";
  Frames(2);
  EXPECT_FALSE(bullet->ActiveSelf());
}

// Every life of a pooled bullet starts whole: its path starts where it was spawned this time, its
// age at 0, and it has no weapon data until the shooter hands it its own.
TEST_F(ProjectileTest, APooledBulletIsWholeOnEveryLife) {
  TargetDummy& first = PlaceDummy(engine, "First", {0.0f, 0.0f, 3.0f}, 100.0f);
  Entity& bullet = Bullet();
  Frames(5);
  ASSERT_EQ(first.hits, 1);
  ASSERT_FALSE(bullet.ActiveSelf());

  // The same copy comes back 20 m to the side, where the old path would cross nothing.
  TargetDummy& second = PlaceDummy(engine, "Second", {20.0f, 0.0f, 3.0f}, 100.0f);
  Entity* again = pool.Spawn("bullet", {20.0f, 1.0f, 0.0f}, kAlongZ);
  ASSERT_EQ(again, &bullet) << "reused";
  EXPECT_EQ(again->GetComponent<HitController>()->Data(), nullptr) << "no data of the last shot";
  weapon.ProjectileDamage = 50;
  again->GetComponent<HitController>()->SetData(&weapon);
  Frames(5);
  EXPECT_EQ(first.hits, 1) << "the old path is not tested again";
  EXPECT_EQ(second.hits, 1);
  EXPECT_EQ(second.CurrentHealth(), 50.0f) << "this shot's damage";

  // A third life lasts its full lifetime again: the age started at 0.
  Entity* third = pool.Spawn("bullet", {40.0f, 1.0f, 0.0f}, kAlongZ);
  ASSERT_EQ(third, &bullet);
  third->GetComponent<HitController>()->SetData(&weapon);
  const float lifetime = third->GetComponent<HitController>()->Lifetime;
  Frames(FramesFor(lifetime) - 2);
  EXPECT_TRUE(third->ActiveSelf());
}

// Runs one action inside the next frame's ticks, where a destroyed entity is only on its way out.
class InFrame : public Component {
 public:
  std::function<void()> action;
  void OnTick() override {
    if (!action) return;
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
  }
};

// A target destroyed earlier in the frame is on its way out: a hit on it does nothing, whether
// point-blank or found by the path test.
TEST_F(ProjectileTest, AHitOnATargetDestroyedInTheSameFrameDoesNothing) {
  InFrame& in_frame = engine.CreateEntity("In Frame").AddComponent<InFrame>();
  TargetDummy& gone = PlaceDummy(engine, "Gone", {0.0f, 0.0f, 0.5f}, 100.0f);
  Entity& point_blank = Bullet();
  in_frame.action = [&] {
    engine.Destroy(gone.GetEntity());
    point_blank.GetComponent<HitController>()->HitTo(gone.GetEntity());
    EXPECT_EQ(gone.hits, 0);
    EXPECT_EQ(gone.CurrentHealth(), 100.0f);
  };
  Frames(1);
  EXPECT_FALSE(point_blank.ActiveSelf()) << "the bullet is spent all the same";
  EXPECT_EQ(engine.FindEntity("Gone"), nullptr);

  // The path test finds a target on the way that something destroyed earlier in the frame.
  Entity& bullet = Bullet();
  Frames(2);  // flown from z = 0 to z = 2 through nothing
  TargetDummy& swept = PlaceDummy(engine, "Swept", {0.0f, 0.0f, 1.0f}, 100.0f);
  int swept_changes = 0;
  swept.OnHealthChanged.Add([&] { ++swept_changes; });
  in_frame.action = [&] {
    engine.Destroy(swept.GetEntity());
    bullet.GetComponent<ProjectileHitController>()->OnLateTick();
    EXPECT_EQ(swept_changes, 0);
    EXPECT_EQ(swept.hits, 0);
  };
  Frames(1);
  EXPECT_EQ(engine.FindEntity("Swept"), nullptr);
}

TEST_F(ProjectileTest, APointBlankHitOnSomethingWithoutHealthOnlyShowsTheImpact) {
  Entity& wall = PlaceWall(engine, {0.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.2f});
  const std::size_t impacts_before = pool.CopyCount("bullet_impact");
  Entity& bullet = Bullet();
  bullet.GetComponent<HitController>()->HitTo(wall);
  EXPECT_FALSE(bullet.ActiveSelf());
  EXPECT_EQ(pool.CopyCount("bullet_impact"), impacts_before + 1);

  // Killed at once, so the death shows the direction of the hit: from the bullet to the target.
  TargetDummy& enemy = PlaceDummy(engine, "Enemy", {0.0f, 0.0f, 0.5f}, 7.0f);
  Bullet().GetComponent<HitController>()->HitTo(enemy.GetEntity());
  EXPECT_EQ(enemy.deaths, 1);
  const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, -1.0f, 0.5f));
  EXPECT_NEAR(glm::distance(enemy.last_direction, expected), 0.0f, 1e-5f);
}

// ---- grenades --------------------------------------------------------------------------------

class GrenadeTest : public ProjectileTest {
 protected:
  GrenadeTest() {
    weapon.ProjectileSpeed = 0.0f;  // dropped where it is spawned
    weapon.ProjectileDamage = 40;
  }

  ExplosiveHitController& Grenade(glm::vec3 at) {
    Entity* grenade = pool.Spawn("grenade", at, kAlongZ);
    EXPECT_NE(grenade, nullptr);
    auto* explosive = grenade->GetComponent<ExplosiveHitController>();
    explosive->SetData(&weapon);
    // Held in the air so only the contacts the test sends count.
    grenade->GetComponent<RigidBody>()->SetKinematic(true);
    return *explosive;
  }

  // A contact with an entity of `layer`, as the physics would report it.
  void Touch(ExplosiveHitController& grenade, int layer) {
    Entity& other = engine.CreateEntity("Contact");
    other.SetLayer(layer);
    other.SetPosition({50.0f, 0.0f, 50.0f});
    Collision collision;
    collision.collider = Handle<Collider>(&other.AddComponent<BoxCollider>());
    grenade.OnCollisionEnter(collision);
  }
};

TEST_F(GrenadeTest, ItExplodesOnItsSecondContactOffTheGroundAndHitsEveryoneInTheBlastOnce) {
  std::vector<TargetDummy*> inside;
  for (glm::vec3 at :
       {glm::vec3{1.0f, 0.0f, 0.0f}, glm::vec3{-2.0f, 0.0f, 0.0f}, glm::vec3{0.0f, 0.0f, 2.5f}})
    inside.push_back(&PlaceDummy(engine, "Inside", at, 100.0f));
  TargetDummy& outside = PlaceDummy(engine, "Outside", {6.0f, 0.0f, 0.0f}, 100.0f);
  ExplosiveHitController& grenade = Grenade({0.0f, 0.5f, 0.0f});
  Frames(1);

  Touch(grenade, kGroundLayer);
  Touch(grenade, kGroundLayer);
  Touch(grenade, kWallLayer);
  EXPECT_TRUE(grenade.GetEntity().ActiveSelf()) << "ground contacts never count";
  for (const TargetDummy* d : inside) EXPECT_EQ(d->hits, 0);
  Touch(grenade, kWallLayer);
  EXPECT_FALSE(grenade.GetEntity().ActiveSelf()) << "exploded on the second counted contact";
  for (const TargetDummy* d : inside) {
    EXPECT_EQ(d->hits, 1) << "one capsule each, hit once";
    EXPECT_EQ(d->CurrentHealth(), 60.0f) << "the full damage at any distance";
  }
  EXPECT_EQ(outside.hits, 0);
  EXPECT_EQ(pool.CopyCount("explosion"), 1u);
}

TEST_F(GrenadeTest, OnTheGroundItExplodesWhenItsFuseRunsOutAndItsNextLifeCountsAfresh) {
  TargetDummy& enemy = PlaceDummy(engine, "Enemy", {1.0f, 0.0f, 0.0f}, 100.0f);
  ExplosiveHitController& grenade = Grenade({0.0f, 0.5f, 0.0f});
  Touch(grenade, kWallLayer);  // one counted contact in this life
  const int fuse_frames = FramesFor(grenade.Lifetime);
  Frames(fuse_frames - 2);
  EXPECT_EQ(enemy.hits, 0);
  Frames(4);
  EXPECT_EQ(enemy.hits, 1);
  ASSERT_FALSE(grenade.GetEntity().ActiveSelf());

  ExplosiveHitController& again = Grenade({0.0f, 0.5f, 0.0f});
  ASSERT_EQ(&again, &grenade) << "reused";
  Touch(again, kWallLayer);
  EXPECT_TRUE(again.GetEntity().ActiveSelf()) << "the last life's contact does not count";
  Frames(fuse_frames - 2);
  EXPECT_EQ(enemy.hits, 1) << "a fresh fuse";
}

}  // namespace
}  // namespace garrison::combat::testing
