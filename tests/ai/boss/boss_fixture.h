#pragma once
// A boss built the way the content builds it (a kinematic body on the enemy layer, an animator
// whose melee clip raises the impact 0.4 s in, the controller, its health and animation driver),
// its pooled grenade, and a player stand-in on the player's layer that records every hit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/boss/boss_ai_controller.h"
#include "ai/boss/boss_animator.h"
#include "ai/boss/boss_data.h"
#include "ai/boss/boss_grenade_system.h"
#include "ai/boss/boss_health.h"
#include "combat/health_base.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "platform/animator.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/pool.h"

namespace garrison::ai::testing {

inline constexpr float kBossFrame = 0.02f;
inline constexpr int kBossLayer = 8;
inline constexpr int kPlayerLayer = 6;
inline constexpr float kImpactClipTime = 0.4f;

// The player's health as the boss sees it: hit by swings and by grenades, counting both.
class PlayerStandIn : public combat::HealthBase {
 public:
  int hits = 0;
  int boss_hits = 0;  // through DamageFromBoss
  float last_force = 0.0f;
  glm::vec3 last_direction{0.0f};

  void DamageFromBoss(float damage, float force, glm::vec3 direction, glm::vec3 hitPoint) override {
    ++boss_hits;
    last_force = force;
    last_direction = direction;
    HealthBase::DamageFromBoss(damage, force, direction, hitPoint);
  }

 protected:
  void OnDied(float, glm::vec3) override {}
  void OnTakeDamage(glm::vec3) override { ++hits; }
};

// The health a test boss records its death reaction with.
struct BossParts {
  Entity* entity = nullptr;
  BossAIController* controller = nullptr;
  BossHealth* health = nullptr;
  BossAnimator* animator = nullptr;
  Animator* animation = nullptr;
};

class BossFixture : public ::testing::Test {
 protected:
  BossFixture() : engine(EngineSettings{.physics_step = 0.02f, .seed = 42}) {  // NOLINT
    core::RemoteManager::ResetToInitialValues();
    DevLog::Clear();
    level.SetValue(1);
    outside.SetValue(true);
    data.BaseLevel = &level;
    data.AttackDamages = {10.0f, 20.0f, 30.0f, 40.0f};
    data.DetectRadius = 40.0f;
    data.MeleeRange = 1.0f;

    auto controller = std::make_shared<AnimatorController>();
    controller->name = "boss";
    for (const char* trigger : {"Idle", "IsAttacking", "TakeHit", "Death", "ThrowAttack"})
      controller->parameters.push_back({trigger, AnimatorParameterType::Trigger, 0.0f});
    controller->triggered_clips.push_back(
        {"IsAttacking", 0, {{BossAnimator::IMPACT_EVENT, kImpactClipTime}}});
    controller->triggered_clips.push_back({"ThrowAttack", 0, {}});
    controller->triggered_clips.push_back({"Death", 0, {}});
    animator_controller = controller;

    engine.RegisterTemplate("boss_grenade", [](Entity& root) {
      Engine& e = root.GetEngine();
      Entity& body = e.CreateEntity("Body", &root, false);
      Entity& zone = e.CreateEntity("Zone", &root, false);
      zone.SetLocalScale({1.0f, 0.05f, 1.0f});
      Entity& blast = e.CreateEntity("Blast", &root);
      auto& effect = blast.AddComponent<ParticleEffect>([](ParticleEffect& p) { p.duration = 0.5f; });
      root.AddComponent<BossGrenadeSystem>([&](BossGrenadeSystem& g) {
        g.Grenade = body.GetHandle();
        g.PreviewExplode = zone.GetHandle();
        g.ExplodeParticle = &effect;
        g.ExplodeRadius = 2.0f;
        g.TargetLayer = LayerMask::Layer(kPlayerLayer);
        g.Damage = 7.0f;
        g.HitForce = 5.0f;
      });
    });
  }

  // A boss at `at` guarding base `base_level`, saving under `key`.
  BossParts PlaceBoss(glm::vec3 at, float max_health = 1000.0f, int base_level = 1,
                      std::string key = "Boss_1", bool with_animator = true) {
    BossParts parts;
    Entity& root = engine.CreateEntity("Boss", nullptr, false);
    root.SetLayer(kBossLayer);
    root.SetPosition(at);
    root.AddComponent<RigidBody>([](RigidBody& b) {
      b.is_kinematic = true;
      b.use_gravity = false;
    });
    root.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
      c.radius = 0.5f;
      c.height = 2.0f;
      c.center = {0.0f, 1.0f, 0.0f};
    });
    if (with_animator)
      parts.animation =
          &root.AddComponent<Animator>([&](Animator& a) { a.controller = animator_controller; });
    parts.animator = &root.AddComponent<BossAnimator>([&](BossAnimator& a) { a.Data = &data; });
    Entity& hand = engine.CreateEntity("Hand", &root);
    hand.SetLocalPosition({0.5f, 1.5f, 0.0f});
    parts.controller = &root.AddComponent<BossAIController>([&](BossAIController& c) {
      c.ConfigData = &data;
      c.TargetLayers = LayerMask::Layer(kPlayerLayer);
      c.IsPlayerOutsideToBase = &outside;
      c.Animator = parts.animator;
      c.GrenadeSystem = "boss_grenade";
      c.HandTransform = hand.GetHandle();
    });
    parts.health = &root.AddComponent<BossHealth>([&](BossHealth& h) {
      h.MaxHealth = max_health;
      h.CurrentBase = &level;
      h.BaseLevel = base_level;
      h.SaveKey = key;
      h.Controller = parts.controller;
      h.Animator = parts.animator;
      h.OnDeath.Add([this] { ++death_actions; });
    });
    root.SetActive(true);
    parts.entity = &root;
    return parts;
  }

  // The player's character: its root carries the "Player" tag, its one collider is on the
  // player's layer.
  PlayerStandIn& PlacePlayer(glm::vec3 at) {
    Entity& entity = engine.CreateEntity("Player", nullptr, false);
    entity.SetTag("Player");
    entity.SetLayer(kPlayerLayer);
    entity.SetPosition(at);
    entity.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
    PlayerStandIn& player =
        entity.AddComponent<PlayerStandIn>([](PlayerStandIn& p) { p.MaxHealth = 1000.0f; });
    entity.SetActive(true);
    return player;
  }

  template <class Done>
  bool StepUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kBossFrame + 0.5f); ++i) {
      if (done()) return true;
      engine.Step(kBossFrame);
    }
    return done();
  }
  void StepSeconds(float seconds) {
    engine.StepFrames(static_cast<int>(seconds / kBossFrame + 0.5f), kBossFrame);
  }

  // Every copy of the grenade that is out of the pool.
  std::size_t GrenadesOut() const {
    Pool& pool = const_cast<Engine&>(engine).Get<Pool>();
    return pool.CopyCount("boss_grenade") - pool.InactiveCount("boss_grenade");
  }
  // The grenade copy (the tests throw one at a time).
  BossGrenadeSystem* Grenade() { return engine.FindFirst<BossGrenadeSystem>(true); }

  core::IntRef level;
  core::BoolRef outside;
  BossData data;
  std::shared_ptr<const AnimatorController> animator_controller;
  int death_actions = 0;
  Engine engine;
};

}  // namespace garrison::ai::testing
