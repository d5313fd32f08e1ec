// 10,000 running tweens: the scheduler's cost per tween update, against a bare loop that writes
// the same values straight into the same entities, and the heap allocations of a steady-state
// frame (counted by replacing the global operator new; the target is 0).
//
// Two single-kind sets of 10,000 show the cost of the simplest tween and of the dearest common one:
// plain float values handed to a setter, and local rotations along the shortest arc.
//
// Summary lines on stdout: tween_ns, tween_float_ns, tween_rotation_ns, direct_ns,
// tween_vs_direct_ratio, tween_allocs_per_frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace {

using namespace garrison;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// The mix the game runs: moves, local moves, scales, rotations and plain values with an update
// callback, every one endless so the set never changes.
struct Scene {
  Engine engine;
  Tweens& tweens = engine.Get<Tweens>();
  std::vector<Entity*> entities;
  std::vector<float> values = std::vector<float>(kTweens / 5, 0.0f);
  float sink = 0.0f;

  Scene() {
    entities.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      Entity& e = engine.CreateEntity("e");
      entities.push_back(&e);
      const float length = 0.5f + static_cast<float>(i % 7) * 0.25f;
      switch (i % 5) {
        case 0:
          tweens.Move(e, {1, 2, 3}, length).SetLoops(-1, LoopType::Yoyo);
          break;
        case 1:
          tweens.MoveLocal(e, {3, 0, 1}, length).SetEase(Ease::Linear).SetLoops(-1);
          break;
        case 2:
          tweens.Scale(e, 1.3f, length).SetEase(Ease::OutBack, 3.0f).SetLoops(-1, LoopType::Yoyo);
          break;
        case 3:
          tweens.RotateLocal(e, {0, 90, 0}, length).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
          break;
        default: {
          float* value = &values[static_cast<std::size_t>(i / 5)];
          tweens.Value(0.0f, 1.0f, length, [value](float v) { *value = v; })
              .SetLoops(-1, LoopType::Yoyo)
              .OnUpdate([this] { sink += 1.0f; });
          break;
        }
      }
    }
    // Every tween started; the first frames grew whatever grows once.
    for (int i = 0; i < 10; ++i) tweens.Advance(kFrame, kFrame);
  }
};

double g_tween_ns = 0.0;
double g_float_ns = 0.0;
double g_rotation_ns = 0.0;
double g_direct_ns = 0.0;
double g_allocs_per_frame = -1.0;

void BM_TweenUpdate(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.tweens.Advance(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  // Steady-state allocations over a fixed run of frames.
  constexpr int kCountedFrames = 600;
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < kCountedFrames; ++i) scene.tweens.Advance(kFrame, kFrame);
  g_counting = false;
  g_allocs_per_frame = static_cast<double>(g_allocations) / kCountedFrames;
  state.counters["allocs_per_frame"] = g_allocs_per_frame;
  benchmark::DoNotOptimize(scene.sink);
}

// 10,000 endless float tweens, each writing its own value through its setter.
void BM_FloatTweens(benchmark::State& state) {
  Tweens tweens;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    const float length = 0.5f + static_cast<float>(i % 7) * 0.25f;
    tweens.Value(0.0f, 1.0f, length, [value](float v) { *value = v; }).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) tweens.Advance(kFrame, kFrame);
  for (auto _ : state) {
    tweens.Advance(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  benchmark::DoNotOptimize(values.data());
}

// 10,000 endless local rotations of as many entities, along the shortest arc.
void BM_RotationTweens(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.Get<Tweens>();
  for (int i = 0; i < kTweens; ++i) {
    Entity& e = engine.CreateEntity("e");
    const float length = 0.5f + static_cast<float>(i % 7) * 0.25f;
    tweens.RotateLocal(e, {0.0f, 30.0f + static_cast<float>(i % 5) * 20.0f, 0.0f}, length)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) tweens.Advance(kFrame, kFrame);
  for (auto _ : state) {
    tweens.Advance(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The same writes without a scheduler: what the tweens' values cost to apply by hand.
void BM_DirectWrites(benchmark::State& state) {
  Scene scene;
  scene.tweens.KillAll();
  float t = 0.0f;
  for (auto _ : state) {
    t += kFrame;
    const float p = PingPong(t, 1.0f);
    for (int i = 0; i < kTweens; ++i) {
      Entity& e = *scene.entities[static_cast<std::size_t>(i)];
      switch (i % 5) {
        case 0:
          e.SetPosition(LerpUnclamped(glm::vec3(0.0f), glm::vec3(1, 2, 3), EaseValue(Ease::OutQuad, p)));
          break;
        case 1:
          e.SetLocalPosition(LerpUnclamped(glm::vec3(0.0f), glm::vec3(3, 0, 1), p));
          break;
        case 2:
          e.SetLocalScale(glm::vec3(1.0f + 0.3f * EaseValue(Ease::OutBack, p, 3.0f)));
          break;
        case 3:
          e.SetLocalRotation(
              SlerpUnclamped(glm::quat(1, 0, 0, 0), Euler({0, 90, 0}), EaseValue(Ease::InOutSine, p)));
          break;
        default:
          scene.values[static_cast<std::size_t>(i / 5)] = EaseValue(Ease::OutQuad, p);
          scene.sink += 1.0f;
          break;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  benchmark::DoNotOptimize(scene.sink);
}

// Collects the per-tween times of the two runs.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double ns = run.GetAdjustedRealTime();  // ns per frame (the unit set below)
      const double per_tween = ns / kTweens;
      if (run.benchmark_name().find("BM_TweenUpdate") == 0) g_tween_ns = per_tween;
      if (run.benchmark_name().find("BM_DirectWrites") == 0) g_direct_ns = per_tween;
      if (run.benchmark_name().find("BM_FloatTweens") == 0) g_float_ns = per_tween;
      if (run.benchmark_name().find("BM_RotationTweens") == 0) g_rotation_ns = per_tween;
    }
  }
};

}  // namespace

BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DirectWrites)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RotationTweens)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Summary reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("tween_ns %.2f\n", g_tween_ns);
  std::printf("tween_float_ns %.2f\n", g_float_ns);
  std::printf("tween_rotation_ns %.2f\n", g_rotation_ns);
  std::printf("direct_ns %.2f\n", g_direct_ns);
  std::printf("tween_vs_direct_ratio %.2f\n", g_direct_ns > 0.0 ? g_tween_ns / g_direct_ns : 0.0);
  std::printf("tween_allocs_per_frame %.2f\n", g_allocs_per_frame);
  return g_allocs_per_frame > 0.0 ? 1 : 0;
}
