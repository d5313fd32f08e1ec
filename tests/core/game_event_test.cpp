/*
 * Follows an event from its raise to the answers, and from an EventRaiser component to the raise.
 * Listeners answer from the last registered to the first, and subscribed code callbacks come after
 * them. Answers without a delay arrive inside Raise, while delayed ones need the engine to be
 * stepped. The fixture's listeners write their names to a shared log, so a test reads order and
 * number of answers from it. Conditions and delays are taken at the moment of the raise, and later
 * changes do not touch an answer that is already waiting.
 */
#include "core/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_raiser.h"
#include "core/game_event_listener.h"
#include "core/ref_value.h"
#include "frame_times.h"
#include "platform/engine.h"

namespace garrison::core {
namespace {

struct GameEventFixture : ::testing::Test {
  GameEvent event;  // assets outlive the scene
  GameEvent other_event;
  BoolRef condition;
  FloatRef delay_ref;
  std::vector<std::string> log;
  // Declared last and so destroyed first: its listeners hold pointers to the events and references
  // above, and their responses write to the log.
  Engine engine;

  // Adds an entity with a listener on the fixture's event that logs the entity's name. The
  // optional configure step can change any of this before the listener goes live.
  GameEventListener& AddListener(const std::string& name,
                                 std::function<void(GameEventListener&)> configure = {}) {
    // The entity starts inactive so that Event and the other fields are set before the listener
    // registers. It does so when SetActive is called below.
    Entity& entity = engine.CreateEntity(name, nullptr, false);
    GameEventListener& listener = entity.AddComponent<GameEventListener>([&](GameEventListener& l) {
      l.Event = &event;
      // The name is copied into the callback, because the caller's string may be gone by the time
      // a delayed answer runs.
      l.Response.Add([this, name] { log.push_back(name); });
      // Runs after the defaults, so a test can point the listener at another event, as "stranger"
      // does.
      if (configure) configure(l);
    });
    entity.SetActive(true);
    return listener;
  }
  // Steps whole frames until `seconds` of real time have passed.
  void StepSeconds(float seconds) {
    // The cast drops a remainder, so the time should be a whole number of frames; anything shorter
    // than one frame steps nothing.
    engine.StepFrames(static_cast<int>(seconds / kEighthSecondFrame), kEighthSecondFrame);
  }
};

TEST_F(GameEventFixture, ListenersAnswerLastRegisteredFirstThenCodeCallbacks) {
  AddListener("first");
  AddListener("second");
  AddListener("third");
  event.OnEventRaised.Subscribe(CallbackKey::Of(this), [this] { log.push_back("code"); });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first", "code"}));
}

TEST_F(GameEventFixture, DuplicateRegistrationAnswersTwiceAndUnregisterRemovesTheFirst) {
  GameEventListener& a = AddListener("a");
  AddListener("b");
  // The listener already registered itself when its entity became active, so this is its second
  // entry.
  event.RegisterListener(a);  // list: a, b, a
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
  log.clear();
  event.UnregisterListener(a);  // first occurrence: list b, a
  ASSERT_EQ(event.ListenerCount(), 2u);
  EXPECT_EQ(event.Listeners()[0]->GetEntity().Name(), "b");
  GameEventListener& stranger =
      AddListener("stranger", [this](GameEventListener& l) { l.Event = &other_event; });
  event.UnregisterListener(stranger);  // not registered here: unchanged
  EXPECT_EQ(event.ListenerCount(), 2u);
  // The list is now b, a and is walked from the end, so a answers before b.
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameEventFixture, ListenerRegisteredDuringTheRaiseWaitsForTheNextOne) {
  AddListener("early", [this](GameEventListener& l) {
    l.Response.Add([this] {
      // Without the lookup the second raise would add another "late" entity.
      if (!engine.FindEntity("late")) AddListener("late");
    });
  });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  log.clear();
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "early"}));
}

TEST_F(GameEventFixture, UnregisteringDuringTheRaiseDisturbsNobodyElse) {
  // The raise walks from the last to the first; "middle" disables itself and "first" (still to
  // answer). Walking by shifting indices would answer "middle" twice or skip "last"'s neighbours.
  GameEventListener& first = AddListener("first");
  AddListener("middle", [&](GameEventListener& l) {
    // The captured reference names the component itself and not the parameter, so it is still
    // valid when the answer runs, long after the configure step has returned.
    l.Response.Add([&l, &first] {
      // The two listeners leave in different ways, one by its entity going inactive and one by
      // being disabled itself. Both must drop out of the event's list.
      l.GetEntity().SetActive(false);
      first.SetEnabled(false);
    });
  });
  AddListener("last");
  event.OnEventRaised.Subscribe(CallbackKey::Of(this), [this] { log.push_back("code"); });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"last", "middle", "code"})) << "a disabled listener never answers";
  // Both "middle" and "first" are out of the list, which leaves "last".
  EXPECT_EQ(event.ListenerCount(), 1u);
  log.clear();
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"last", "code"}));
}

TEST_F(GameEventFixture, DelayedAnswerRunsInRealTimeWhateverTheTimeScale) {
  // A time scale of 0 is the hardest case: a delay measured in scaled time would never end.
  for (float scale : {1.0f, 0.2f, 0.0f}) {
    log.clear();
    engine.SetTimeScale(scale);
    GameEventListener& listener = AddListener("delayed", [](GameEventListener& l) {
      l.UseDelay = true;
      l.FloatDelay = 2.0f;
    });
    event.Raise();
    EXPECT_TRUE(log.empty()) << scale;
    // Stops one frame short of the delay, so the single step further down must be the one that
    // brings the answer.
    StepSeconds(2.0f - kEighthSecondFrame);
    EXPECT_TRUE(log.empty()) << "one frame early at time scale " << scale;
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"delayed"})) << "at time scale " << scale;
    // Each round removes its listener and steps a frame, so the next raise meets just the new one.
    engine.Destroy(listener.GetEntity());
    engine.Step(kEighthSecondFrame);
  }
}

TEST_F(GameEventFixture, DelayFromAReferenceIsReadAtRaiseTime) {
  delay_ref.SetValue(1.0f);
  AddListener("ref", [this](GameEventListener& l) {
    l.UseDelay = true;
    l.DelayType = FloatOrFloatRef::RefValue;
    l.RefDelay = &delay_ref;
  });
  event.Raise();
  // The waiting answer keeps the delay of one second it was given at the raise. If the reference
  // were read again, nothing would be logged after that second.
  delay_ref.SetValue(10.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"ref"}));
}

TEST_F(GameEventFixture, ConditionIsEvaluatedAtRaiseTime) {
  auto conditional = [this](GameEventListener& l) {
    l.UseDelay = true;
    l.FloatDelay = 1.0f;
    l.HasCondition = true;
    l.Reference = &condition;
    l.CompareToValueBool = BoolValueComparisonRule::True;
  };
  AddListener("conditional", conditional);
  condition.SetValue(false);
  event.Raise();
  condition.SetValue(true);  // true before the delay would end: still no answer
  // Twice the delay passes, so an answer that was merely late would show up in the log too.
  StepSeconds(2.0f);
  EXPECT_TRUE(log.empty());

  event.Raise();              // holds now
  condition.SetValue(false);  // changed during the delay: still answers
  StepSeconds(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"conditional"}));
}

TEST_F(GameEventFixture, PendingDelayedAnswerSurvivesItsListener) {
  // A component whose hits show that a response bound to an object really reached it, apart from
  // the log.
  struct Target : Component {
    int hits = 0;
    void Hit() { ++hits; }
  };
  Target& target = engine.CreateEntity("target").AddComponent<Target>();
  GameEventListener& disabled = AddListener("disabled", [&](GameEventListener& l) {
    l.UseDelay = true;
    l.FloatDelay = 0.5f;
    // The response is bound through a handle and not a plain reference, so the call can be skipped
    // once the target has been destroyed.
    l.Response.Add(Handle<Target>(target), &Target::Hit);
  });
  GameEventListener& destroyed = AddListener("destroyed", [](GameEventListener& l) {
    l.UseDelay = true;
    l.FloatDelay = 0.5f;
  });
  event.Raise();
  // Both listeners are gone before the delay ends, one switched off and one destroyed. Once
  // raised, the answers no longer depend on them.
  disabled.GetEntity().SetActive(false);
  engine.Destroy(destroyed.GetEntity());
  StepSeconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed", "disabled"}))
      << "in raise order: last registered first";
  EXPECT_EQ(target.hits, 1);

  // A callback whose target is gone by then is skipped.
  disabled.GetEntity().SetActive(true);
  event.Raise();
  engine.Destroy(target.GetEntity());
  StepSeconds(0.5f);
  // The two earlier entries plus a new "disabled". The destroyed listener is no longer registered,
  // and the callback that logs the name has no target to lose, so it still runs.
  EXPECT_EQ(log.size(), 3u);
}

// ---- EventRaiser -----------------------------------------------------------------------------

TEST_F(GameEventFixture, RaiserRaisesTheEventBeforeItsActions) {
  event.OnEventRaised.Subscribe(CallbackKey::Of(this), [this] { log.push_back("event"); });
  EventRaiser& raiser =
      engine.CreateEntity("raiser", nullptr, false).AddComponent<EventRaiser>([this](EventRaiser& r) {
        r.EventToRaise = &event;
        r.InvokeActions = true;
        r.Actions.Add([this] { log.push_back("actions"); });
        r.Type = EventRaiser::EventType::FirstTick;
      });
  raiser.RaiseEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"event", "actions"})) << "Delay 0 raises at once";

  log.clear();
  // With this flag off the event is left out, but the actions still run.
  raiser.KorvaneEvent = false;
  raiser.RaiseEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"actions"}));
}

TEST_F(GameEventFixture, RaiserDelayIsRealTime) {
  // Scaled time stands still, so only real time can bring the delay to its end.
  engine.SetTimeScale(0.0f);
  event.OnEventRaised.Subscribe(CallbackKey::Of(this), [this] { log.push_back("event"); });
  EventRaiser& raiser = engine.CreateEntity("raiser").AddComponent<EventRaiser>([this](EventRaiser& r) {
    r.EventToRaise = &event;
    r.Type = EventRaiser::EventType::FirstTick;
    r.Delay = 0.5f;
  });
  engine.Step(kEighthSecondFrame);  // first tick: scheduled
  // The delay counts from the frame of the first tick. This stops one frame before its end.
  StepSeconds(0.5f - kEighthSecondFrame);
  EXPECT_TRUE(log.empty());
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"event"}));
  (void)raiser;
}

TEST_F(GameEventFixture, RaiserTypesFollowTheEntitysLife) {
  using T = EventRaiser::EventType;
  struct Case {
    T type;
    std::vector<int> raises_after_each_step;  // create, first frame, deactivate, activate, destroy
  };
  // Disabled reaches 2 at the end because destroying an active entity disables it first, while
  // Enabled reaches 2 when the entity is activated again. Created and FirstTick happen once in an
  // entity's life. KeyDown stays at 0 because no key is fed.
  const Case cases[] = {
      {T::Created, {1, 1, 1, 1, 1}},  {T::Enabled, {1, 1, 1, 2, 2}},   {T::FirstTick, {0, 1, 1, 1, 1}},
      {T::Disabled, {0, 0, 1, 1, 2}}, {T::Destroyed, {0, 0, 0, 0, 1}}, {T::KeyDown, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int raises = 0;
    // Lives for one round while the engine lives on, so the raiser that points to it has to be
    // destroyed before the round ends.
    GameEvent counted;
    counted.OnEventRaised.Subscribe(CallbackKey::Of(&raises), [&] { ++raises; });
    std::vector<int> seen;
    // Active from the start, unlike the entities of AddListener, so Created and Enabled raise
    // within AddComponent, after the configure step has set the event and the type.
    Entity& entity = engine.CreateEntity("raiser");
    entity.AddComponent<EventRaiser>([&](EventRaiser& r) {
      r.EventToRaise = &counted;
      r.Type = c.type;
    });
    seen.push_back(raises);
    engine.Step(kEighthSecondFrame);
    seen.push_back(raises);
    entity.SetActive(false);
    seen.push_back(raises);
    entity.SetActive(true);
    seen.push_back(raises);
    engine.Destroy(entity);
    engine.Step(kEighthSecondFrame);
    seen.push_back(raises);
    EXPECT_EQ(seen, c.raises_after_each_step) << "type " << static_cast<int>(c.type);
  }
}

}  // namespace
}  // namespace garrison::core
