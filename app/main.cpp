// Headless demo of the host engine: a small scene runs a few hundred frames and reports what its
// components did. The full game replaces this once the boot scene exists.
#include <cstdio>

#include "platform/engine.h"
#include "platform/pool.h"

namespace {

using namespace garrison;

class Spinner : public Component {
 public:
  float degrees_per_second = 90.0f;
  int ticks = 0;
  void OnTick() override {
    ++ticks;
    GetEntity().SetLocalEulerAngles({0, GetEntity().LocalEulerAngles().y + degrees_per_second * GetEngine().DeltaTime(), 0});
  }
};

class CoinDropper : public Component {
 public:
  int dropped = 0;
  void OnFirstTick() override { StartSequence(Drop()); }

 private:
  Sequence Drop() {
    for (;;) {
      co_await WaitSeconds(0.5f);
      Entity* coin = GetEngine().Get<Pool>().Spawn("coin", GetEntity().Position() + glm::vec3(0, 0, dropped % 5));
      if (coin) GetEngine().Get<Pool>().Despawn(*coin, 1.0f);
      ++dropped;
    }
  }
};

}  // namespace

int main() {
  Engine engine;
  engine.RegisterTemplate("coin", [](Entity&) {});
  engine.RegisterScene(0, "demo", [](Engine& e, Scene&) {
    Entity& turret = e.CreateEntity("turret", nullptr, false);
    turret.AddComponent<Spinner>();
    turret.AddComponent<CoinDropper>();
    turret.SetActive(true);
  });
  engine.LoadScene(0);
  constexpr int kFrames = 300;
  engine.StepFrames(kFrames, 1.0f / 60.0f);

  Entity* turret = engine.FindEntity("turret");
  std::printf("demo: %d frames, %.2f s of game time\n", kFrames, engine.GameTime());
  std::printf("  spinner ticked %d times and faces %.1f degrees\n", turret->GetComponent<Spinner>()->ticks,
              turret->EulerAngles().y);
  std::printf("  dropper spawned %d coins using %zu pooled copies\n", turret->GetComponent<CoinDropper>()->dropped,
              engine.Get<Pool>().CopyCount("coin"));
  return 0;
}
