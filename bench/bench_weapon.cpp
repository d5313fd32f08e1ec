// The player's weapon at work: the player template outside the base, 300 stand-in enemies in
// front of it (the weapon searches them all every frame and fires at the nearest), and 200 of its
// bullets in flight away from them (each tests its whole path every frame). One iteration is one
// engine frame of 1/60 s.
//
// Summary lines on stdout: weapon_frame_us, weapon_allocs_per_frame (once warm; the target is 0).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "game_content_bench.h"
#include "bench_support.h"
#include "combat/health_base.h"
#include "combat/hit_controller.h"
#include "combat/weapon_so.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "game_content.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace {

using namespace garrison;

constexpr int kEnemies = 300;
constexpr int kBulletsInFlight = 200;
constexpr int kEnemyLayer = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 600;
constexpr int kCountedFrames = 600;

// An enemy that takes the hits and never falls, so the scene stays the same frame after frame.
class BenchEnemy : public combat::HealthBase {
 public:
  combat::HealthRole Role() const override { return combat::HealthRole::Enemy; }

 protected:
  void OnDied(float, glm::vec3) override {}
  void OnTakeDamage(glm::vec3) override {}
};

struct WeaponScene {
  Engine engine;
  std::unique_ptr<content::GameContent> content;

  WeaponScene() {
    content = garrison::bench::LoadGameContent(engine);
    auto& assets = engine.Get<core::AssetRegistry>();
    for (const char* flag : {"is_player_outside_the_base", "is_player_alive"}) {
      if (core::BoolRef* ref = assets.Find<core::BoolRef>(flag)) ref->SetValue(true);
    }
    engine.Instantiate("player", {0.0f, 0.0f, 0.0f});

    Random& random = engine.Get<Random>();
    for (int i = 0; i < kEnemies; ++i) {
      Entity& enemy = engine.CreateEntity("Enemy", nullptr, false);
      enemy.SetLayer(kEnemyLayer);
      enemy.SetPosition({random.Range(-10.0f, 10.0f), 0.0f, random.Range(3.0f, 11.0f)});
      enemy.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.center = {0.0f, 1.0f, 0.0f}; });
      enemy.AddComponent<BenchEnemy>([](BenchEnemy& e) { e.Immortal = true; });
      enemy.SetActive(true);
    }

    // Bullets flying away from the enemies for the whole run.
    combat::WeaponSo* pistol = assets.Find<combat::WeaponSo>("weapon_pistol");
    Pool& pool = engine.Get<Pool>();
    for (int i = 0; i < kBulletsInFlight; ++i) {
      const glm::vec3 from{random.Range(-10.0f, 10.0f), 1.2f, -2.0f};
      Entity* bullet = pool.Spawn("bullet", from, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
      auto* hit = bullet != nullptr ? bullet->GetComponent<combat::HitController>() : nullptr;
      if (hit == nullptr) continue;
      hit->Lifetime = 1e9f;
      hit->SetData(pistol);
    }
    engine.StepFrames(kWarmFrames, kFrame);
  }
};

double g_allocs_per_frame = 0.0;

void BM_WeaponFrame(benchmark::State& state) {
  WeaponScene scene;
  garrison::bench::StartCountingAllocations();
  scene.engine.StepFrames(kCountedFrames, kFrame);
  g_allocs_per_frame = static_cast<double>(garrison::bench::StopCountingAllocations()) / kCountedFrames;
  for (auto _ : state) scene.engine.Step(kFrame);
}
BENCHMARK(BM_WeaponFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return garrison::bench::RunAll(argc, argv, [](const garrison::bench::RecordingReporter& reporter) {
    garrison::bench::PrintSummary("weapon_frame_us", reporter.nanoseconds.at("BM_WeaponFrame") / 1000.0);
    garrison::bench::PrintSummary("weapon_allocs_per_frame", g_allocs_per_frame);
  });
}
