/*
 * Drives a spawner through simulated time and checks its alive cap, its timing, its choice of
 * kind, its answer to bad content and the return of its enemies. The spawner's entity is switched
 * on while the test is set up, but its schedule runs only after SetActive(true) and advances with
 * the engine's steps. The shared alive count ties the parts together: a spawn raises it, a death
 * or a despawn lowers it, and the spawner waits while it stands at the cap. The schedule is
 * stepped in frames of 0.25 s, which binary floating point holds exactly, so spawn times can be
 * compared without a tolerance.
 */
#include "ai/enemy/enemy_spawner.h"

#include <gtest/gtest.h>

#include "ai/enemy/enemy_spawn_point.h"
#include "enemy_fixture.h"

namespace garrison::ai::testing {
namespace {

class EnemySpawnerTest : public EnemyFixture {
 protected:
  // Each call builds a new spawner with a spawn point of its own, and spawn_point then refers to
  // the latest one.
  EnemySpawner& AddSpawner(std::vector<std::string> templates = {"enemy"},
                           std::vector<float> weights = {1.0f}) {
    Entity& entity = engine.CreateEntity("Spawner", nullptr, false);
    Entity& point = engine.CreateEntity("Spawn Point", nullptr);
    point.SetPosition({0.0f, 0.0f, -20.0f});
    spawn_point = &point.AddComponent<EnemySpawnPoint>();
    return PlaceSpawner(entity, point, std::move(templates), std::move(weights));
  }
  // A turret holder over `count` turrets of which the first `active` are switched on.
  combat::BaseTurretHolder& AddTurrets(int count, int active) {
    // The turrets get no enemy point: the cap depends on how many of their entities are active,
    // not on where enemies would go.
    Entity& base = engine.CreateEntity("Turrets");
    std::vector<Handle<combat::Turret>> turrets;
    for (int i = 0; i < count; ++i) {
      Entity& entity = engine.CreateEntity("Turret " + std::to_string(i), &base, i < active);
      turrets.emplace_back(&entity.AddComponent<combat::Turret>());
    }
    return base.AddComponent<combat::BaseTurretHolder>([&](auto& h) { h.Turrets = turrets; });
  }
  EnemySpawnPoint* spawn_point = nullptr;
};

// Each active turret adds the whole quotient (max - default) / turrets. For 10, 25 and four
// turrets that is 15 / 4 = 3, so all four give 10 + 4 * 3 = 22 and the maximum of 25 is not
// reached. Without turrets the cap is the default.
TEST_F(EnemySpawnerTest, TheAliveCapGrowsWithTheActiveTurretsInWholeSteps) {
  struct Case {
    int default_count, max_count, turrets, active, cap;
  };
  EnemySpawner& spawner = AddSpawner();
  for (const Case& c :
       {Case{10, 30, 4, 2, 20}, Case{10, 25, 4, 4, 22}, Case{10, 30, 0, 0, 10}, Case{10, 30, 4, 0, 10}}) {
    spawner.BaseTurretHolder = &AddTurrets(c.turrets, c.active);
    spawner.DefaultAliveEnemyCount = c.default_count;
    spawner.MaxAliveEnemyCount = c.max_count;
    EXPECT_EQ(spawner.AliveCap(), c.cap) << c.max_count << " with " << c.active << " of " << c.turrets;
  }
}

// No engine step lies between a switch and the next reading, so the cap may not be a value
// refreshed once a frame. A turret is worth (30 - 10) / 4 = 5 here.
TEST_F(EnemySpawnerTest, TheCapFollowsATurretSwitchedOnAndOffAtOnce) {
  EnemySpawner& spawner = AddSpawner();
  combat::BaseTurretHolder& turrets = AddTurrets(4, 1);
  spawner.BaseTurretHolder = &turrets;
  spawner.DefaultAliveEnemyCount = 10;
  spawner.MaxAliveEnemyCount = 30;
  EXPECT_EQ(spawner.AliveCap(), 15);
  turrets.Turrets[2]->GetEntity().SetActive(true);  // unlocked
  EXPECT_EQ(spawner.AliveCap(), 20);
  turrets.Turrets[0]->GetEntity().SetActive(false);
  EXPECT_EQ(spawner.AliveCap(), 15);
}

TEST_F(EnemySpawnerTest, PhasesSpawnAtEqualIntervalsAndAlternate) {
  EnemySpawner& spawner = AddSpawner();
  std::vector<double> spawned_at;
  // Each change of the count is noted, so a death would show up as an extra time in the list.
  const auto id = alive.OnValueChanged.Add([&] { spawned_at.push_back(engine.GameTime()); });
  spawner.SetActive(true);
  engine.StepFrames(static_cast<int>(52.0f / 0.25f), 0.25f);
  // The listener refers to a local vector, while the count belongs to the fixture and lives
  // longer, so it has to be removed before the test returns.
  alive.OnValueChanged.Remove(id);
  // Action spawns come every 10 / 5 = 2 s and rest spawns every 20 / 2 = 10 s. The first rest
  // phase thus gives 20 and 30, and the next action phase begins with 32.
  const std::vector<double> expected{2, 4, 6, 8, 10, 20, 30, 32, 34, 36, 38, 40, 50};
  EXPECT_EQ(spawned_at, expected);
}

TEST_F(EnemySpawnerTest, TheClockStandsStillAtTheCapAndResumesWithItsTime) {
  EnemySpawner& spawner = AddSpawner();
  // With default and maximum equal, turrets add nothing and the cap is 1.
  spawner.DefaultAliveEnemyCount = 1;
  spawner.MaxAliveEnemyCount = 1;
  spawner.SetActive(true);
  engine.StepFrames(static_cast<int>(2.0f / 0.25f) + 1, 0.25f);
  ASSERT_EQ(alive.Value(), 1);
  // These 10 s would hold four more spawns, at 4, 6, 8 and 10 s, if the clock went on running.
  engine.StepFrames(40, 0.25f);
  EXPECT_EQ(spawner.SpawnedInCurrentPhase(), 1) << "nothing more at the cap";
  EnemyAIController* enemy = engine.FindFirst<EnemyAIController>();
  ASSERT_NE(enemy, nullptr);
  // The count falls inside this call, before the body is gone, so the clock can resume with the
  // next frame.
  enemy->Health()->KillEnemy();
  EXPECT_EQ(alive.Value(), 0);
  engine.StepFrames(8, 0.25f);
  EXPECT_EQ(spawner.SpawnedInCurrentPhase(), 2) << "2 s of clock after the death";
}

TEST_F(EnemySpawnerTest, KindsComeOutByWeight) {
  // These templates are empty because nothing is spawned from them: the test only calls
  // ChooseKind. Their ids still have to be registered, or the content would be reported as wrong.
  engine.RegisterTemplate("enemy b", [](Entity&) {});
  engine.RegisterTemplate("enemy c", [](Entity&) {});
  EnemySpawner& spawner = AddSpawner({"enemy", "enemy b", "enemy c"}, {1.0f, 1.0f, 2.0f});
  std::array<int, 3> counts{};
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(spawner.ChooseKind())];
  // The weights add up to 4, which gives shares of 1/4, 1/4 and 2/4. Over 8000 draws the standard
  // deviation of a share is at most about 0.0056, so 0.02 allows more than three of them.
  EXPECT_NEAR(counts[0] / double(kDraws), 0.25, 0.02);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / double(kDraws), 0.5, 0.02);
}

// The template yields an entity without a controller or health. The count has to be back at 0
// after the attempt, or failed spawns would fill the cap with enemies that do not exist.
TEST_F(EnemySpawnerTest, AFailedSpawnGivesItsPlaceBack) {
  engine.RegisterTemplate("not an enemy", [](Entity&) {});
  EnemySpawner& spawner = AddSpawner({"not an enemy"}, {1.0f});
  spawner.SetActive(true);
  engine.StepFrames(20, 0.25f);
  EXPECT_EQ(alive.Value(), 0);
  EXPECT_TRUE(DevLog::Contains("did not give an enemy"));
}

TEST_F(EnemySpawnerTest, ContentThatCannotDriveTheScheduleIsReportedAndNeverSpawns) {
  struct Case {
    std::vector<std::string> templates;
    std::vector<float> weights;
    const char* message;
  };
  for (const Case& c : {Case{{"enemy"}, {1.0f, 2.0f}, "EnemyWeights: 2 weights for 1 templates"},
                        Case{{}, {}, "EnemyTemplates: no enemy template"},
                        Case{{"enemyy"}, {1.0f}, "no template has the id \"enemyy\""}}) {
    DevLog::Clear();
    EnemySpawner& spawner = AddSpawner(c.templates, c.weights);
    // The error can be read before SetActive, so the content is checked when the spawner's entity
    // is switched on.
    EXPECT_NE(spawner.ContentError().find(c.message), std::string::npos) << spawner.ContentError();
    EXPECT_TRUE(DevLog::Contains(c.message));
    spawner.SetActive(true);
    engine.StepFrames(20, 0.25f);
    EXPECT_EQ(alive.Value(), 0);
    // The spawners of all cases share one engine and one count, so each is switched off before the
    // next case.
    spawner.SetActive(false);
  }
}

TEST_F(EnemySpawnerTest, LeavingTheBaseSendsItsEnemiesBackAndEachLivingOneLeavesTheCountOnce) {
  EnemySpawner& spawner = AddSpawner();
  spawner.SetActive(true);
  engine.StepFrames(static_cast<int>(6.5f / 0.25f), 0.25f);  // spawns at 2, 4 and 6 s
  ASSERT_EQ(alive.Value(), 3);
  engine.FindFirst<EnemyAIController>()->Health()->KillEnemy();  // one is in its death movement
  ASSERT_EQ(alive.Value(), 2);

  spawner.SetActive(false);
  // Three bodies go back but the count falls only by two, because the killed enemy left it when it
  // died.
  spawner.DespawnEnemies();
  EXPECT_EQ(alive.Value(), 0);
  EXPECT_TRUE(engine.FindAll<EnemyAIController>().empty()) << "all back in the pool";
  engine.StepFrames(40, 0.25f);
  EXPECT_EQ(alive.Value(), 0) << "the dying one's movement does not count or despawn again";

  spawner.SetActive(true);
  engine.StepFrames(static_cast<int>(2.0f / 0.25f), 0.25f);
  EXPECT_EQ(alive.Value(), 1) << "a pooled enemy comes back for the next spawn";
}

TEST_F(EnemySpawnerTest, SpawnPointsJoinOnceAndLeave) {
  EnemySpawner& spawner = AddSpawner();
  // PlaceSpawner has already listed this point, so the first AddToList below meets a duplicate and
  // must leave the size at 1.
  spawn_point->Spawner = &spawner;
  spawn_point->AddToList();
  EXPECT_EQ(spawner.SpawnPoints.size(), 1u) << "already there";
  spawn_point->RemoveFromList();
  EXPECT_TRUE(spawner.SpawnPoints.empty());
  spawn_point->AddToList();
  EXPECT_EQ(spawner.SpawnPoints.size(), 1u);
}

}  // namespace
}  // namespace garrison::ai::testing
