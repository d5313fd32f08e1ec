// The rag doll built in code (two limbs and the character's own capsule) and the health bar over
// the player's head with its label.
#include <gtest/gtest.h>

#include "combat/game_content_world.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "player/health_bar_controller.h"
#include "player/player_health.h"
#include "player/ragdoll_controller.h"
#include "presentation/progress_bar.h"

namespace garrison::player::testing {
namespace {

using combat::testing::GameContentWorld;
using combat::testing::kFrame;

// The engine owns the character, its limbs and their components; the raw pointers here are
// borrowed. No joints tie the limbs together, so each body can be pushed and checked by itself.
class RagdollTest : public ::testing::Test {
 protected:
  // The character stays inactive until its body, capsule, limbs and ragdoll fields are all in
  // place. The closing SetRagdoll(false) then sets the animated state that the test takes as its
  // starting point.
  void SetUp() override {
    character = &engine.CreateEntity("Character", nullptr, false);
    character->AddComponent<RigidBody>([](RigidBody& b) { b.use_gravity = false; });
    capsule = &character->AddComponent<CapsuleCollider>();
    animator = &character->AddComponent<Animator>();
    head = Limb("Head", {0.0f, 1.8f, 0.0f});
    hips = Limb("Hips", {0.0f, 1.0f, 0.0f});
    // Part takes handles to each limb's body and collider, so both limbs must be built before
    // this.
    ragdoll = &character->AddComponent<RagdollController>([&](RagdollController& r) {
      r.Parts = {Part(*head, BoneName::Head), Part(*hips, BoneName::Hips)};
      r.HaveMainCollider = true;
      r.MainCollider = Handle<Collider>(capsule);
      r.OnCharacterRagdolled.Add([this] { ++ragdolled; });
    });
    character->SetActive(true);
    ragdoll->SetRagdoll(false);
  }
  // Parents the limb to the character, which makes its position local, the form the test reads
  // back. With gravity off, the impulse is what moves a limb.
  Entity* Limb(const char* name, glm::vec3 at) {
    Entity& limb = engine.CreateEntity(name, character);
    limb.SetLocalPosition(at);
    limb.AddComponent<RigidBody>([](RigidBody& b) { b.use_gravity = false; });
    limb.AddComponent<SphereCollider>([](SphereCollider& s) { s.radius = 0.15f; });
    return &limb;
  }
  static RagdollPart Part(Entity& limb, BoneName bone) {
    return {Handle<RigidBody>(limb.GetComponent<RigidBody>()),
            Handle<Collider>(limb.GetComponent<SphereCollider>()), bone};
  }
  // Dereferences without a check: the entity must have a RigidBody, as the character and both
  // limbs do.
  RigidBody& BodyOf(Entity* entity) { return *entity->GetComponent<RigidBody>(); }

  Engine engine;
  Entity* character = nullptr;
  CapsuleCollider* capsule = nullptr;
  Animator* animator = nullptr;
  Entity* head = nullptr;
  Entity* hips = nullptr;
  RagdollController* ragdoll = nullptr;
  int ragdolled = 0;
};

TEST_F(RagdollTest, OnTheLimbsGoLimpAndTheCapsuleStepsAsideOffEverythingIsAsBefore) {
  EXPECT_TRUE(BodyOf(head).IsKinematic());
  EXPECT_FALSE(head->GetComponent<SphereCollider>()->Enabled());
  EXPECT_TRUE(capsule->Enabled());
  EXPECT_TRUE(animator->Enabled());
  EXPECT_EQ(ragdolled, 0);

  ragdoll->SetRagdoll(true);
  EXPECT_TRUE(ragdoll->IsRagdolled());
  EXPECT_EQ(ragdolled, 1);
  EXPECT_FALSE(animator->Enabled());
  EXPECT_FALSE(BodyOf(head).IsKinematic());
  EXPECT_TRUE(head->GetComponent<SphereCollider>()->Enabled());
  EXPECT_FALSE(capsule->Enabled());
  EXPECT_TRUE(BodyOf(character).IsKinematic()) << "the character's own body lies still";

  // The head alone is pushed, and the limbs drift apart (there are no joints).
  ragdoll->AddForce(BoneName::Head, {0.0f, 0.0f, -30.0f}, ForceMode::Impulse);
  // The head must pass 0.5 units along -z while the hips stay within 0.0001: the force reached the
  // named bone alone.
  engine.StepFrames(30, kFrame);
  EXPECT_LT(head->LocalPosition().z, -0.5f);
  EXPECT_NEAR(hips->LocalPosition().z, 0.0f, 1e-4f);

  // The head has drifted by now and no step runs before the checks, so the exact comparison needs
  // the limb's old pose written back within the call.
  ragdoll->SetRagdoll(false);
  EXPECT_EQ(head->LocalPosition(), glm::vec3(0.0f, 1.8f, 0.0f)) << "back where it hung";
  EXPECT_TRUE(BodyOf(head).IsKinematic());
  EXPECT_FALSE(head->GetComponent<SphereCollider>()->Enabled());
  EXPECT_TRUE(capsule->Enabled());
  EXPECT_FALSE(BodyOf(character).IsKinematic());
  EXPECT_TRUE(animator->Enabled());
  // Still 1: the event marks going limp, and neither this switch off nor the one in SetUp raises
  // it.
  EXPECT_EQ(ragdolled, 1);
}

TEST(HealthBar, ShowsTheShareLeftAndTheNumberAndHidesOnRequest) {
  GameContentWorld world;
  Engine& engine = world.engine;
  Entity* player = engine.Instantiate("player", {0.0f, 0.0f, 0.0f});
  ASSERT_NE(player, nullptr);
  // The controller reaches the player through this shared reference, so it is set before the bar
  // is activated and stepped.
  world.Asset<core::TransformRef>("player_transform").SetValue(player->GetHandle());

  Entity& bar_entity = engine.CreateEntity("Health Bar", nullptr, false);
  auto& fill = bar_entity.AddComponent<Image>([](Image& i) { i.type = ImageType::Filled; });
  auto& label = bar_entity.AddComponent<Text>();
  auto& bar = bar_entity.AddComponent<presentation::ProgressBar>(
      [&](presentation::ProgressBar& b) { b.FilledImage = Handle<Image>(&fill); });
  auto& controller = bar_entity.AddComponent<HealthBarController>([&](HealthBarController& c) {
    c.HealthBar = Handle<presentation::ProgressBar>(&bar);
    c.Player = &world.Asset<core::TransformRef>("player_transform");
    c.HealthText = Handle<Text>(&label);
  });
  bar_entity.SetActive(true);
  Entity& hider = engine.CreateEntity("Hider");
  auto& disable = hider.AddComponent<PlayerHealthBarDisable>(
      [&](PlayerHealthBarDisable& d) { d.HealthBar = Handle<HealthBarController>(&controller); });

  // Stepping lets the controller refresh the label and bar before they are read. Full health is
  // 100, so 87.5 below becomes a fill of 0.875, and the label keeps its decimal.
  engine.Step(kFrame);
  EXPECT_EQ(label.text, "100");
  EXPECT_FLOAT_EQ(bar.Progress(), 1.0f);
  player->GetComponent<PlayerHealth>()->SetHealth(87.5f);
  engine.Step(kFrame);
  EXPECT_EQ(label.text, "87.5");
  EXPECT_FLOAT_EQ(bar.Progress(), 0.875f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.875f);

  disable.DisableHealthBar();
  EXPECT_FALSE(bar_entity.ActiveSelf());
  disable.DisableHealthBar();
  EXPECT_FALSE(bar_entity.ActiveSelf()) << "hiding a hidden bar changes nothing";
}

TEST(HealthBar, RidesTwoUnitsAboveThePlayerOnTheScreen) {
  GameContentWorld world;
  Engine& engine = world.engine;
  Entity& player = engine.CreateEntity("Player");
  world.Asset<core::TransformRef>("player_transform").SetValue(player.GetHandle());
  Entity& eye = engine.CreateEntity("Ui Camera", nullptr, false);
  eye.SetPosition({0.0f, 5.0f, -10.0f});
  auto& camera = eye.AddComponent<Camera>();
  eye.SetActive(true);
  Entity& bar_entity = engine.CreateEntity("Health Bar", nullptr, false);
  auto& rect = bar_entity.AddComponent<RectTransform>();
  bar_entity.AddComponent<PlayerHealthBarFollower>([&](PlayerHealthBarFollower& f) {
    f.Player = &world.Asset<core::TransformRef>("player_transform");
    f.UiCamera = Handle<Camera>(&camera);
    f.HealthBar = Handle<RectTransform>(&rect);
  });
  bar_entity.SetActive(true);

  // The second position differs in x and z, so both the sideways shift and the distance to the
  // camera change; the point to project is then (3, 2, 4).
  for (const glm::vec3 at : {glm::vec3(0.0f), glm::vec3(3.0f, 0.0f, 4.0f)}) {
    player.SetPosition(at);
    engine.Step(kFrame);
    const glm::vec3 head = camera.WorldToScreenPoint(at + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect.anchored_position.x, head.x);
    EXPECT_FLOAT_EQ(rect.anchored_position.y, head.y);
  }
  // The loop compares the bar with the same camera's projection, which a mirrored view would also
  // pass. This check pins the direction: the bar is still where x = 3 put it and must lie right of
  // where x = 0 projects.
  EXPECT_GT(rect.anchored_position.x, camera.WorldToScreenPoint(glm::vec3(0.0f, 2.0f, 0.0f)).x)
      << "to the right as the player walks to the right";
}

}  // namespace
}  // namespace garrison::player::testing
