// Cross-base path requests on a 150 x 150 layout: four walled bases with a gate each, buildings
// inside, rocks outside. Measures the time to answer one request (snap both ends, corridor
// search, corner extraction) at p50 and p99, the queue's cost per request on top, and the mesh
// build. Summary lines on stdout: path_p50_us, path_p99_us (target below 200),
// path_queue_overhead_ratio, navmesh_build_ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/pathfinding.h"

namespace garrison {
namespace {

NavBox Box(glm::vec3 center, glm::vec3 size, float yaw = 0.0f) {
  return NavBox{center, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)), size};
}

struct Base {
  glm::vec3 center;
  float half;  // half the side of the wall ring
};

const std::vector<Base>& Bases() {
  static const std::vector<Base> bases = {
      {{30, 0, 30}, 14}, {{115, 0, 35}, 16}, {{35, 0, 115}, 15}, {{110, 0, 110}, 18}};
  return bases;
}

NavGeometry Layout() {
  NavGeometry g;
  g.surfaces.push_back(Box({75, 0, 75}, {150, 0, 150}));
  constexpr float kWall = 1.0f;
  constexpr float kHeight = 3.0f;
  constexpr float kGate = 5.0f;
  for (const Base& b : Bases()) {
    const glm::vec3 c = b.center + glm::vec3(0, kHeight * 0.5f, 0);
    const float side = b.half * 2.0f;
    // North, west and east walls whole; the south wall split by a gate facing the map's middle.
    g.obstacles.push_back(Box(c + glm::vec3(0, 0, b.half), {side + kWall, kHeight, kWall}));
    g.obstacles.push_back(Box(c + glm::vec3(-b.half, 0, 0), {kWall, kHeight, side}));
    g.obstacles.push_back(Box(c + glm::vec3(b.half, 0, 0), {kWall, kHeight, side}));
    const float piece = (side - kGate) * 0.5f;
    g.obstacles.push_back(
        Box(c + glm::vec3(-(kGate + piece) * 0.5f, 0, -b.half), {piece + kWall, kHeight, kWall}));
    g.obstacles.push_back(
        Box(c + glm::vec3((kGate + piece) * 0.5f, 0, -b.half), {piece + kWall, kHeight, kWall}));
    // Buildings inside: a few sheds and a turned barracks.
    g.obstacles.push_back(Box(b.center + glm::vec3(-b.half * 0.5f, 1.5f, b.half * 0.5f), {4, 3, 3}));
    g.obstacles.push_back(Box(b.center + glm::vec3(b.half * 0.5f, 1.5f, b.half * 0.4f), {3, 3, 5}, 30.0f));
    g.obstacles.push_back(Box(b.center + glm::vec3(0, 1.5f, -b.half * 0.2f), {6, 3, 2}));
  }
  // Rocks between the bases, on a fixed pattern.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> along(5.0f, 145.0f);
  std::uniform_real_distribution<float> rock(1.0f, 3.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 90.0f);
  for (int placed = 0; placed < 40;) {
    const glm::vec3 at(along(rng), 1.0f, along(rng));
    bool inside = false;
    for (const Base& b : Bases()) {
      inside |= std::abs(at.x - b.center.x) < b.half + 4 && std::abs(at.z - b.center.z) < b.half + 4;
    }
    if (inside) continue;
    g.obstacles.push_back(Box(at, {rock(rng), 2.0f, rock(rng)}, yaw(rng)));
    ++placed;
  }
  return g;
}

struct Request {
  glm::vec3 start;
  glm::vec3 end;
};

// From a point inside one base to a point inside another, never the same base.
std::vector<Request> CrossBaseRequests(int count) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(Bases().size()) - 1);
  std::uniform_real_distribution<float> spot(-0.7f, 0.7f);
  auto inside = [&](const Base& b) {
    return b.center + glm::vec3(spot(rng) * b.half, 0, spot(rng) * b.half);
  };
  std::vector<Request> requests;
  while (static_cast<int>(requests.size()) < count) {
    const int from = pick(rng);
    const int to = pick(rng);
    if (from == to) continue;
    requests.push_back({inside(Bases()[from]), inside(Bases()[to])});
  }
  return requests;
}

struct Fixture {
  Engine engine;
  Pathfinding& nav = engine.Get<Pathfinding>();
  double build_ms = 0.0;
  Fixture() {
    const auto began = std::chrono::steady_clock::now();
    if (!nav.Rebuild(Layout())) std::fprintf(stderr, "the benchmark layout did not build\n");
    build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_FindPathCrossBase(benchmark::State& state) {
  Fixture& f = Shared();
  const auto requests = CrossBaseRequests(512);
  std::size_t i = 0;
  for (auto _ : state) {
    const Request& r = requests[i++ % requests.size()];
    benchmark::DoNotOptimize(f.nav.FindPath(r.start, r.end));
  }
}
BENCHMARK(BM_FindPathCrossBase);

// Requests through the queue: a frame answers a full budget of them.
void BM_QueuedRequestsPerFrame(benchmark::State& state) {
  Fixture& f = Shared();
  const auto requests = CrossBaseRequests(512);
  const int per_frame = f.nav.Settings().max_requests_per_frame;
  std::size_t i = 0;
  int answered = 0;
  for (auto _ : state) {
    for (int k = 0; k < per_frame; ++k) {
      const Request& r = requests[i++ % requests.size()];
      f.nav.RequestPath(r.start, r.end, [&answered](const std::vector<glm::vec3>&, bool) { ++answered; });
    }
    f.engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * per_frame);
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_QueuedRequestsPerFrame);

// The percentiles: each request of a fixed set timed on its own.
void PrintSummary(const bench::RecordingReporter& reporter) {
  Fixture& f = Shared();
  const auto requests = CrossBaseRequests(4000);
  std::vector<double> us;
  us.reserve(requests.size());
  int complete = 0;
  for (const Request& r : requests) {
    const auto began = std::chrono::steady_clock::now();
    const PathResult result = f.nav.FindPath(r.start, r.end);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    complete += result.status == PathStatus::Complete ? 1 : 0;
  }
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
  bench::PrintSummary("path_requests", static_cast<double>(us.size()));
  bench::PrintSummary("path_complete", complete);
  bench::PrintSummary("navmesh_polygons", f.nav.PolygonCount());
  bench::PrintSummary("navmesh_build_ms", f.build_ms);
  bench::PrintSummary("path_p50_us", at(0.50));
  bench::PrintSummary("path_p99_us", at(0.99));
  // What the queue adds: a frame's worth of queued requests against the same requests answered
  // directly.
  const auto& ns = reporter.nanoseconds;
  if (ns.count("BM_QueuedRequestsPerFrame") && ns.count("BM_FindPathCrossBase")) {
    const double queued = ns.at("BM_QueuedRequestsPerFrame") / f.nav.Settings().max_requests_per_frame;
    bench::PrintSummary("path_queue_overhead_ratio", queued / ns.at("BM_FindPathCrossBase"));
  }
}

}  // namespace
}  // namespace garrison

int main(int argc, char** argv) {
  return garrison::bench::RunAll(argc, argv, garrison::PrintSummary);
}
