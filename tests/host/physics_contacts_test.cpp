#include <gtest/gtest.h>

#include "physics_helpers.h"

namespace garrison::physics_test {
namespace {

// A floor area (static trigger) and a kinematic ball walked in and out by its transform, the way
// the player's body crosses areas. The area is created first, so its side hears every event first.
TEST(PhysicsTriggers, EnterStayExitAndEveryWayAnOverlapCanEnd) {
  World w;
  Entity& area = w.Box("area", glm::vec3(2.0f), {.trigger = true});
  Entity& mover = w.Ball("mover", 0.5f, {.position = {-5, 0, 0}});
  w.Listen(area);
  w.Listen(mover);
  auto* collider = mover.GetComponent<SphereCollider>();
  auto place = [&](float x) { mover.SetPosition({x, 0, 0}); };

  struct Case {
    const char* why;
    std::function<void()> act;
    Lines expected;
    bool step = true;
  };
  const Lines enter = {"area enter mover", "mover enter area"};
  const Lines exit = {"area exit mover", "mover exit area"};
  const std::vector<Case> cases = {
      {"apart: nothing", [] {}, {}},
      {"moving in: both sides hear the other", [&] { place(0.0f); }, enter},
      {"staying: no repeat", [] {}, {}},
      {"moving inside: still no repeat", [&] { place(0.6f); }, {}},
      {"moving out: exit on both sides", [&] { place(5.0f); }, exit},
      {"a sliver of overlap counts (the ball reaches 0.01 into the box)", [&] { place(1.49f); }, enter},
      {"disabling the mover's collider: exit at the next step, on both sides",
       [&] { collider->SetEnabled(false); }, exit},
      {"a disabled collider is not seen", [] {}, {}},
      {"re-enabling inside: enter again", [&] { collider->SetEnabled(true); }, enter},
      {"deactivating the mover: only the area hears the exit",
       [&] { mover.SetActive(false); },
       {"area exit mover"}},
      {"reactivating inside: enter on both sides", [&] { mover.SetActive(true); }, enter},
      {"disabled and re-enabled between two steps: exit, then a new enter",
       [&] {
         collider->SetEnabled(false);
         collider->SetEnabled(true);
       },
       {"area exit mover", "mover exit area", "area enter mover", "mover enter area"}},
      {"destroying the mover outside a frame: the area hears the exit at once",
       [&] { w.engine.Destroy(mover); },
       {"area exit mover"},
       false},
      {"and nothing more at the next step", [] {}, {}},
  };
  for (const Case& c : cases) {
    c.act();
    if (c.step) w.Steps();
    EXPECT_EQ(w.log.Take(), c.expected) << c.why;
  }
  EXPECT_EQ(w.physics.OverlapCount(), 0u);
}

// Which pairs report: at least one trigger, and at least one side belongs to a body.
TEST(PhysicsTriggers, AnEventNeedsATriggerAndABodyOnEitherSide) {
  struct Case {
    const char* why;
    std::function<void(World&)> build;  // builds "b" overlapping the trigger "a" at the origin
    bool reports;
  };
  const std::vector<Case> cases = {
      {"static solid collider: no body on either side", [](World& w) { w.Sphere("b", 0.5f); }, false},
      {"another static trigger", [](World& w) { w.Sphere("b", 0.5f, {.trigger = true}); }, false},
      {"kinematic body", [](World& w) { w.Ball("b", 0.5f); }, true},
      {"dynamic body without gravity", [](World& w) { w.Ball("b", 0.5f, {}, false); }, true},
      {"trigger on a kinematic body", [](World& w) { w.Ball("b", 0.5f, {.trigger = true}); }, true},
      {"collider on a child of a body's entity (the player's feet volume)",
       [](World& w) { w.FeetUnderBody("root", "b"); }, true},
  };
  for (const Case& c : cases) {
    World w;
    w.Box("a", glm::vec3(2.0f), {.trigger = true});
    w.Listen(*w.engine.FindEntity("a"));
    c.build(w);
    w.Steps();
    EXPECT_EQ(w.log.Take(), c.reports ? Lines{"a enter b"} : Lines{}) << c.why;
  }
}

TEST(PhysicsTriggers, ABodysEntityHearsItsChildCollidersContacts) {
  World w;
  w.Listen(w.Box("area", glm::vec3(2.0f), {.trigger = true}));
  Entity& feet = w.FeetUnderBody("player", "feet");
  w.Listen(*feet.Parent());
  w.Listen(feet);
  w.Steps();
  EXPECT_EQ(w.log.Take(), (Lines{"area enter feet", "feet enter area", "player enter area"}));
}

// The player's body entity heard the area's enter through its feet; however the feet stop
// belonging to that body, the body entity hears the matching exit, once.
TEST(PhysicsTriggers, ABodysEntityHearsTheExitWhenItsChildColliderLeavesIt) {
  struct Case {
    const char* why;
    std::function<void(World&, Entity& player, Entity& feet)> act;
  };
  const std::vector<Case> cases = {
      {"the body disabled",
       [](World&, Entity& player, Entity&) { player.GetComponent<RigidBody>()->SetEnabled(false); }},
      {"the body destroyed",
       [](World& w, Entity& player, Entity&) { w.engine.Destroy(*player.GetComponent<RigidBody>()); }},
      {"the feet re-parented away", [](World&, Entity&, Entity& feet) { feet.SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    World w;
    w.Listen(w.Box("area", glm::vec3(2.0f), {.trigger = true}));
    Entity& feet = w.FeetUnderBody("player", "feet");
    Entity& player = *feet.Parent();
    w.Listen(player);
    w.Steps();
    ASSERT_EQ(w.log.Take(), (Lines{"area enter feet", "player enter area"})) << c.why;
    c.act(w, player, feet);
    w.Steps();
    EXPECT_EQ(w.log.Take(), (Lines{"area exit feet", "player exit area"})) << c.why;
    w.Steps();
    EXPECT_EQ(w.log.Take(), Lines{}) << c.why;
  }
}

TEST(PhysicsTriggers, TheLayerMatrixSilencesPairs) {
  World w;
  w.physics.SetLayerCollision(3, 4, false);
  EXPECT_FALSE(w.physics.LayersCollide(4, 3)) << "the matrix is symmetric";
  EXPECT_FALSE(w.physics.CollisionMask(3).Contains(4));
  w.Listen(w.Box("area", glm::vec3(2.0f), {.layer = 3, .trigger = true}));
  Entity& mover = w.Ball("mover", 0.5f, {.layer = 4});
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
  w.physics.SetLayerCollision(3, 4, true);
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"area enter mover"});
  mover.SetLayer(5);
  w.physics.SetLayerCollision(3, 5, false);
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"area exit mover"}) << "a layer change at run time ends the overlap";
}

TEST(PhysicsTriggers, EventsOfOneStepComeInCreationOrderOfThePairs) {
  World w;
  w.Listen(w.Box("first", glm::vec3(2.0f), {.position = {-0.5f, 0, 0}, .trigger = true}));
  w.Listen(w.Box("second", glm::vec3(2.0f), {.position = {0.5f, 0, 0}, .trigger = true}));
  Entity& mover = w.Ball("mover", 0.5f, {.position = {0, 10, 0}});
  w.Listen(mover);
  w.Steps();
  mover.SetPosition({0, 0, 0});
  w.Steps();
  EXPECT_EQ(w.log.Take(),
            (Lines{"first enter mover", "mover enter first", "second enter mover", "mover enter second"}));
  mover.SetPosition({0, 10, 0});
  w.Steps();
  EXPECT_EQ(w.log.Take(),
            (Lines{"first exit mover", "mover exit first", "second exit mover", "mover exit second"}));
}

// A callback that destroys one area and disables the mover while the step's events are being
// delivered: every later event re-checks what still exists, and every enter heard is matched by
// exactly one exit.
TEST(PhysicsTriggers, CallbacksMayDestroyAndDisableDuringDelivery) {
  World w;
  Entity& a = w.Box("a", glm::vec3(2.0f), {.trigger = true});
  Entity& b = w.Box("b", glm::vec3(2.0f), {.trigger = true});
  Entity& mover = w.Ball("mover", 0.5f, {.position = {0, 10, 0}});
  w.Listen(b);
  w.Listen(mover);
  ContactRecorder& saboteur = w.Listen(a);
  saboteur.reaction = [&](const char* what, Collider&) {
    if (std::string(what) != "enter") return;
    w.engine.Destroy(b);  // deferred to the end of the frame
    mover.GetComponent<SphereCollider>()->SetEnabled(false);
  };
  w.Steps();
  mover.SetPosition({0, 0, 0});
  w.Steps();
  EXPECT_EQ(w.log.Take(), (Lines{
                              "a enter mover", "mover enter a",  // the callback runs after a's line
                              "mover enter b",                   // b is being destroyed: b hears nothing
                              "mover exit b",                    // b's destruction at the end of the frame
                          }));
  w.Steps();
  EXPECT_EQ(w.log.Take(), (Lines{"a exit mover", "mover exit a"}))
      << "the disable's exits come at the next step";
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
}

// A collider disabled and then destroyed before the next step: its exit still reaches the other
// side, during the destruction, while the collider exists.
TEST(PhysicsTriggers, ACollidersPendingExitIsDeliveredWhenItIsDestroyed) {
  World w;
  w.Listen(w.Box("area", glm::vec3(2.0f), {.trigger = true}));
  Entity& mover = w.Ball("mover", 0.5f);
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"area enter mover"});
  auto* collider = mover.GetComponent<SphereCollider>();
  collider->SetEnabled(false);
  w.engine.Destroy(*collider);
  EXPECT_EQ(w.log.Take(), Lines{"area exit mover"});
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
}

TEST(PhysicsTriggers, GrowingAndShrinkingAVolumeAtRunTime) {
  World w;
  Entity& mine = w.Sphere("mine", 0.5f, {.trigger = true});
  w.Listen(mine);
  w.Ball("enemy", 0.5f, {.position = {2.5f, 0, 0}});
  auto* volume = mine.GetComponent<SphereCollider>();
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
  volume->SetRadius(3.0f);
  EXPECT_EQ(w.physics.OverlapSphere({2.5f, 0, 0}, 0.1f).size(), 2u) << "a setter acts at once for queries";
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"mine enter enemy"});
  volume->radius = 0.5f;  // a plain field write is picked up at the next step
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"mine exit enemy"});
  mine.SetLocalScale(glm::vec3(8.0f));  // scale grows the sphere too
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"mine enter enemy"});
}

// A unit box resting on the ground at the origin, left long enough to fall asleep.
Entity& CrateAsleepOnGround(World& w) {
  w.Box("ground", {20, 1, 20}, {.position = {0, -0.5f, 0}});
  Entity& crate = w.Begin("crate", {.position = {0, 0.5f, 0}});
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<RigidBody>();
  w.Finish(crate);
  w.Steps(200);
  return crate;
}

TEST(PhysicsTriggers, AMovedStaticTriggerFindsABodyAsleepInIt) {
  World w;
  Entity& crate = CrateAsleepOnGround(w);
  ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
  Entity& area = w.Box("area", glm::vec3(2.0f), {.position = {10, 0.5f, 10}, .trigger = true});
  w.Listen(area);
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
  area.SetPosition({0, 0.5f, 0});
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"area enter crate"});
  area.SetPosition({10, 0.5f, 10});
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"area exit crate"});
  Entity& late = w.Begin("late", {.position = {0, 0.5f, 0}});  // switched on where the crate sleeps
  late.AddComponent<BoxCollider>([](BoxCollider& c) { c.is_trigger = true; });
  w.Listen(late);
  w.Finish(late);
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{"late enter crate"});
  EXPECT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping()) << "a trigger does not wake what it finds";
}

// A static volume whose shape changes around a body asleep in it (a landmine's lure radius set
// while loot rests nearby): neither side is awake, yet the overlap must follow the new shape. The
// sphere sits off the crate's top corner so that its bounds still overlap the crate's when the
// shapes no longer touch; only the exact test can tell.
TEST(PhysicsTriggers, AStaticTriggerReshapedAroundASleepingBody) {
  World w;
  Entity& crate = CrateAsleepOnGround(w);
  ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
  // The corner (0.5, 1, 0.5) is 0.87 from the sphere's centre.
  Entity& area = w.Sphere("area", 1.0f, {.position = {1.0f, 1.5f, 1.0f}, .trigger = true});
  w.Listen(area);
  auto* volume = area.GetComponent<SphereCollider>();
  struct Case {
    const char* why;
    std::function<void()> act;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"switched on around the corner", [] {}, {"area enter crate"}},
      {"shrunk by the setter clear of the corner", [&] { volume->SetRadius(0.7f); }, {"area exit crate"}},
      {"grown back by a field write", [&] { volume->radius = 1.0f; }, {"area enter crate"}},
      {"its centre moved off the corner",
       [&] {
         volume->SetCenter({0.2f, 0.2f, 0.2f});
       },
       {"area exit crate"}},
      {"and back",
       [&] {
         volume->SetCenter({0, 0, 0});
       },
       {"area enter crate"}},
      {"made solid: the overlap ends and a solid touch of the dynamic crate begins",
       [&] { volume->SetTrigger(false); },
       {"area exit crate", "area collide crate"}},
  };
  for (const Case& c : cases) {
    c.act();
    w.Steps();
    EXPECT_EQ(w.log.Take(), c.expected) << c.why;
  }
  EXPECT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping()) << "a trigger does not wake what it finds";
}

// A 0.2 m ball at 100 m/s moves 2 m per step across a 0.1 m trigger. Discrete detection only
// sees where the ball ends; continuous detection sweeps the step and reports the crossing.
TEST(PhysicsTriggers, AFastBodyCrossingAThinTriggerInOneStep) {
  for (const CollisionDetection mode : {CollisionDetection::Discrete, CollisionDetection::Continuous}) {
    World w;
    w.Listen(w.Box("gate", {0.1f, 4, 4}, {.trigger = true}));
    Entity& bullet = w.Ball("bullet", 0.1f, {.position = {-1, 0, 0}}, false);
    w.Listen(bullet);
    auto* body = bullet.GetComponent<RigidBody>();
    body->SetCollisionDetection(mode);
    body->SetVelocity({100, 0, 0});
    w.Steps();
    EXPECT_NEAR(bullet.Position().x, 1.0f, 1e-3f);
    if (mode == CollisionDetection::Discrete) {
      EXPECT_EQ(w.log.Take(), Lines{}) << "discrete: a trigger thinner than a step's travel is missed";
    } else {
      EXPECT_EQ(w.log.Take(),
                (Lines{"gate enter bullet", "bullet enter gate", "gate exit bullet", "bullet exit gate"}));
    }
    w.Steps();
    EXPECT_EQ(w.log.Take(), Lines{}) << "the crossing is reported once";
  }
}

TEST(PhysicsTriggers, AContinuousBodyDoesNotTunnelThroughAThinWall) {
  World w;
  w.Box("wall", {0.1f, 4, 4});
  Entity& bullet = w.Ball("bullet", 0.1f, {.position = {-1, 0, 0}}, false);
  auto* body = bullet.GetComponent<RigidBody>();
  body->SetCollisionDetection(CollisionDetection::Continuous);
  body->SetVelocity({100, 0, 0});
  w.Steps(3);
  EXPECT_LT(bullet.Position().x, 0.0f);
}

TEST(PhysicsTriggers, ASceneUnloadCallsOnlyTheSurvivors) {
  World w;
  w.engine.RegisterScene(
      1, "base", [&w](Engine&, Scene&) { w.Listen(w.Box("area", glm::vec3(2.0f), {.trigger = true})); });
  w.engine.RegisterScene(2, "next", [](Engine&, Scene&) {});
  w.engine.LoadScene(1);
  Entity& player = w.Ball("player", 0.5f);
  w.Listen(player);
  w.engine.MarkSurvivesLoad(player);
  w.Steps();
  EXPECT_EQ(w.log.Take(), (Lines{"area enter player", "player enter area"}));
  w.engine.LoadScene(2);
  EXPECT_EQ(w.log.Take(), Lines{"player exit area"});
  w.Steps();
  EXPECT_EQ(w.log.Take(), Lines{});
}

}  // namespace
}  // namespace garrison::physics_test
