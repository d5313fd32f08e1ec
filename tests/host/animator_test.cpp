/*
 * Checks the Animator component by setting parameters and stepping an engine in fixed frames,
 * mostly of an eighth of a second. A trigger is taken by the next update, which starts its clip at
 * time 0; later updates move the clip on by frame time, time scale and playback speed, and raise
 * its events when their time is reached. Most tests share one boss unit whose receiver counts the
 * impacts. Frame counts in the tests therefore include one frame for taking the trigger before
 * clip time starts to run.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "frame_times.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// Stands in for the boss's animation driver: it receives the melee impact event.
class ImpactReceiver : public Component {
 public:
  // Counts impacts, while frames below keeps the engine frame of each one, so a test can check
  // both how many came and when.
  int hits = 0;
  std::vector<std::uint64_t> frames;
  // Looks up the Animator on its own entity without a null check, so the Animator has to be added
  // to the entity before this component.
  void OnCreated() override {
    GetEntity().GetComponent<Animator>()->AddEventHandler("DoAfterOnHit", *this, [this] {
      ++hits;
      frames.push_back(GetEngine().FrameCount());
    });
  }
};

// Builds a new controller on each call, so a test may change its clips without touching another
// unit. Both triggered clips use layer 0, which lets Death cut off an attack. The attack has its
// impact at 0.5 s; the mining clip lasts 1 s and has its event halfway through.
std::shared_ptr<AnimatorController> BossController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Boss";
  controller->parameters = {{"AttackIndex", AnimatorParameterType::Int, 2.0f},
                            {"IsAttacking", AnimatorParameterType::Trigger, 0.0f},
                            {"Death", AnimatorParameterType::Trigger, 0.0f}};
  controller->triggered_clips = {{"IsAttacking", 0, {{"DoAfterOnHit", 0.5f}}}, {"Death", 0, {}}};
  controller->looping_clips = {{"IsMining", 1.0f, {{"HitMine", 0.5f}}}};
  return controller;
}

// An engine with one boss in it. The raw pointers refer to objects the engine holds, so they are
// valid only as long as this struct lives and the entity is not destroyed.
struct AnimatedUnit {
  Engine engine;
  Entity* entity = nullptr;
  Animator* animator = nullptr;
  ImpactReceiver* receiver = nullptr;
  AnimatedUnit() {
    entity = &engine.CreateEntity("Boss");
    animator = &entity->AddComponent<Animator>([](Animator& a) { a.controller = BossController(); });
    // Added after the animator, because the receiver's OnCreated looks the animator up.
    receiver = &entity->AddComponent<ImpactReceiver>();
  }
};

TEST(Animator, ParametersAreStoredAndReadBack) {
  AnimatedUnit unit;
  Animator& a = *unit.animator;
  EXPECT_EQ(a.GetInteger("AttackIndex"), 2) << "the controller's default";
  // Walk and VectorZ are not among the controller's parameters, yet a set stores them and gives
  // them their type.
  a.SetBool("Walk", true);
  a.SetInteger("AttackIndex", 1);
  a.SetFloat("VectorZ", 0.75f);
  EXPECT_TRUE(a.GetBool("Walk"));
  EXPECT_EQ(a.GetInteger("AttackIndex"), 1);
  EXPECT_FLOAT_EQ(a.GetFloat("VectorZ"), 0.75f);
  // A name that was never set reads as false or 0.
  EXPECT_FALSE(a.GetBool("Missing"));
  EXPECT_EQ(a.GetFloat("Missing"), 0.0f);

  DevLog::Clear();
  // The mismatched set is refused: the bool keeps its value, and reading it as a float gives 0
  // instead of a conversion of true.
  a.SetFloat("Walk", 3.0f);  // a bool cannot take a float
  EXPECT_TRUE(a.GetBool("Walk"));
  EXPECT_EQ(a.GetFloat("Walk"), 0.0f);
  // The message is looked for only when the development log is enabled, while the value checks
  // above hold either way.
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains("'Walk' is a bool, not a float"));
  }
}

TEST(Animator, TriggerLastsUntilTheNextUpdateOrAReset) {
  AnimatedUnit unit;
  Animator& a = *unit.animator;
  a.SetTrigger("Death");
  EXPECT_TRUE(a.IsTriggerSet("Death"));
  // A single update takes the trigger, even for a clip without events.
  unit.engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(a.IsTriggerSet("Death")) << "taken by the update";

  a.SetTrigger("IsAttacking");
  a.ResetTrigger("IsAttacking");
  // Ten frames are 1.25 s, well past the impact at 0.5 s, so a clip that had started would have
  // shown.
  unit.engine.StepFrames(10, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 0) << "a trigger reset before the update plays nothing";

  a.SetTrigger("IsAttacking");
  a.SetTrigger("Death");
  a.ResetAllTriggers();
  EXPECT_FALSE(a.IsTriggerSet("IsAttacking"));
  EXPECT_FALSE(a.IsTriggerSet("Death"));
}

TEST(Animator, TriggeredEventWaitsItsClipTimeAtThePlaybackSpeed) {
  struct Case {
    float speed;
    float time_scale;
    int frames_after_trigger;  // 0.5 s of clip time in 0.125 s frames
  };
  // Each frame moves the clip by 0.125 s times speed times time scale. At speed 2 that is 0.25 s,
  // so 0.5 s takes 2 frames; at speed 4 and scale 2 it is 1 s, so the event is already due in the
  // first frame.
  const std::vector<Case> cases = {
      {1.0f, 1.0f, 4}, {2.0f, 1.0f, 2}, {0.5f, 1.0f, 8}, {1.0f, 0.5f, 8}, {4.0f, 2.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", time scale " << c.time_scale);
    AnimatedUnit unit;
    unit.animator->speed = c.speed;
    unit.engine.SetTimeScale(c.time_scale);
    unit.engine.Step(kEighthSecondFrame);
    unit.animator->SetTrigger("IsAttacking");
    // This update takes the trigger and leaves the clip at time 0, so frames are counted from
    // here.
    unit.engine.Step(kEighthSecondFrame);
    const std::uint64_t trigger_frame = unit.engine.FrameCount();
    unit.engine.StepFrames(20, kEighthSecondFrame);
    // Twenty frames cover the slowest case, which needs 8, and also show that the event is not
    // raised a second time.
    ASSERT_EQ(unit.receiver->hits, 1);
    EXPECT_EQ(unit.receiver->frames[0], trigger_frame + static_cast<std::uint64_t>(c.frames_after_trigger));
  }
}

TEST(Animator, NoEventWhileDisabledOrFrozen) {
  AnimatedUnit unit;
  unit.animator->SetTrigger("IsAttacking");
  unit.engine.StepFrames(3, kEighthSecondFrame);  // taken in the first frame, then 0.25 s into the clip
  unit.animator->SetEnabled(false);
  unit.engine.StepFrames(20, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 0) << "disabled: the clip stands still";
  unit.animator->SetEnabled(true);
  unit.animator->speed = 0.0f;  // a frozen enemy
  unit.engine.StepFrames(20, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 0) << "speed 0: the clip stands still";
  unit.animator->speed = 1.0f;
  // Brings the clip from 0.25 s to 0.375 s, still one frame short of the impact.
  unit.engine.StepFrames(1, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 0);
  unit.engine.StepFrames(1, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 1) << "the remaining 0.25 s once it plays again";

  // A unit returned to its pool forgets the swing it was in.
  unit.animator->SetTrigger("IsAttacking");
  unit.engine.StepFrames(2, kEighthSecondFrame);
  // Deactivated 0.125 s into the second swing. Activating the entity again must not resume it, so
  // the count stays at 1.
  unit.entity->SetActive(false);
  unit.entity->SetActive(true);
  unit.engine.StepFrames(20, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 1);
}

// Destroys an entity in its frame tick once armed, as a killing blow landed this frame would.
class VictimDestroyer : public Component {
 public:
  // Null means not armed. A test sets it between two steps to choose the frame of the destruction.
  Entity* victim = nullptr;
  void OnTick() override {
    // exchange clears the pointer before the call, so a later tick does not destroy the same
    // entity twice.
    if (victim != nullptr) GetEngine().Destroy(*std::exchange(victim, nullptr));
  }
};

TEST(Animator, NoEventOnceTheUnitIsMarkedForDestruction) {
  enum class Who { Self, Parent, FirstHandler };
  struct Case {
    Who who;
    const char* why;
  };
  const std::vector<Case> cases = {
      {Who::Self, "destroyed earlier in the frame the impact is due"},
      {Who::Parent, "its parent destroyed earlier in that frame takes it along"},
      {Who::FirstHandler, "the first of two events due together destroys it: the second is not raised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Engine engine;
    Entity& parent = engine.CreateEntity("Squad");
    Entity& unit = engine.CreateEntity("Boss", &parent);
    auto controller = BossController();
    // Changes this case's own controller. Two events at the same clip time are what the
    // FirstHandler case needs.
    controller->triggered_clips[0].events.push_back({"DoAfterOnHit", 0.5f});  // two impacts at 0.5 s
    Animator& animator = unit.AddComponent<Animator>([&](Animator& a) { a.controller = controller; });
    int hits = 0;  // outlives the unit, which is freed at the end of the frame
    // The animator itself is passed as the handler's owner, so no further component is needed on
    // the unit.
    animator.AddEventHandler("DoAfterOnHit", animator, [&] {
      ++hits;
      if (c.who == Who::FirstHandler) engine.Destroy(unit);
    });
    VictimDestroyer& destroyer = engine.CreateEntity("Killer").AddComponent<VictimDestroyer>();
    animator.SetTrigger("IsAttacking");
    engine.StepFrames(4, kEighthSecondFrame);  // taken, then 0.375 s into the swing
    ASSERT_EQ(hits, 0);
    // Armed only now, so the destruction falls in the same frame as the impacts. The victim's tick
    // and the impact then compete within one step.
    if (c.who == Who::Self) destroyer.victim = &unit;
    if (c.who == Who::Parent) destroyer.victim = &parent;
    engine.Step(kEighthSecondFrame);  // the impacts are due in this frame
    // In the FirstHandler case the first impact counts and the destruction it causes holds back
    // the second. In the other two the unit is marked before either is raised.
    EXPECT_EQ(hits, c.who == Who::FirstHandler ? 1 : 0);
  }
}

TEST(Animator, NextClipOnTheLayerCutsTheSwingShort) {
  AnimatedUnit unit;
  unit.animator->SetTrigger("IsAttacking");
  // One frame takes the trigger and one moves the swing to 0.125 s, so its impact is still pending
  // when Death arrives.
  unit.engine.StepFrames(2, kEighthSecondFrame);
  unit.animator->SetTrigger("Death");
  unit.engine.StepFrames(20, kEighthSecondFrame);
  EXPECT_EQ(unit.receiver->hits, 0);
  // The impact has been dropped from the queue, not merely delayed beyond the frames stepped here.
  EXPECT_EQ(unit.animator->PendingEventCount(), 0u);
}

TEST(Animator, LoopingClipRaisesItsEventEachLoopWhileItsBoolIsTrue) {
  AnimatedUnit unit;
  std::vector<double> swings;
  unit.animator->AddEventHandler("HitMine", *unit.receiver,
                                 [&] { swings.push_back(unit.engine.GameTime()); });
  unit.animator->SetBool("IsMining", true);
  unit.engine.StepFrames(26,
                         kEighthSecondFrame);  // 3.125 s of mining from the first update (game time 0.125)
  // The first update starts the clip at game time 0.125, so the event at 0.5 s falls at 0.625 and
  // then once per 1 s loop. Exact comparison works because eighths have an exact binary form.
  EXPECT_EQ(swings, (std::vector<double>{0.625, 1.625, 2.625}));
  unit.animator->SetBool("IsMining", false);
  unit.engine.StepFrames(16, kEighthSecondFrame);
  EXPECT_EQ(swings.size(), 3u);
  unit.animator->SetBool("IsMining", true);
  // One frame restarts the clip and three bring it to 0.375 s. The fifth frame, stepped below,
  // reaches 0.5 s and raises the fourth event.
  unit.engine.StepFrames(4, kEighthSecondFrame);  // resuming at 3.125 s would swing at 3.5 s, within these
  EXPECT_EQ(swings.size(), 3u) << "restarts from the clip's start, not where it left off";
  unit.engine.Step(kEighthSecondFrame);
  EXPECT_EQ(swings.size(), 4u);
}

TEST(Animator, EventWithoutReceiverIsLogged) {
  Engine engine;
  Animator& a = engine.CreateEntity("Civilian").AddComponent<Animator>();
  DevLog::Clear();
  // Raised directly, so neither a controller nor a playing clip is needed to reach the missing
  // receiver.
  a.RaiseEvent("HitMine");
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains("Animation event 'HitMine' on 'Civilian' has no receiver"));
  }
}

TEST(Animator, IkGoalsAreSetInTheIkPassEachFrame) {
  AnimatedUnit unit;
  bool hand_ik = true;
  std::vector<std::uint64_t> passes;
  // The handler runs once per IK pass and writes goals only while hand_ik is true, so a pass can
  // also happen without setting any.
  unit.animator->OnAnimatorIK.Add([&](Animator& a) {
    passes.push_back(unit.engine.FrameCount());
    if (!hand_ik) return;
    a.SetIKPosition(AvatarIKGoal::RightHand, {1.0f, 2.0f, 3.0f});
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.7f);
    a.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.5f);
  });
  unit.engine.Step(kEighthSecondFrame);
  // Held by reference on purpose: the check after the next step reads the same goal again and has
  // to see its new weight.
  const IKGoalState& right = unit.animator->GetIKGoal(AvatarIKGoal::RightHand);
  EXPECT_EQ(right.position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(right.position_weight, 0.7f);
  EXPECT_FLOAT_EQ(right.rotation_weight, 1.0f) << "weights are clamped to 0..1";
  EXPECT_EQ(unit.animator->GetIKGoal(AvatarIKGoal::LeftHand).position_weight, 0.0f);

  hand_ik = false;
  unit.engine.Step(kEighthSecondFrame);
  EXPECT_EQ(right.position_weight, 0.0f) << "a goal not set in this pass has no weight";
  unit.animator->SetEnabled(false);
  unit.engine.Step(kEighthSecondFrame);
  // The two passes are those of the first two steps; the third step ran with the animator
  // disabled.
  EXPECT_EQ(passes.size(), 2u) << "no IK pass while disabled";
}

}  // namespace
}  // namespace garrison
