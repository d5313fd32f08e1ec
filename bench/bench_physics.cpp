// Physics benchmarks.
//   BM_OverlapSphere/N   radius-5 overlap queries among N static spheres laid out at the same
//                        density (one per 2 × 2 m), so every query finds about the same colliders
//                        and only the broadphase sees N grow: overlap_scaling = t(10000) / t(1000),
//                        about 1 for a tree, about 10 for a scan.
//   BM_KinematicStep     one frame with one physics step: 500 kinematic balls walked with
//                        MovePosition across 100 trigger areas, contacts delivered.
//   BM_StaticStep/N      one frame with one physics step over N static colliders, nothing moving.
//   BM_BareBulletStatic/N  the same N spheres as static objects of a Bullet world set up as the
//                        service sets up its own, stepped directly: static_step_vs_bullet_ratio =
//                        BM_StaticStep / BM_BareBulletStatic, what the service adds to Bullet.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;

struct OverlapScene {
  explicit OverlapScene(int count) : side(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))) {
    Physics& physics = engine.Get<Physics>();
    for (int i = 0; i < count; ++i) {
      Entity& e = engine.CreateEntity("s", nullptr, false);
      e.SetPosition({static_cast<float>(i % side) * kSpacing, 0.0f, static_cast<float>(i / side) * kSpacing});
      e.SetLayer(i % 4 == 0 ? 1 : 2);
      e.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.5f; });
      e.SetActive(true);
    }
    engine.Step(kStep);
    // Query points well inside the grid, the same sequence for every N.
    std::mt19937 random(7);
    const float extent = static_cast<float>(side - 1) * kSpacing;
    std::uniform_real_distribution<float> offset(-10.0f, 10.0f);
    for (glm::vec3& point : points) {
      point = glm::vec3(extent * 0.5f + offset(random), 0.0f, extent * 0.5f + offset(random));
    }
    (void)physics;
  }
  Engine engine;
  int side;
  std::array<glm::vec3, 256> points{};
};

void BM_OverlapSphere(benchmark::State& state) {
  OverlapScene scene(static_cast<int>(state.range(0)));
  Physics& physics = scene.engine.Get<Physics>();
  std::array<Collider*, 64> buffer{};
  std::size_t i = 0;
  long found = 0;
  for (auto _ : state) {
    found +=
        physics.OverlapSphere(scene.points[i++ & 255], 5.0f, buffer, LayerMask::All(), QueryTriggers::Ignore);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(1000)->Arg(10000);

// The fixed cost of a step in a big static scene: every collider's transform version is checked.
void BM_StaticStep(benchmark::State& state) {
  OverlapScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.engine.Step(kStep);
}
BENCHMARK(BM_StaticStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStatic(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setForceUpdateAllAabbs(false);
  std::vector<std::unique_ptr<btSphereShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < count; ++i) {
    auto shape = std::make_unique<btSphereShape>(0.5f);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setWorldTransform(btTransform(
        btQuaternion::getIdentity(),
        btVector3(static_cast<float>(i % side) * kSpacing, 0.0f, static_cast<float>(i / side) * kSpacing)));
    world.addCollisionObject(object.get());
    object->forceActivationState(ISLAND_SLEEPING);
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(object));
  }
  world.stepSimulation(kStep, 0);
  for (auto _ : state) world.stepSimulation(kStep, 0);
  for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BareBulletStatic)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Walks its ball around a circle with MovePosition, as the units move their bodies.
class Walker : public Component {
 public:
  glm::vec3 centre{0.0f};
  float radius = 5.0f;
  float phase = 0.0f;
  void OnPhysicsStep() override {
    phase += 0.5f * kStep;
    body->MovePosition(centre + radius * glm::vec3(std::cos(phase), 0.0f, std::sin(phase)));
  }
  void OnEnabled() override { body = GetEntity().GetComponent<RigidBody>(); }
  RigidBody* body = nullptr;
};

// Counts contacts so the delivery does real work.
class AreaCounter : public Component {
 public:
  long* counter = nullptr;
  void OnTriggerEnter(Collider&) override { ++*counter; }
  void OnTriggerExit(Collider&) override { ++*counter; }
};

void BM_KinematicStep(benchmark::State& state) {
  Engine engine;
  engine.Get<Physics>();
  long contacts = 0;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(0.0f, 100.0f);
  for (int i = 0; i < 100; ++i) {
    Entity& area = engine.CreateEntity("area", nullptr, false);
    area.SetPosition(
        {static_cast<float>(i % 10) * 10.0f + 5.0f, 0.0f, static_cast<float>(i / 10) * 10.0f + 5.0f});
    area.AddComponent<BoxCollider>([](BoxCollider& c) {
      c.size = {4.0f, 2.0f, 4.0f};
      c.is_trigger = true;
    });
    area.AddComponent<AreaCounter>([&](AreaCounter& a) { a.counter = &contacts; });
    area.SetActive(true);
  }
  for (int i = 0; i < 500; ++i) {
    Entity& unit = engine.CreateEntity("unit", nullptr, false);
    const glm::vec3 centre(across(random), 0.0f, across(random));
    unit.SetPosition(centre + glm::vec3(5.0f, 0.0f, 0.0f));
    unit.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
      c.radius = 0.4f;
      c.height = 1.8f;
    });
    unit.AddComponent<RigidBody>([](RigidBody& b) { b.is_kinematic = true; });
    unit.AddComponent<Walker>([&](Walker& w) {
      w.centre = centre;
      w.phase = across(random);
    });
    unit.SetActive(true);
  }
  engine.StepFrames(5, kStep);
  for (auto _ : state) engine.Step(kStep);
  state.counters["contacts_per_step"] =
      static_cast<double>(contacts) / static_cast<double>(state.iterations() + 5);
}
BENCHMARK(BM_KinematicStep)->Unit(benchmark::kMicrosecond);

void PrintSummary(const bench::RecordingReporter& reporter) {
  const auto& ns = reporter.nanoseconds;
  if (ns.count("BM_OverlapSphere/1000") && ns.count("BM_OverlapSphere/10000")) {
    const double small = ns.at("BM_OverlapSphere/1000");
    const double large = ns.at("BM_OverlapSphere/10000");
    bench::PrintSummary("overlap_scaling", large / small);
    bench::PrintSummary("overlap_us_1000", small / 1000.0);
    bench::PrintSummary("overlap_us_10000", large / 1000.0);
  }
  if (ns.count("BM_KinematicStep")) {
    bench::PrintSummary("kinematic_step_us", ns.at("BM_KinematicStep") / 1000.0);
  }
  if (ns.count("BM_StaticStep/10000")) {
    bench::PrintSummary("static_step_us_10000", ns.at("BM_StaticStep/10000") / 1000.0);
  }
  if (ns.count("BM_StaticStep/10000") && ns.count("BM_BareBulletStatic/10000")) {
    bench::PrintSummary("static_step_vs_bullet_ratio",
                        ns.at("BM_StaticStep/10000") / ns.at("BM_BareBulletStatic/10000"));
  }
}

}  // namespace
}  // namespace garrison

int main(int argc, char** argv) {
  return garrison::bench::RunAll(argc, argv, garrison::PrintSummary);
}
