// What a search for components by type (Engine::FindAll) costs in a busy scene: 5,000 entities
// with a few components each, 20 of them turrets, while bullets come and go every frame.
//   BM_FindTurrets/0   the search with nothing changed since the last one
//   BM_FindTurrets/1   the search after a bullet was switched on and another off: the bullets are
//                      no turrets, so the remembered list still holds
//   BM_FindTurrets/2   the search after a turret was switched off and on: the list is rebuilt by
//                      walking every entity
// Summary: find_all_us_unchanged, find_all_us_after_other_change, find_all_us_after_own_change.
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"

namespace {

using namespace garrison;

constexpr int kEntities = 5000;
constexpr int kTurrets = 20;
constexpr int kBullets = 200;

class Turret : public Component {};
class Bullet : public Component {};
class Marker : public Component {};

struct BusyScene {
  Engine engine;
  std::vector<Entity*> bullets;
  std::vector<Entity*> turrets;
  BusyScene() {
    Entity& world = engine.CreateEntity("World");
    for (int i = 0; i < kEntities; ++i) {
      Entity& e = engine.CreateEntity("Thing", &world);
      e.AddComponent<Marker>();
      Entity& child = engine.CreateEntity("Part", &e);
      child.AddComponent<Marker>();
      if (i % (kEntities / kTurrets) == 0) turrets.push_back(&e.AddComponent<Turret>().GetEntity());
    }
    for (int i = 0; i < kBullets; ++i) {
      Entity& bullet = engine.CreateEntity("Bullet", &world, i % 2 == 0);
      bullet.AddComponent<Bullet>();
      bullets.push_back(&bullet);
    }
  }
};

void BM_FindTurrets(benchmark::State& state) {
  BusyScene scene;
  const int change = static_cast<int>(state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    if (change == 1) {
      Entity& bullet = *scene.bullets[next++ % kBullets];
      bullet.SetActive(!bullet.ActiveSelf());
    } else if (change == 2) {
      Entity& turret = *scene.turrets[next++ % kTurrets];
      turret.SetActive(false);
      turret.SetActive(true);
    }
    std::vector<Turret*> found = scene.engine.FindAll<Turret>();
    if (found.size() != kTurrets) state.SkipWithError("the search lost a turret");
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindTurrets)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAll(argc, argv, [](const bench::RecordingReporter& r) {
    const auto us = [&r](const char* name) { return r.nanoseconds.at(name) / 1e3; };
    bench::PrintSummary("find_all_us_unchanged", us("BM_FindTurrets/0"));
    bench::PrintSummary("find_all_us_after_other_change", us("BM_FindTurrets/1"));
    bench::PrintSummary("find_all_us_after_own_change", us("BM_FindTurrets/2"));
  });
}
