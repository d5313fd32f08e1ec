#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace garrison {
namespace {

// A type searched for that is not a component: found beside Component by a cross-cast, at another
// address than the component itself.
struct Wearable {
  virtual ~Wearable() = default;
  int size = 0;
};

class Part : public Component {};
class Wheel : public Part {};
class Hat : public Component, public Wearable {};
class Sign : public Component {};

// Switches a named entity off from its OnDisabled, and looks for parts right then: the search runs
// while the engine is in the middle of a change.
class Watcher : public Component {
 public:
  std::vector<std::size_t> seen;
  void OnDisabled() override { seen.push_back(GetEngine().FindAll<Part>().size()); }
};

// What a search finds by walking the roots the way the engine does, with no memory.
template <class T>
std::vector<T*> Walk(const Engine& engine, bool include_inactive) {
  std::vector<T*> out;
  for (Entity* root : engine.RootEntities()) {
    for (T* found : root->GetComponentsInChildren<T>(include_inactive)) out.push_back(found);
  }
  return out;
}

void ExpectSameAsWalk(const Engine& engine, const std::string& after) {
  for (bool inactive : {false, true}) {
    EXPECT_EQ(engine.FindAll<Part>(inactive), Walk<Part>(engine, inactive))
        << after << ", inactive " << inactive;
    EXPECT_EQ(engine.FindAll<Wheel>(inactive), Walk<Wheel>(engine, inactive)) << after;
    EXPECT_EQ(engine.FindAll<Wearable>(inactive), Walk<Wearable>(engine, inactive)) << after;
    EXPECT_EQ(engine.FindAll<Component>(inactive), Walk<Component>(engine, inactive)) << after;
    std::vector<Part*> visited;
    engine.ForEachFound<Part>([&](Part& part) { visited.push_back(&part); }, inactive);
    EXPECT_EQ(visited, Walk<Part>(engine, inactive)) << after << ": the same list, not copied";
    const std::vector<Wheel*> wheels = Walk<Wheel>(engine, inactive);
    EXPECT_EQ(engine.FindFirst<Wheel>(inactive), wheels.empty() ? nullptr : wheels.front()) << after;
  }
}

TEST(FindByType, ComponentAsGivesWhatDynamicCastGives) {
  Engine engine;
  Entity& entity = engine.CreateEntity("Things");
  std::vector<Component*> things{&entity.AddComponent<Part>(), &entity.AddComponent<Wheel>(),
                                 &entity.AddComponent<Hat>(), &entity.AddComponent<Sign>()};
  // Twice: the second round answers from what the first remembered.
  for (int round = 0; round < 2; ++round) {
    for (Component* thing : things) {
      EXPECT_EQ(ComponentAs<Part>(*thing), dynamic_cast<Part*>(thing));
      EXPECT_EQ(ComponentAs<Wheel>(*thing), dynamic_cast<Wheel*>(thing));
      EXPECT_EQ(ComponentAs<Wearable>(*thing), dynamic_cast<Wearable*>(thing));
      EXPECT_EQ(ComponentAs<Sign>(*thing), dynamic_cast<Sign*>(thing));
      EXPECT_EQ(ComponentAs<Component>(*thing), thing);
    }
  }
  EXPECT_NE(static_cast<void*>(ComponentAs<Wearable>(*things[2])), static_cast<void*>(things[2]))
      << "the cross-cast lands on the Wearable part of the hat";
  EXPECT_EQ(things[0]->Kind(), entity.AddComponent<Part>().Kind()) << "one kind per class";
  EXPECT_NE(things[0]->Kind(), things[1]->Kind());
}

TEST(FindByType, RememberedListsFollowEveryChangeOfTheHierarchy) {
  Engine engine;
  engine.RegisterScene(1, "Next", [](Engine& e, Scene&) { e.CreateEntity("Fresh").AddComponent<Wheel>(); });
  Entity& car = engine.CreateEntity("Car");
  Entity& axle = engine.CreateEntity("Axle", &car);
  Entity& spare = engine.CreateEntity("Spare", &car, false);
  Entity& shop = engine.CreateEntity("Shop");
  spare.AddComponent<Wheel>();
  ExpectSameAsWalk(engine, "start");

  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"a component added", [&] { axle.AddComponent<Wheel>(); }},
      {"a cross-cast component added", [&] { shop.AddComponent<Hat>(); }},
      {"an unrelated component added", [&] { shop.AddComponent<Sign>(); }},
      {"a child switched on", [&] { spare.SetActive(true); }},
      {"a parent switched off", [&] { car.SetActive(false); }},
      {"a parent switched on", [&] { car.SetActive(true); }},
      {"a child moved to another root", [&] { axle.SetParent(&shop); }},
      {"a child moved to the front", [&] { axle.SetSiblingIndex(0); }},
      {"a root moved to the front", [&] { shop.SetSiblingIndex(0); }},
      {"a child made a root", [&] { spare.SetParent(nullptr); }},
      {"a component destroyed", [&] { engine.Destroy(*spare.GetComponent<Wheel>()); }},
      {"an entity kept over loads", [&] { engine.MarkSurvivesLoad(car); }},
      {"an entity destroyed", [&] { engine.Destroy(axle); }},
      {"a destroy asked for in a frame, before the frame ends",
       [&] {
         engine.CreateEntity("Doomed").AddComponent<Part>();
         ExpectSameAsWalk(engine, "before the destroy");
         engine.Destroy(*engine.FindEntity("Doomed"), 0.01f);
         engine.Step(0.02f);
       }},
      {"a scene loaded", [&] { engine.LoadScene(1); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    ExpectSameAsWalk(engine, name);
  }
}

TEST(FindByType, ASearchFromAHookSeesTheChangeInProgress) {
  Engine engine;
  Entity& root = engine.CreateEntity("Root");
  auto& watcher = root.AddComponent<Watcher>();
  Entity& child = engine.CreateEntity("Child", &root);
  child.AddComponent<Part>();
  ASSERT_EQ(engine.FindAll<Part>().size(), 1u);
  // The root's watcher hears of the switch-off before the child does: the child's part is out of
  // sight already, as the walk would tell.
  root.SetActive(false);
  EXPECT_EQ(watcher.seen, std::vector<std::size_t>{0});
  EXPECT_TRUE(engine.FindAll<Part>().empty());
  EXPECT_EQ(engine.FindAll<Part>(true).size(), 1u);
}

}  // namespace
}  // namespace garrison
