// A base whose second turret stands inside a closed ring of walls: its enemy point cannot be
// reached from the spawn point. The spawner says so once when it starts, naming the base, the
// spawn point and the point, and goes on spawning for the turret that can be reached.
#include "ai/enemy/enemy_point_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/enemy/enemy_spawn_point.h"
#include "ai/enemy/enemy_spawner.h"
#include "enemy_fixture.h"

namespace garrison::ai::testing {
namespace {

// The ground reaches 30 units from the origin along x and z, so a turret at x 15 stands well
// inside the mesh and only the walls can cut it off.
constexpr glm::vec3 kWalledIn{15.0f, 0.0f, 0.0f};

class EnemyPointCheckTest : public EnemyFixture {
 protected:
  // The base fixture's constructor has already run, so its turret and holder exist here. The
  // second turret joins that same holder, which PlaceSpawner later gives to the spawner, so the
  // check sees two turrets against one spawn point.
  EnemyPointCheckTest() {
    walled_turret = &AddTurret("Turret 2", kWalledIn);
    holder->Turrets.emplace_back(walled_turret);
    spawn = &engine.CreateEntity("Spawn Point", &Base());
    spawn->SetPosition({0.0f, 0.0f, -20.0f});
    spawn->AddComponent<EnemySpawnPoint>();
  }

  // The messages quote entity paths that begin with "Base/", so whatever a test expects to find in
  // them has to be created under this parent.
  Entity& Base() { return *turret->Parent(); }

  // The point exists before the component because the initializer stores a handle to it. Being a
  // child, it moves along when a test moves the turret's entity.
  combat::Turret& AddTurret(const std::string& name, glm::vec3 at) {
    Entity& entity = engine.CreateEntity(name, &Base());
    entity.SetPosition(at);
    Entity& point = engine.CreateEntity("Enemy Point", &entity);
    point.AddComponent<BaseEnemyPoint>();
    return entity.AddComponent<combat::Turret>([&](combat::Turret& t) { t.EnemyPoint = &point; });
  }

  // The ground with, when asked, four walls closing a 6 x 6 ring around the second turret.
  void BuildMesh(bool ring) {
    NavGeometry geometry;
    geometry.surfaces.push_back(NavBox{{0.0f, -0.5f, 0.0f}, {1, 0, 0, 0}, {60.0f, 1.0f, 60.0f}});
    if (ring) {
      // Each wall is centred 3 units from the turret and is 6.5 long, so it runs from -3.25 to
      // 3.25. Its neighbours fill 2.75 to 3.25 on that axis, so the corners overlap; walls shorter
      // than 5.5 would leave gaps to walk through. With a height of 3 around y 1.5 they stand on
      // the ground at y 0.
      for (const auto& [offset, size] : {std::pair{glm::vec3(-3, 1.5f, 0), glm::vec3(0.5f, 3, 6.5f)},
                                         std::pair{glm::vec3(3, 1.5f, 0), glm::vec3(0.5f, 3, 6.5f)},
                                         std::pair{glm::vec3(0, 1.5f, -3), glm::vec3(6.5f, 3, 0.5f)},
                                         std::pair{glm::vec3(0, 1.5f, 3), glm::vec3(6.5f, 3, 0.5f)}}) {
        geometry.obstacles.push_back(NavBox{kWalledIn + offset, {1, 0, 0, 0}, size});
      }
    }
    ASSERT_TRUE(engine.Get<Pathfinding>().Rebuild(geometry));
  }

  // The tests call BuildMesh first, so the mesh they want is in place before the spawner starts.
  EnemySpawner& AddSpawner() {
    return PlaceSpawner(engine.CreateEntity("Enemy Spawner", &Base(), false), *spawn);
  }

  // A count, unlike DevLog::Contains, tells one report from several. The fixture clears the log in
  // its constructor, so lines of earlier tests do not add to it.
  static long Count(const std::string& text) {
    return std::count_if(DevLog::Lines().begin(), DevLog::Lines().end(),
                         [&](const auto& line) { return line.text.find(text) != std::string::npos; });
  }

  combat::Turret* walled_turret = nullptr;
  Entity* spawn = nullptr;
};

// The action phase spawns every 10 s / 5 = 2 s. The run therefore covers a spawn and many frames
// after the start, in which a report repeated by frame or by spawn would raise the count above 1.
TEST_F(EnemyPointCheckTest, AWalledInPointIsReportedOnceByTheStartingSpawnerWhichGoesOnSpawning) {
  BuildMesh(/*ring=*/true);
  EnemySpawner& spawner = AddSpawner();
  spawner.SetActive(true);
  engine.StepFrames(150, kFrame);  // 3 s: the first spawn comes at 2 s

  const std::string message =
      "base \"Base\": enemy point \"Base/Turret 2/Enemy Point\" cannot be reached on the navigation mesh "
      "from spawn point \"Base/Spawn Point\"";
  EXPECT_EQ(Count(message), 1) << "once, in the development log";
  EXPECT_EQ(spawner.ContentError(), message) << "and on the spawner's content error channel";
  EXPECT_EQ(Count("\"Base/Turret/Enemy Point\""), 0) << "the open turret is fine";
  EXPECT_GE(alive.Value(), 1) << "the base still plays";
}

// The spawner is not activated: two frames let its entity start while its schedule waits. The
// direct call at the end shows that the empty error comes from a check without findings.
TEST_F(EnemyPointCheckTest, OpenGroundHasNoFault) {
  BuildMesh(/*ring=*/false);
  EnemySpawner& spawner = AddSpawner();
  engine.StepFrames(2, kFrame);
  EXPECT_TRUE(spawner.ContentError().empty()) << spawner.ContentError();
  EXPECT_TRUE(FindEnemyPointFaults(engine.Get<Pathfinding>(), spawner).empty());
}

TEST_F(EnemyPointCheckTest, EachKindOfFaultNamesWhatIsWrong) {
  BuildMesh(/*ring=*/false);
  EnemySpawner& spawner = AddSpawner();
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string message;
  };
  // Each case expects exactly one fault, also where the cause touches both turrets. A spawn point
  // off the mesh or a missing mesh makes two points unreachable, yet it is reported once as the
  // common cause.
  const std::vector<Case> cases{
      {"a turret without a point", [&] { walled_turret->EnemyPoint.Reset(); },
       "base \"Base\": turret \"Base/Turret 2\" names no enemy point"},
      {"a point without the marker",
       [&] { walled_turret->EnemyPoint = &engine.CreateEntity("Stray", &walled_turret->GetEntity()); },
       "base \"Base\": enemy point \"Base/Turret 2/Stray\" of turret \"Base/Turret 2\" carries no "
       "BaseEnemyPoint"},
      {"a point off the mesh",
       [&] {
         // x 100 is far past the ground's edge at 30.
         walled_turret->GetEntity().SetPosition({100.0f, 0.0f, 0.0f});
       },
       "base \"Base\": enemy point \"Base/Turret 2/Enemy Point\" is off the navigation mesh"},
      {"a spawn point off the mesh",
       [&] {
         spawn->SetPosition({0.0f, 0.0f, -100.0f});
       },
       "base \"Base\": spawn point \"Base/Spawn Point\" is off the navigation mesh"},
      {"no mesh at all", [&] { engine.Get<Pathfinding>().Rebuild(NavGeometry{}); },
       "base \"Base\": there is no navigation mesh: no enemy point can be reached"},
  };
  for (const Case& c : cases) {
    // What a case may spoil is saved first and put back afterwards, so faults cannot add up from
    // case to case. The mesh is rebuilt too, because the last case replaces it with an empty one.
    const Handle<Entity> point = walled_turret->EnemyPoint;
    const glm::vec3 turret_at = walled_turret->GetEntity().Position();
    const glm::vec3 spawn_at = spawn->Position();
    c.spoil();
    const std::vector<EnemyPointFault> faults = FindEnemyPointFaults(engine.Get<Pathfinding>(), spawner);
    // A wrong count has to end the test here, since the next line reads the first element.
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_EQ(faults[0].Message(), c.message) << c.what;
    walled_turret->EnemyPoint = point;
    walled_turret->GetEntity().SetPosition(turret_at);
    spawn->SetPosition(spawn_at);
    BuildMesh(/*ring=*/false);
  }
}

}  // namespace
}  // namespace garrison::ai::testing
