/*
 * Pins the order in which the engine calls component hooks, and when destroys and scene loads
 * asked for inside such hooks are carried out. Recorder and Actor components write every hook they
 * implement into a shared Journal; a test changes entities or steps frames, then takes the lines
 * and compares them with the exact sequence expected. The journal must be declared before the
 * engine, because components still write to it while the engine is torn down. The last tests cover
 * handles, component lookup and transforms, mostly by reading state directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// Writes every hook it receives into a shared journal, tagged with its label.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& label, const char* hook) { lines.push_back(label + "." + hook); }
  // Hands over the lines and leaves the list empty in one step, so each expectation covers just
  // the hooks since the previous Take. Calling it without using the result discards setup noise.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// The hooks use the journal pointer without a check, so it must be set before the first hook can
// run. AddRecorder does that in the initializer passed to AddComponent.
class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  void OnCreated() override { journal->Add(label, "created"); }
  void OnEnabled() override { journal->Add(label, "enabled"); }
  void OnFirstTick() override { journal->Add(label, "first"); }
  void OnTick() override { journal->Add(label, "tick"); }
  void OnLateTick() override { journal->Add(label, "late"); }
  void OnDisabled() override { journal->Add(label, "disabled"); }
  void OnDestroyed() override { journal->Add(label, "destroyed"); }
};

// On an active entity, created and enabled are already in the journal when this returns, because
// AddComponent runs the initializer and then those hooks before handing back the reference.
Recorder& AddRecorder(Entity& entity, Journal& journal, std::string label) {
  return entity.AddComponent<Recorder>([&](Recorder& r) {
    r.journal = &journal;
    r.label = std::move(label);
  });
}

using Lines = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderOverAWholeLife) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  Entity& entity = engine.CreateEntity("a", nullptr, false);
  AddRecorder(entity, journal, "a");
  EXPECT_TRUE(journal.lines.empty()) << "nothing runs before the entity is active";

  // The cases are successive steps in the life of one entity, not independent samples. Each relies
  // on the state left by the one before, so reordering or removing one changes what the later ones
  // see.
  struct Case {
    const char* why;
    std::function<void()> act;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"activation creates then enables", [&] { entity.SetActive(true); }, {"a.created", "a.enabled"}},
      {"the first frame runs the first tick before the tick",
       [&] { engine.Step(kGameFrame); },
       {"a.first", "a.tick", "a.late"}},
      {"later frames tick only", [&] { engine.Step(kGameFrame); }, {"a.tick", "a.late"}},
      {"deactivation disables", [&] { entity.SetActive(false); }, {"a.disabled"}},
      {"inactive entities do not tick", [&] { engine.Step(kGameFrame); }, {}},
      {"reactivation enables without creating again", [&] { entity.SetActive(true); }, {"a.enabled"}},
      {"the first tick is never repeated", [&] { engine.Step(kGameFrame); }, {"a.tick", "a.late"}},
      {"destroy is deferred to the end of the frame, after the late tick",
       [&] {
         // An ordinary frame whose lines are thrown away, so that the expected list holds the
         // killer's frame alone.
         engine.Step(kGameFrame);  // nothing special
         journal.Take();
         // Asks for the destroy in the middle of a frame. The victim still gets its late tick
         // there, and its disabled and destroyed hooks follow at the end of the same Step.
         struct Killer : Component {
           Entity* victim = nullptr;
           void OnTick() override { GetEngine().Destroy(*victim); }
         };
         engine.CreateEntity("killer").AddComponent<Killer>([&](Killer& k) { k.victim = &entity; });
         engine.Step(kGameFrame);
       },
       {"a.tick", "a.late", "a.disabled", "a.destroyed"}},
  };
  for (const Case& c : cases) {
    journal.Take();
    c.act();
    EXPECT_EQ(journal.Take(), c.expected) << c.why;
  }
}

TEST(Lifecycle, NestedEntitiesFollowTheirParents) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  Entity& parent = engine.CreateEntity("p", nullptr, false);
  // The child's own flag is on, but its parent is inactive, so it counts as inactive in the
  // hierarchy and none of its hooks run yet.
  Entity& child = engine.CreateEntity("c", &parent, true);
  Entity& sleeper = engine.CreateEntity("s", &parent, false);
  AddRecorder(parent, journal, "p");
  AddRecorder(child, journal, "c");
  AddRecorder(sleeper, journal, "s");
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  // Activation goes from parent to child and finishes created and enabled for one entity before it
  // starts the next. The sleeper's own flag is off, so it is passed over.
  EXPECT_EQ(journal.Take(), (Lines{"p.created", "p.enabled", "c.created", "c.enabled"}));
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_FALSE(sleeper.ActiveInHierarchy());

  parent.SetActive(false);
  EXPECT_EQ(journal.Take(), (Lines{"p.disabled", "c.disabled"}));
  // Switching the parent off leaves the child's own flag alone, and that is why the child comes
  // back with the parent below.
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  journal.Take();
  // Two passes with opposite directions: the disabled hooks run from parent to child, then the
  // destroyed hooks from child to parent, so a parent's OnDestroyed runs after its children's.
  engine.Destroy(parent);  // outside a frame: at once
  EXPECT_EQ(journal.Take(), (Lines{"p.disabled", "c.disabled", "c.destroyed", "p.destroyed"}))
      << "children go first; the inactive one was never created, so it is not destroyed";
}

// Moves its entity under another parent as soon as it is switched off.
class MoveAwayWhenDisabled : public Component {
 public:
  // Must be set before the entity is switched off; the hook passes it on as it stands, and
  // SetParent(nullptr) elsewhere in these tests makes an entity a root.
  Entity* new_parent = nullptr;
  void OnDisabled() override { GetEntity().SetParent(new_parent); }
};

TEST(Lifecycle, AChildMovingAwayWhileItsParentSwitchesOffSkipsNoSibling) {
  Journal journal;
  Engine engine;
  Entity& elsewhere = engine.CreateEntity("elsewhere");
  Entity& parent = engine.CreateEntity("p");
  Entity& mover = engine.CreateEntity("m", &parent);
  Entity& second = engine.CreateEntity("b", &parent);
  Entity& third = engine.CreateEntity("c", &parent);
  // Added ahead of the mover's recorder on purpose: components are disabled in the order they were
  // added, so the move has happened before the recorder would be told.
  mover.AddComponent<MoveAwayWhenDisabled>([&](MoveAwayWhenDisabled& m) { m.new_parent = &elsewhere; });
  AddRecorder(mover, journal, "m");
  AddRecorder(second, journal, "b");
  AddRecorder(third, journal, "c");
  journal.Take();

  // The mover leaves the parent's child list while that list is being walked. A plain index would
  // then step over the next sibling, b, and leave it active.
  parent.SetActive(false);
  EXPECT_EQ(mover.Parent(), &elsewhere);
  EXPECT_TRUE(mover.ActiveInHierarchy()) << "it now hangs under an active parent";
  EXPECT_FALSE(second.ActiveInHierarchy());
  EXPECT_FALSE(third.ActiveInHierarchy());
  EXPECT_EQ(journal.Take(), (Lines{"b.disabled", "c.disabled"}))
      << "the mover was back in an active hierarchy before its recorder's turn came";
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabled) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  Entity& entity = engine.CreateEntity("e", nullptr, false);
  Recorder& recorder = AddRecorder(entity, journal, "r");
  // Disabled before the entity is first activated. Activation still creates the component, but its
  // enabled hook and first tick are held back until SetEnabled(true), which is why both show up in
  // the second list.
  recorder.SetEnabled(false);
  entity.SetActive(true);
  engine.Step(kGameFrame);
  EXPECT_EQ(journal.Take(), (Lines{"r.created"}));
  recorder.SetEnabled(true);
  engine.Step(kGameFrame);
  EXPECT_EQ(journal.Take(), (Lines{"r.enabled", "r.first", "r.tick", "r.late"}));
}

TEST(Lifecycle, ComponentAddedDuringATickWaitsForTheNextFrame) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  // The done flag limits this to one recorder; without it, every frame would add another and the
  // second list would hold extra lines.
  struct Spawner : Component {
    Journal* journal = nullptr;
    bool done = false;
    void OnTick() override {
      if (done) return;
      done = true;
      AddRecorder(GetEntity(), *journal, "late-comer");
    }
  };
  engine.CreateEntity("e").AddComponent<Spawner>([&](Spawner& s) { s.journal = &journal; });
  engine.Step(kGameFrame);
  // Created and enabled run inside AddComponent, even in the middle of a tick. The first tick, the
  // tick and even this frame's late tick wait for the next Step.
  EXPECT_EQ(journal.Take(), (Lines{"late-comer.created", "late-comer.enabled"}));
  engine.Step(kGameFrame);
  EXPECT_EQ(journal.Take(), (Lines{"late-comer.first", "late-comer.tick", "late-comer.late"}));
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheOthers) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  Recorder& doomed = AddRecorder(entity, journal, "x");
  AddRecorder(entity, journal, "y");
  engine.Step(kGameFrame);
  journal.Take();
  // Watches the component across the destroy. The plain reference must not be used after it,
  // whereas the handle can still be asked and reads empty.
  Handle<Recorder> handle(doomed);
  engine.Destroy(doomed);  // outside a frame: at once
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal.Take(), (Lines{"x.disabled", "x.destroyed"}));
  engine.Step(kGameFrame);
  EXPECT_EQ(journal.Take(), (Lines{"y.tick", "y.late"}));
  EXPECT_EQ(entity.GetComponents<Recorder>().size(), 1u);
}

// A component that runs a piece of work from one of its hooks, to ask for destroys and loads
// from inside the engine's own work.
class Actor : public Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void(Actor&)> on_created;
  std::function<void(Actor&)> on_disabled;
  std::function<void(Actor&)> on_destroyed;
  void OnCreated() override { Run("created", on_created); }
  void OnEnabled() override { journal->Add(label, "enabled"); }
  void OnDisabled() override { Run("disabled", on_disabled); }
  void OnDestroyed() override { Run("destroyed", on_destroyed); }

 private:
  // The hook is written down before its work runs, so whatever the work sets off appears after it
  // in the journal. An empty function means the actor just records.
  void Run(const char* hook, const std::function<void(Actor&)>& work) {
    journal->Add(label, hook);
    if (work) work(*this);
  }
};

// The pointer to member picks which of the three work slots receives the function. With the
// default null, no slot is filled and the actor behaves as a plain recorder.
Actor& AddActor(Entity& entity, Journal& journal, std::string label,
                std::function<void(Actor&)> Actor::*hook = nullptr, std::function<void(Actor&)> work = {}) {
  return entity.AddComponent<Actor>([&](Actor& a) {
    a.journal = &journal;
    a.label = std::move(label);
    if (hook) a.*hook = std::move(work);
  });
}

// Between frames (a scene being built, a test setting up) a destroy would otherwise happen at once,
// while the engine is still walking the very entity or component list that the hook came from.
TEST(Lifecycle, DestroysAskedForByHooksBetweenFramesWaitForTheEngineWork) {
  auto destroy_entity = [](Actor& a) { a.GetEngine().Destroy(a.GetEntity()); };
  {
    // OnCreated destroys its own entity while activation is still walking the entity's components.
    Journal journal;
    Engine engine;
    Entity& entity = engine.CreateEntity("e", nullptr, false);
    AddActor(entity, journal, "a", &Actor::on_created, destroy_entity);
    AddActor(entity, journal, "b");
    Handle<Entity> handle(entity);
    entity.SetActive(true);
    EXPECT_FALSE(handle) << "destroyed once the activation is over";
    // The destroy is asked for in a.created, yet a.enabled and both hooks of b still come first.
    // Carried out at once, it would free the component list that the activation is walking.
    EXPECT_EQ(journal.Take(), (Lines{"a.created", "a.enabled", "b.created", "b.enabled", "a.disabled",
                                     "b.disabled", "a.destroyed", "b.destroyed"}));
  }
  {
    // A component added to an active entity destroys itself in OnCreated.
    Journal journal;
    Engine engine;
    Entity& entity = engine.CreateEntity("e");
    // (The reference AddComponent returns is already stale then, so the handle is taken inside.)
    Handle<Actor> handle;
    // The work runs inside AddComponent, and the component is gone by the time that call returns.
    // The result of AddActor is therefore ignored, and the entity itself survives with no
    // components.
    AddActor(entity, journal, "a", &Actor::on_created, [&](Actor& a) {
      handle = Handle<Actor>(a);
      a.GetEngine().Destroy(a);
    });
    EXPECT_FALSE(handle);
    EXPECT_TRUE(entity.Components().empty());
    EXPECT_EQ(journal.Take(), (Lines{"a.created", "a.enabled", "a.disabled", "a.destroyed"}));
  }
  {
    // A child's OnDisabled destroys its parent while the parent is being deactivated.
    Journal journal;
    Engine engine;
    Entity& parent = engine.CreateEntity("p");
    Entity& child = engine.CreateEntity("c", &parent);
    AddActor(parent, journal, "p");
    // The parent is captured by reference and is still alive when the hook runs, since its destroy
    // waits until the whole deactivation has ended. That is why c2.disabled comes before the first
    // destroyed line.
    AddActor(child, journal, "c", &Actor::on_disabled, [&](Actor& a) { a.GetEngine().Destroy(parent); });
    AddActor(child, journal, "c2");
    Handle<Entity> handle(parent);
    journal.Take();
    parent.SetActive(false);
    EXPECT_FALSE(handle);
    // Each disabled hook appears once: the components were already switched off when the postponed
    // destroy began, so it adds the destroyed hooks alone.
    EXPECT_EQ(journal.Take(), (Lines{"p.disabled", "c.disabled", "c2.disabled", "c.destroyed", "c2.destroyed",
                                     "p.destroyed"}));
  }
  {
    // A child's OnDestroyed destroys its parent, which is being destroyed around it.
    Journal journal;
    Engine engine;
    Entity& parent = engine.CreateEntity("p");
    Entity& child = engine.CreateEntity("c", &parent);
    AddActor(parent, journal, "p");
    // Asks again for a destroy that is already under way. The second request must add nothing, so
    // p.destroyed appears once and the entity is not freed twice.
    AddActor(child, journal, "c", &Actor::on_destroyed, [&](Actor& a) { a.GetEngine().Destroy(parent); });
    journal.Take();
    engine.Destroy(parent);
    EXPECT_EQ(journal.Take(), (Lines{"p.disabled", "c.disabled", "c.destroyed", "p.destroyed"}));
    EXPECT_TRUE(engine.RootEntities().empty());
  }
}

TEST(Lifecycle, SceneLoadAskedForWhileASceneIsBuiltFollowsThatBuild) {
  // A boot scene whose first component opens the world at once: the boot scene finishes building
  // (and its entity gets its hooks) before the world replaces it.
  Journal journal;
  Engine engine;
  engine.RegisterScene(0, "boot", [&](Engine& e, Scene&) {
    Entity& boot = e.CreateEntity("boot");
    AddActor(boot, journal, "boot", &Actor::on_created, [](Actor& a) { a.GetEngine().LoadScene(1); });
    AddActor(boot, journal, "after");
  });
  engine.RegisterScene(1, "world",
                       [&](Engine& e, Scene&) { AddActor(e.CreateEntity("world"), journal, "world"); });
  // No frame is stepped here. Both builds are complete when the call returns: the boot scene is
  // built, receives its hooks and is torn down, and then the world is built.
  engine.LoadScene(0);
  EXPECT_EQ(engine.ActiveScene()->Index(), 1);
  EXPECT_EQ(engine.FindEntity("boot"), nullptr);
  EXPECT_NE(engine.FindEntity("world"), nullptr);
  EXPECT_EQ(journal.Take(),
            (Lines{"boot.created", "boot.enabled", "after.created", "after.enabled", "boot.disabled",
                   "after.disabled", "boot.destroyed", "after.destroyed", "world.created", "world.enabled"}));
}

TEST(Handles, ReadEmptyOnceTheObjectIsDestroyed) {
  Journal journal;
  Engine engine;
  Entity& entity = engine.CreateEntity("e");
  Handle<Entity> entity_handle(entity);
  // A handle to the base class can be made from a derived component and follows the same object,
  // so it empties along with it.
  Handle<Component> component_handle(AddRecorder(entity, journal, "r"));
  engine.StepFrames(2, kGameFrame);
  ASSERT_TRUE(entity_handle);
  ASSERT_TRUE(component_handle);
  engine.Destroy(entity);
  EXPECT_FALSE(entity_handle);
  EXPECT_FALSE(component_handle);
  // A new object may reuse the slot; the old handle must still read empty.
  Entity& replacement = engine.CreateEntity("again");
  EXPECT_FALSE(entity_handle);
  EXPECT_EQ(Handle<Entity>(replacement).Get(), &replacement);
}

TEST(Lookup, FindsComponentsOnChildrenParentsAndTheScene) {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine;
  Entity& root = engine.CreateEntity("root");
  Entity& child = engine.CreateEntity("child", &root);
  Entity& hidden = engine.CreateEntity("hidden", &child, false);
  // Listed as h, this recorder sits on an inactive entity under an active one. That makes the
  // counts below 1 by default and 2 when inactive entities are included.
  Recorder& on_hidden = AddRecorder(hidden, journal, "h");
  Recorder& on_child = AddRecorder(child, journal, "c");

  EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &on_child);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  for (const bool include_inactive : {false, true}) {
    std::vector<Recorder*> visited;
    root.ForEachInChildren<Recorder>([&](Recorder& r) { visited.push_back(&r); }, include_inactive);
    // Comparing the two vectors checks the order of the visit as well as the set of components
    // found.
    EXPECT_EQ(visited, root.GetComponentsInChildren<Recorder>(include_inactive)) << "the same walk, no list";
  }
  // The search upward starts at the entity itself. Since hidden is inactive, its own recorder is
  // passed over and the one on child is the nearest match.
  EXPECT_EQ(hidden.GetComponentInParent<Recorder>(), &on_child) << "an inactive entity is skipped";
  EXPECT_EQ(hidden.GetComponentInParent<Recorder>(true), &on_hidden);
  EXPECT_EQ(engine.FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(engine.FindAll<Recorder>(true).size(), 2u);
  EXPECT_EQ(engine.FindEntity("hidden"), &hidden);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  Engine engine;
  Entity& a = engine.CreateEntity("a");
  a.SetPosition({10, 0, 0});
  a.SetEulerAngles({0, 90, 0});
  a.SetLocalScale({2, 2, 2});
  Entity& b = engine.CreateEntity("b");
  b.SetPosition({10, 0, 5});
  // Passing true keeps the world pose, so the local values are worked out anew: with the parent
  // scaled by 2, a world scale of 1 needs a local 0.5, and the 5 units between them become 2.5.
  b.SetParent(&a, true);
  EXPECT_NEAR(glm::distance(b.Position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.WorldScale(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
  // +z of `a` points along world +x after a 90 degree yaw; b lies 5 units along world +z = a's -x.
  EXPECT_NEAR(glm::distance(b.LocalPosition(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(a.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // Moving the parent by -10 along x carries the child from (10, 0, 5) to (0, 0, 5), though
  // nothing is set on the child itself.
  a.SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::distance(b.Position(), glm::vec3(0, 0, 5)), 0.0f, 1e-5f)
      << "the world cache follows a parent move";
  // Passing false keeps the local values instead, so the child jumps: its local (-2.5, 0, 0) is
  // now read as a world position.
  b.SetParent(nullptr, false);
  EXPECT_NEAR(glm::distance(b.Position(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-5f);
}

TEST(Transform, EulerAnglesRoundTrip) {
  Engine engine;
  Entity& e = engine.CreateEntity("e");
  // The first angles stay below 90 degrees, short of the pole where different triples describe the
  // same rotation and could not be compared axis by axis.
  const std::vector<glm::vec3> table = {{0, 0, 0},  {30, 0, 0},    {0, 45, 0},
                                        {0, 0, 60}, {10, 200, 30}, {80, 300, 350}};
  for (glm::vec3 angles : table) {
    e.SetEulerAngles(angles);
    const glm::vec3 back = e.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      // Angles are compared around the circle. For 350 read back as -10, the gap of 360 wraps to
      // 0; a gap of 359.9995 is turned into 0.0005 by the next line.
      float difference = std::fmod(std::abs(back[i] - angles[i]), 360.0f);
      difference = std::min(difference, 360.0f - difference);
      EXPECT_NEAR(difference, 0.0f, 1e-3f)
          << "axis " << i << " of " << angles.x << "," << angles.y << "," << angles.z;
    }
  }
}

}  // namespace
}  // namespace garrison
