// What the frame loop costs: dispatching OnTick to many components against a bare loop of virtual
// calls over the same objects, and resuming many timed sequences.
//   BM_EntityFrame/N            one frame (one physics step) of N entities, each with a ticking
//                               component that moves it, a sequence waiting on seconds and a
//                               kinematic sphere: entity_cost_ratio = per-entity cost at 10,000
//                               over that at 100 (1 when the cost per entity does not grow).
//   BM_DestroyWithSequences/N   destroying N entities whose components own a waiting sequence:
//                               destroy_cost_ratio = per-entity cost at 10,000 over that at 1,000.
#include <cmath>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace {

using namespace garrison;

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public Component {
 public:
  float value = 0.0f;
  void OnTick() override { value += 1.0f; }
};

// The baseline: the same components, called directly.
void BM_BareVirtualLoop(benchmark::State& state) {
  Engine engine;
  std::vector<Component*> components;
  Entity& holder = engine.CreateEntity("holder");
  for (int i = 0; i < kCount; ++i) components.push_back(&holder.AddComponent<Ticker>());
  for (auto _ : state) {
    for (Component* component : components) component->OnTick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareVirtualLoop);

// The engine's tick phase alone (nothing else in the scene takes a per-frame hook).
void BM_EngineTickDispatch(benchmark::State& state) {
  Engine engine;
  engine.SetTimeScale(0.0f);  // no physics steps: only the tick phases remain
  Entity& holder = engine.CreateEntity("holder");
  for (int i = 0; i < kCount; ++i) holder.AddComponent<Ticker>();
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineTickDispatch);

class Waiter : public Component {};

Sequence WaitForever() {
  for (;;) co_await WaitSeconds(3600.0f);
}

void BM_SequencesWaitingOnSeconds(benchmark::State& state) {
  Engine engine;
  Entity& holder = engine.CreateEntity("holder");
  for (int i = 0; i < kCount; ++i) holder.AddComponent<Waiter>().StartSequence(WaitForever());
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  state.counters["sequences"] = kCount;
}
BENCHMARK(BM_SequencesWaitingOnSeconds);

// Walks its entity back and forth a little every frame, as units do; owns a waiting sequence.
class Walker : public Component {
 public:
  float step = 0.001f;
  int frames = 0;
  void OnTick() override {
    if (++frames % 60 == 0) step = -step;
    GetEntity().Translate({step, 0.0f, 0.0f});
  }
};

constexpr float kPhysicsFrame = 0.02f;  // one physics step per frame

void BM_EntityFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  engine.Get<Physics>();
  const int side = static_cast<int>(std::sqrt(static_cast<float>(count))) + 1;
  for (int i = 0; i < count; ++i) {
    Entity& e = engine.CreateEntity("unit", nullptr, false);
    e.SetPosition({static_cast<float>(i % side) * 2.0f, 0.0f, static_cast<float>(i / side) * 2.0f});
    e.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.4f; });
    e.AddComponent<RigidBody>([](RigidBody& b) { b.is_kinematic = true; });
    Walker& walker = e.AddComponent<Walker>();
    e.SetActive(true);
    walker.StartSequence(WaitForever());
  }
  engine.StepFrames(5, kPhysicsFrame);
  for (auto _ : state) engine.Step(kPhysicsFrame);
  state.counters["entities"] = count;
}
BENCHMARK(BM_EntityFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DestroyWithSequences(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    std::vector<Entity*> entities;
    entities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      Entity& e = engine->CreateEntity("e");
      e.AddComponent<Waiter>().StartSequence(WaitForever());
      entities.push_back(&e);
    }
    state.ResumeTiming();
    for (Entity* e : entities) engine->Destroy(*e);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DestroyWithSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAll(argc, argv, [](const bench::RecordingReporter& r) {
    const double bare = r.nanoseconds.at("BM_BareVirtualLoop");
    const double engine = r.nanoseconds.at("BM_EngineTickDispatch");
    bench::PrintSummary("tick_dispatch_ns_per_component", engine / kCount);
    bench::PrintSummary("tick_dispatch_ratio", engine / bare);
    bench::PrintSummary("sequences_10k_us_per_frame", r.nanoseconds.at("BM_SequencesWaitingOnSeconds") / 1e3);
    const auto per_entity = [&r](const char* name, int count) { return r.nanoseconds.at(name) / count; };
    bench::PrintSummary("entity_cost_ratio",
                        per_entity("BM_EntityFrame/10000", 10000) / per_entity("BM_EntityFrame/100", 100));
    bench::PrintSummary("entity_frame_ns_per_entity_10000", per_entity("BM_EntityFrame/10000", 10000));
    bench::PrintSummary("destroy_cost_ratio", per_entity("BM_DestroyWithSequences/10000", 10000) /
                                                  per_entity("BM_DestroyWithSequences/1000", 1000));
    bench::PrintSummary("destroy_us_per_entity_10000",
                        per_entity("BM_DestroyWithSequences/10000", 10000) / 1e3);
  });
}
