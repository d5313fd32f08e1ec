#pragma once
// A flat 60 x 60 ground with a navigation mesh, one turret of a base's turret holder with its
// enemy point (its child) at the origin,
// and a pooled enemy template built the way the content builds it: a kinematic body with a
// capsule on the enemy layer, the controller, its health and its animation driver.

#include <gtest/gtest.h>

#include "ai/enemy/base_enemy_point.h"
#include "ai/enemy/chased_inside_base.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_data.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_spawner.h"
#include "combat/base_turret_holder.h"
#include "combat/health_base.h"
#include "combat/turret.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/pathfinding.h"
#include "platform/physics.h"
#include "platform/pool.h"

namespace garrison::ai::testing {

inline constexpr float kFrame = 0.02f;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kTargetLayer = 10;

// A soldier stand-in: chased also while the player is inside, and it records its hits.
class SoldierStandIn : public combat::HealthBase, public ChasedInsideBase {
 public:
  int hits = 0;

 protected:
  void OnDied(float, glm::vec3) override {}
  void OnTakeDamage(glm::vec3) override { ++hits; }
};

class EnemyFixture : public ::testing::Test {
 protected:
  EnemyFixture() : engine(EngineSettings{.physics_step = 0.02f, .seed = 42}) {  // NOLINT
    core::RemoteManager::ResetToInitialValues();
    DevLog::Clear();
    level.SetValue(1);
    data.BaseLevel = &level;
    data.Healths = {100, 150};
    data.AttackDamages = {10, 12};
    NavGeometry ground;
    ground.surfaces.push_back(NavBox{{0.0f, -0.5f, 0.0f}, {1, 0, 0, 0}, {60.0f, 1.0f, 60.0f}});
    engine.Get<Pathfinding>().Rebuild(ground);

    Entity& base = engine.CreateEntity("Base");
    turret = &engine.CreateEntity("Turret", &base);
    Entity& point = engine.CreateEntity("Enemy Point", turret);
    point.AddComponent<BaseEnemyPoint>();
    enemy_point = &point;
    combat::Turret& gun =
        turret->AddComponent<combat::Turret>([&](combat::Turret& t) { t.EnemyPoint = &point; });
    holder = &engine.CreateEntity("Turrets", &base)
                  .AddComponent<combat::BaseTurretHolder>(
                      [&](combat::BaseTurretHolder& h) { h.Turrets = {&gun}; });

    engine.RegisterTemplate("enemy", [this](Entity& root) {
      root.SetLayer(kEnemyLayer);
      root.AddComponent<RigidBody>([](RigidBody& b) {
        b.is_kinematic = true;
        b.use_gravity = false;
      });
      root.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.3f;
        c.height = 1.8f;
        c.center = {0.0f, 0.9f, 0.0f};
      });
      auto& animator = root.AddComponent<EnemyAnimator>([this](EnemyAnimator& a) { a.Data = &data; });
      auto& controller = root.AddComponent<EnemyAIController>([&](EnemyAIController& c) {
        c.ConfigData = &data;
        c.TargetLayers = LayerMask::Layer(kTargetLayer);
        c.EnemyLayers = LayerMask::None();
        c.IsPlayerOutsideToBase = &outside;
        c.Animator = &animator;
      });
      root.AddComponent<EnemyHealth>([&](EnemyHealth& h) {
        h.Controller = &controller;
        h.AliveEnemyCount = &alive;
        h.PlayerTransform = &player;
        h.Animator = &animator;
      });
    });
  }

  // A pooled enemy, activated as the spawner does (counted when asked).
  EnemyAIController& Spawn(glm::vec3 at, bool counted = true) {
    Entity* entity = engine.Get<Pool>().Spawn("enemy", at);
    EnemyAIController& controller = *entity->GetComponent<EnemyAIController>();
    if (counted) {
      alive.SetValue(alive.Value() + 1);
      entity->GetComponent<EnemyHealth>()->MarkCounted();
    }
    controller.TurretHolder = holder;
    controller.SetActive(true);
    return controller;
  }

  // A spawner on `entity` (inactive until now: it is switched on here) with one spawn point and
  // the holder's turrets: action phase 10 s / 5 enemies, rest phase 20 s / 2, a cap that never
  // holds back. Its schedule waits for SetActive(true).
  EnemySpawner& PlaceSpawner(Entity& entity, Entity& spawn_point,
                             std::vector<std::string> templates = {"enemy"},
                             std::vector<float> weights = {1.0f}) {
    EnemySpawner& spawner = entity.AddComponent<EnemySpawner>([&](EnemySpawner& s) {
      s.EnemyTemplates = std::move(templates);
      s.EnemyWeights = std::move(weights);
      s.AliveEnemyCount = &alive;
      s.BaseTurretHolder = holder;
      s.SpawnPoints = {spawn_point.GetHandle()};
      s.TotalSpawnDurationOnAction = 10.0f;
      s.TotalSpawnCountOnAction = 5;
      s.TotalSpawnDurationOnRest = 20.0f;
      s.TotalSpawnCountOnRest = 2;
      s.DefaultAliveEnemyCount = 100;
      s.MaxAliveEnemyCount = 100;
    });
    entity.SetActive(true);
    return spawner;
  }

  SoldierStandIn& AddSoldier(glm::vec3 at) {
    Entity& entity = engine.CreateEntity("Soldier", nullptr, false);
    entity.SetLayer(kTargetLayer);
    entity.SetPosition(at);
    entity.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
    SoldierStandIn& soldier =
        entity.AddComponent<SoldierStandIn>([](SoldierStandIn& s) { s.MaxHealth = 1000.0f; });
    entity.SetActive(true);
    return soldier;
  }

  // Steps until `done` or `seconds` of game time; true when `done` came first.
  template <class Done>
  bool StepUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }

  // The shared assets outlive the scene, as in the game.
  core::IntRef level;
  core::IntRef alive;
  core::BoolRef outside;
  core::TransformRef player;
  EnemyData data;
  Engine engine;
  Entity* turret = nullptr;
  Entity* enemy_point = nullptr;
  combat::BaseTurretHolder* holder = nullptr;
};

}  // namespace garrison::ai::testing
