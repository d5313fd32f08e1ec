// Enemies at work on a 150 x 150 layout: spawned from the content's templates, they take paths to
// twelve turret points, walk them with their crowding checks, sense a few times a second and
// strike at the wall. One iteration is one engine frame of 1/60 s.
//
// Summary lines on stdout:
//   enemy_us_per_enemy_100, enemy_us_per_enemy_2000, enemy_cost_ratio (2000 / 100 per enemy;
//   the target is at most 1.3: sensing and paths must not grow with the square of the count);
//   peak_wave_frame_ms (300 enemies, the player's weapon firing, bullets in flight) and
//   ai_allocs_per_frame (that wave once warm; the target is 0).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ai/enemy/base_enemy_point.h"
#include "ai/enemy/enemy_ai_controller.h"
#include "ai/enemy/enemy_health.h"
#include "allocation_counter.h"
#include "bench_support.h"
#include "combat/base_turret_holder.h"
#include "combat/hit_controller.h"
#include "combat/weapon_so.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "game_content.h"
#include "game_content_bench.h"
#include "platform/engine.h"
#include "platform/pathfinding.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace {

using namespace garrison;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 75.0f;  // the layout is 150 x 150
constexpr int kWarmFrames = 240;
constexpr int kCountedFrames = 300;
constexpr int kPeakWarmFrames = 1200;

struct EnemyScene {
  Engine engine{EngineSettings{.seed = 42}};
  std::unique_ptr<content::GameContent> content;

  // `spread`: how far from the centre enemies start; the turret points stand on a ring of 20.
  EnemyScene(int enemies, float spread, bool player_outside) {
    content = garrison::bench::LoadGameContent(engine);
    PathfindingSettings settings = engine.Get<Pathfinding>().Settings();
    settings.cell_size = 0.5f;
    engine.Get<Pathfinding>().SetSettings(settings);
    NavGeometry ground;
    ground.surfaces.push_back(NavBox{{0.0f, -0.5f, 0.0f}, {1, 0, 0, 0}, {2 * kHalf, 1.0f, 2 * kHalf}});
    engine.Get<Pathfinding>().Rebuild(ground);

    auto& assets = engine.Get<core::AssetRegistry>();
    for (const char* flag : {"is_player_outside_the_base", "is_player_alive"}) {
      if (core::BoolRef* ref = assets.Find<core::BoolRef>(flag)) ref->SetValue(player_outside);
    }

    Entity& base = engine.CreateEntity("Base", nullptr, false);
    std::vector<Handle<combat::Turret>> turrets;
    for (int i = 0; i < 12; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / 12.0f;
      Entity& turret = engine.CreateEntity("Turret", &base);
      turret.SetPosition({std::cos(angle) * 18.0f, 0.0f, std::sin(angle) * 18.0f});
      Entity& point = engine.CreateEntity("Enemy Point", &turret);
      point.SetPosition({std::cos(angle) * 20.0f, 0.0f, std::sin(angle) * 20.0f});
      point.SetForward(-point.Position());
      point.AddComponent<ai::BaseEnemyPoint>();
      turrets.emplace_back(
          &turret.AddComponent<combat::Turret>([&](combat::Turret& t) { t.EnemyPoint = &point; }));
    }
    auto& holder = base.AddComponent<combat::BaseTurretHolder>([&](auto& h) { h.Turrets = turrets; });
    base.SetActive(true);

    if (player_outside) engine.Instantiate("player", {0.0f, 0.0f, 26.0f});

    Random& random = engine.Get<Random>();
    Pool& pool = engine.Get<Pool>();
    for (int i = 0; i < enemies; ++i) {
      const char* kind = i % 4 == 3 ? "enemy_tiny" : "enemy_basic";
      glm::vec3 at{random.Range(-spread, spread), 0.0f, random.Range(-spread, spread)};
      if (glm::length(at) < 25.0f) at = glm::normalize(at + glm::vec3(0.01f, 0, 0)) * 25.0f;
      Entity* enemy = pool.Spawn(kind, at);
      auto* controller = enemy ? enemy->GetComponent<ai::EnemyAIController>() : nullptr;
      auto* health = enemy ? enemy->GetComponent<ai::EnemyHealth>() : nullptr;
      if (controller == nullptr || health == nullptr) std::abort();
      controller->TurretHolder = &holder;
      controller->SetActive(true);
      health->Immortal = true;  // the scene stays the same frame after frame: nobody falls
    }
    engine.StepFrames(kWarmFrames, kFrame);
  }
};

void BM_EnemiesWalking(benchmark::State& state) {
  EnemyScene scene(static_cast<int>(state.range(0)), kHalf - 2.0f, /*player_outside=*/false);
  for (auto _ : state) scene.engine.Step(kFrame);
}
BENCHMARK(BM_EnemiesWalking)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond)->Iterations(300);

double g_allocs_per_frame = 0.0;

void BM_PeakWave(benchmark::State& state) {
  EnemyScene scene(300, 40.0f, /*player_outside=*/true);
  // Bullets in flight away from the enemies for the whole run, as the weapon bench does.
  auto& assets = scene.engine.Get<core::AssetRegistry>();
  combat::WeaponSo* pistol = assets.Find<combat::WeaponSo>("weapon_pistol");
  Random& random = scene.engine.Get<Random>();
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 from{random.Range(-10.0f, 10.0f), 1.2f, 60.0f};
    Entity* bullet = scene.engine.Get<Pool>().Spawn("bullet", from);
    auto* hit = bullet != nullptr ? bullet->GetComponent<combat::HitController>() : nullptr;
    if (hit == nullptr) continue;
    hit->Lifetime = 1e9f;
    hit->SetData(pistol);
  }
  // Warm means every enemy has arrived and struck a few times: its first strike sizes its lists.
  scene.engine.StepFrames(kPeakWarmFrames, kFrame);
  garrison::bench::StartCountingAllocations();
  scene.engine.StepFrames(kCountedFrames, kFrame);
  g_allocs_per_frame = static_cast<double>(garrison::bench::StopCountingAllocations()) / kCountedFrames;
  for (auto _ : state) scene.engine.Step(kFrame);
}
BENCHMARK(BM_PeakWave)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  return garrison::bench::RunAll(argc, argv, [](const garrison::bench::RecordingReporter& reporter) {
    // A filtered run prints what it measured.
    const auto us = [&](const char* name) {
      const auto found = reporter.nanoseconds.find(name);
      return found == reporter.nanoseconds.end() ? -1.0 : found->second / 1000.0;
    };
    const double small = us("BM_EnemiesWalking/100/iterations:300");
    const double large = us("BM_EnemiesWalking/2000/iterations:300");
    if (small > 0.0 && large > 0.0) {
      garrison::bench::PrintSummary("enemy_us_per_enemy_100", small / 100.0);
      garrison::bench::PrintSummary("enemy_us_per_enemy_2000", large / 2000.0);
      garrison::bench::PrintSummary("enemy_cost_ratio", (large / 2000.0) / (small / 100.0));
    }
    if (const double peak = us("BM_PeakWave/iterations:300"); peak > 0.0) {
      garrison::bench::PrintSummary("peak_wave_frame_ms", peak / 1000.0);
      garrison::bench::PrintSummary("ai_allocs_per_frame", g_allocs_per_frame);
    }
  });
}
