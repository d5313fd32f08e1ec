// The economy's items in a busy frame: 500 banknotes lying within reach of the player's money
// magnet (collected ones are topped up from the pool, so 500 always lie there), and a worker whose
// taker pulls ammunition boxes from a pickup area while its giver hands them on to a delivery
// area, 200 items cycling through the pool. Reports the time of one frame and the heap
// allocations of a warm frame (counted by replacing the global operator new; the target is 0).
//
// Summary lines on stdout: economy_frame_us, economy_allocs_per_frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../tests/economy/item_template.h"
#include "allocation_counter.h"
#include "bench_support.h"
#include "core/asset_registry.h"
#include "core/ref_value.h"
#include "economy/collectible_resource.h"
#include "economy/inventory_element.h"
#include "economy/inventory_owner.h"
#include "economy/pickup_area.h"
#include "economy/resource_magnet.h"
#include "economy/resource_object.h"
#include "economy/stack_area_kinds.h"
#include "economy/stack_capacity_provider.h"
#include "economy/stack_giver.h"
#include "economy/stack_taker.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"

namespace {

using namespace garrison;
using namespace garrison::economy;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLyingBanknotes = 500;
constexpr int kCyclingItems = 200;
constexpr int kMoneyLayer = 9;
constexpr int kBoxLayer = 11;

struct EconomyScene {
  Engine engine;
  core::IntRef* ground = nullptr;
  DeliveryArea* delivery = nullptr;
  Entity* player = nullptr;

  EconomyScene() {
    auto& assets = engine.Get<core::AssetRegistry>();
    auto* money = assets.Create<ResourceSo>("money");
    money->SaveKey = "Money";
    auto* ammunition = assets.Create<ResourceSo>("ammunition");
    ammunition->SaveKey = "Ammunition";
    ground = assets.Create<core::IntRef>("dropped_money_count");
    auto* alive = assets.Create<core::BoolRef>("player_is_alive");
    alive->SetValue(true);
    testing::RegisterItemTemplate(engine, "banknote", money, kMoneyLayer, ground);
    testing::RegisterItemTemplate(engine, "box", ammunition, kBoxLayer, nullptr);

    Entity& floor = engine.CreateEntity("Floor");
    floor.SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};

    Entity& inventory = engine.CreateEntity("PlayerInventory", nullptr, false);
    inventory.AddComponent<PlayerInventory>();
    Entity& element = engine.CreateEntity("Money", &inventory);
    element.AddComponent<InventoryElement>().Data = money;
    inventory.SetActive(true);

    player = &engine.CreateEntity("Player", nullptr, false);
    player->AddComponent<PlayerMoneyMagnetToInventory>([&](PlayerMoneyMagnetToInventory& m) {
      m.ResourceData = money;
      m.CollectibleResourceLayer = {kMoneyLayer};
      m.Radius = 6.0f;
      m.PlayerIsAlive = alive;
      m.InventoryElementController = element.GetComponent<InventoryElement>();
    });
    player->SetActive(true);

    // The worker far from the money: its stack, a pickup area and a delivery area.
    Entity& worker = engine.CreateEntity("Worker");
    worker.SetPosition({100.0f, 0.0f, 100.0f});
    StackArea& own = MakeStack<CarryWorkerStackArea>(worker, "Back", kCyclingItems);
    Entity& pickup_place = engine.CreateEntity("Pickup", nullptr, false);
    pickup_place.SetPosition({104.0f, 0.0f, 100.0f});
    auto& pickup_volume = pickup_place.AddComponent<BoxCollider>();
    pickup_volume.is_trigger = true;
    pickup_place.AddComponent<EndlessPickupArea>().ObjectToSpawn = "box";
    pickup_place.SetActive(true);
    Entity& delivery_place = engine.CreateEntity("Delivery Place");
    delivery_place.SetPosition({96.0f, 0.0f, 100.0f});
    delivery = &MakeStack<DeliveryArea>(delivery_place, "Delivery", kCyclingItems);
    auto& delivery_volume = delivery->GetEntity().AddComponent<BoxCollider>();
    delivery_volume.is_trigger = true;

    auto& taker = worker.AddComponent<CarryWorkerStackTaker>([&](CarryWorkerStackTaker& t) {
      t.ProcessingDuration = kFrame;
      t.StackController = &own;
    });
    auto& giver = worker.AddComponent<CarryWorkerStackGiver>([&](CarryWorkerStackGiver& g) {
      g.ProcessingDuration = kFrame;
      g.StackController = &own;
    });
    taker.OnTriggerEnter(pickup_volume);
    giver.OnTriggerEnter(delivery_volume);
  }

  template <class Kind>
  Kind& MakeStack(Entity& parent, const std::string& name, int slots) {
    Entity& holder = engine.CreateEntity(name, &parent, false);
    auto& stack = holder.AddComponent<Kind>();
    for (int i = 0; i < slots; ++i) {
      Entity& slot = engine.CreateEntity("Slot", &holder);
      slot.SetLocalPosition({0.0f, 0.1f * static_cast<float>(i), 0.0f});
      stack.Points.push_back(slot.GetHandle());
    }
    auto& provider = holder.AddComponent<CapacityProviderManual>();
    provider.Capacity = slots;
    stack.CapacityProvider = &provider;
    holder.SetActive(true);
    return stack;
  }

  // Keeps 500 banknotes on the ground around the player and the delivery area from filling up
  // (a turret using its boxes).
  void TopUp() {
    Pool& pool = engine.Get<Pool>();
    Random& random = engine.Get<Random>();
    while (ground->Value() < kLyingBanknotes) {
      const glm::vec2 spot = random.InsideUnitCircle() * 5.5f;
      Entity* copy = pool.Spawn("banknote", {spot.x, 0.06f, spot.y});
      copy->GetComponent<CollectibleResource>()->BeginLying(0.0f);
    }
    if (delivery->IsFull()) {
      while (ResourceObject* box = delivery->GetFromStack()) box->Despawn();
    }
  }

  void Frame() {
    TopUp();
    engine.Step(kFrame);
  }
};

double g_frame_us = 0.0;
double g_allocs_per_frame = -1.0;

void BM_EconomyFrame(benchmark::State& state) {
  EconomyScene scene;
  // Warm: every pool, tween slot and buffer has grown to what the steady state needs.
  for (int i = 0; i < 1200; ++i) scene.Frame();
  for (auto _ : state) {
    scene.Frame();
    benchmark::ClobberMemory();
  }
  constexpr int kCountedFrames = 600;
  bench::StartCountingAllocations();
  for (int i = 0; i < kCountedFrames; ++i) scene.Frame();
  g_allocs_per_frame = static_cast<double>(bench::StopCountingAllocations()) / kCountedFrames;
  state.counters["allocs_per_frame"] = g_allocs_per_frame;
}
BENCHMARK(BM_EconomyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAll(argc, argv, [](const bench::RecordingReporter& reporter) {
    const auto found = reporter.nanoseconds.find("BM_EconomyFrame");
    g_frame_us = found != reporter.nanoseconds.end() ? found->second / 1000.0 : 0.0;
    std::printf("economy_frame_us %.1f\n", g_frame_us);
    std::printf("economy_allocs_per_frame %.2f\n", g_allocs_per_frame);
  });
}
