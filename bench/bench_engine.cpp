// What the frame loop costs: dispatching OnTick to many components against a bare loop of virtual
// calls over the same objects, and resuming many timed sequences.
#include <memory>
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"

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

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAll(argc, argv, [](const bench::RecordingReporter& r) {
    const double bare = r.nanoseconds.at("BM_BareVirtualLoop");
    const double engine = r.nanoseconds.at("BM_EngineTickDispatch");
    bench::PrintSummary("tick_dispatch_ns_per_component", engine / kCount);
    bench::PrintSummary("tick_dispatch_ratio", engine / bare);
    bench::PrintSummary("sequences_10k_us_per_frame", r.nanoseconds.at("BM_SequencesWaitingOnSeconds") / 1e3);
  });
}
