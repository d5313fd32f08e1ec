/*
 * Checks the observable values of the game and what is built on them, from bare callback lists up
 * to components in a running engine. A write to a reference value invokes its callback list inside
 * the write, an observer can filter that notification through a comparison rule before it
 * responds, and a setter component performs such a write at a chosen moment of its life. The tests
 * record calls in logs or counters and compare order and number. Some observers and setters wait
 * for a frame before they act, so those tests have to step the engine first.
 */
#include "core/ref_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/asset_registry.h"
#include "core/callback_list.h"
#include "core/value_comparison.h"
#include "core/value_observer.h"
#include "core/value_setter.h"
#include "frame_times.h"
#include "platform/action_list.h"
#include "platform/engine.h"

namespace garrison::core {
namespace {

struct Log {
  std::vector<std::string> calls;
};

// Two methods on one object and one method on two objects let the tests show that a subscription
// is identified by the pair of object and method. The log is not owned and has to outlive the
// subscriber.
struct Subscriber {
  Log* log;
  std::string name;
  void A() { log->calls.push_back(name + ".A"); }
  void B() { log->calls.push_back(name + ".B"); }
};

// ---- subscription semantics ------------------------------------------------------------------

TEST(CallbackListTest, OrderDuplicatesAndRemovalOfTheMostRecent) {
  Log log;
  Subscriber x{&log, "x"};
  Subscriber y{&log, "y"};
  CallbackList<> list;
  list.Subscribe(&x, &Subscriber::A);
  list.Subscribe(&y, &Subscriber::A);
  list.Subscribe(&x, &Subscriber::B);
  list.Subscribe(&x, &Subscriber::A);  // duplicate: runs twice
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"x.A", "y.A", "x.B", "x.A"}));

  // Removing x.A takes the most recent one: the first x.A keeps its place before y.A.
  log.calls.clear();
  list.Unsubscribe(&x, &Subscriber::A);
  list.Unsubscribe(&y, &Subscriber::B);  // not subscribed: ignored
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"x.A", "y.A", "x.B"}));

  // Same method on another object is another subscription.
  log.calls.clear();
  list.Unsubscribe(&y, &Subscriber::A);
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"x.A", "x.B"}));
}

TEST(CallbackListTest, ChangesDuringANotification) {
  Log log;
  CallbackList<> list;
  Subscriber late{&log, "late"};
  Subscriber victim{&log, "victim"};
  // The number separates several subscriptions of one owner: keys 1 and 2 share the address of the
  // log but name different entries. The key is kept in a variable because the callback needs it to
  // remove itself.
  const auto first_key = CallbackKey::Of(&log, 1);
  list.Subscribe(first_key, [&] {
    log.calls.push_back("first");
    // The callback goes on using its captures after this line, so the list must keep a removed
    // callable alive until it has returned.
    list.Unsubscribe(first_key);                // itself
    list.Unsubscribe(&victim, &Subscriber::A);  // one still to come
    list.Subscribe(&late, &Subscriber::A);      // added mid-way
  });
  list.Subscribe(&victim, &Subscriber::A);
  list.Subscribe(CallbackKey::Of(&log, 2), [&] { log.calls.push_back("last"); });
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "last"}))
      << "removed ones are not called, added ones wait for the next notification";
  log.calls.clear();
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"last", "late.A"}));
}

TEST(CallbackListTest, DestroyedComponentIsSkipped) {
  struct Counter : Component {
    int calls = 0;
    void Count() { ++calls; }
  };
  Engine engine;
  CallbackList<> list;
  Entity& entity = engine.CreateEntity("counter");
  Counter& counter = entity.AddComponent<Counter>();
  list.Subscribe(&counter, &Counter::Count);
  list.Invoke();
  EXPECT_EQ(counter.calls, 1);
  // The entity goes without unsubscribing; the list has to notice on its own that the component is
  // gone, and the count is 0 after the next Invoke.
  engine.Destroy(entity);
  engine.Step(kEighthSecondFrame);
  list.Invoke();  // would touch freed memory if it were called (ASan run)
  EXPECT_EQ(list.Count(), 0u) << "dropped with its object";
  list.Unsubscribe(&counter, &Counter::Count);  // the component's last word: harmless
}

// The platform's kinds hand out ids; both ways of subscribing share one list and one order.
TEST(CallbackListTest, IdsAndKeysOnOneList) {
  Log log;
  Subscriber x{&log, "x"};
  CallbackList<> list;
  const CallbackList<>::Id first = list.Add([&] { log.calls.push_back("first"); });
  list.Subscribe(&x, &Subscriber::A);
  const CallbackList<>::Id last = list.Add([&] { log.calls.push_back("last"); });
  EXPECT_EQ(list.Add(nullptr), 0u) << "an empty callback is not added";
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "x.A", "last"}));

  EXPECT_TRUE(list.Remove(first));
  EXPECT_FALSE(list.Remove(first)) << "already removed";
  list.Unsubscribe(&x, &Subscriber::A);
  log.calls.clear();
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"last"}));
  EXPECT_EQ(list.Count(), 1u);

  // Clearing from inside a callback stops the rest and must not free the running callback.
  list.Add([&] { list.Clear(); });
  // This entry comes after the clearing one and so is not reached: Invoke runs "last", then Clear
  // empties the list, and the old id no longer finds anything to remove.
  list.Add([&] { log.calls.push_back("after clear"); });
  log.calls.clear();
  list.Invoke();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"last"}));
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Remove(last));
}

// ---- reference values ------------------------------------------------------------------------

TEST(RefValueTest, EveryWriteNotifiesEvenWhenUnchanged) {
  // SetValue does not compare with the old value: writing 5 twice notifies twice. ValueHasChanged
  // notifies without a write, which makes the third call and leaves the 5 in place.
  IntRef ref;
  int notified = 0;
  ref.OnValueChanged.Subscribe(CallbackKey::Of(&notified), [&] { ++notified; });
  ref.SetValue(5);
  ref.SetValue(5);
  EXPECT_EQ(ref.Value(), 5);
  EXPECT_EQ(notified, 2);
  ref.ValueHasChanged();
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(ref.Value(), 5);
}

// Writing 3 runs the level subscriber before SetValue returns, and its own write of 6 to derived
// runs that value's subscriber before the level subscriber goes on. Code after the write can
// therefore rely on derived being up to date.
TEST(RefValueTest, NotificationRunsInsideTheWriteAndNests) {
  IntRef level;
  FloatRef derived;
  std::vector<std::string> order;
  level.OnValueChanged.Subscribe(CallbackKey::Of(&order), [&] {
    order.push_back("level seen " + std::to_string(level.Value()));
    derived.SetValue(static_cast<float>(level.Value()) * 2.0f);
    order.push_back("level subscriber done");
  });
  derived.OnValueChanged.Subscribe(CallbackKey::Of(&order), [&] { order.push_back("derived"); });
  level.SetValue(3);
  order.push_back("write returned");
  EXPECT_EQ(order,
            (std::vector<std::string>{"level seen 3", "derived", "level subscriber done", "write returned"}));
  EXPECT_EQ(derived.Value(), 6.0f);
}

TEST(RefValueTest, Float01ClampsWrites) {
  // NaN needs its own row because it is neither below 0 nor above 1: a clamp made of those two
  // comparisons alone would let it through, while the expected stored value is 0.
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f},  {0.0f, 0.0f},
                                           {0.25f, 0.25f}, {1.0f, 1.0f},
                                           {1.7f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  Float01Ref ref;
  for (auto [written, stored] : cases) {
    ref.SetValue(written);
    EXPECT_EQ(ref.Value(), stored) << written;
  }
}

// ---- comparison rules (shared with GameEventListener) -----------------------------------------

struct ComparisonCase {
  const char* why;
  RefValue* reference;
  NumberValueComparisonRule rule;
  BoolValueComparisonRule bool_rule;
  // Three separate right-hand sides, because the kind of the reference decides which one is read.
  float rhs_float;
  float rhs_float01;
  int rhs_int;
  bool expected;
};

TEST(ValueComparisonTest, RulesTable) {
  using N = NumberValueComparisonRule;
  using B = BoolValueComparisonRule;
  IntRef three;
  three.SetValue(3);
  FloatRef point_three;  // one step above 0.3f: equal only approximately
  point_three.SetValue(std::nextafter(0.3f, 1.0f));
  Float01Ref half;
  half.SetValue(0.5f);
  BoolRef yes;
  yes.SetValue(true);
  // Left at its initial value, which the row "bool False with false" relies on being false.
  BoolRef no;
  Vector3Ref vector;
  TransformRef transform;
  // The columns after the reference are number rule, bool rule, float, float01 and int. Numeric
  // rows ignore the bool rule and bool rows ignore the number rule, so those cells are filler. The
  // row with 3, 3, 0 puts the matching number in the wrong columns: the int 3 is compared with 0,
  // not with 3, and the result is false.
  const ComparisonCase cases[] = {
      {"int less than", &three, N::LessThan, B::True, 0, 0, 4, true},
      {"int less than, equal", &three, N::LessThan, B::True, 0, 0, 3, false},
      {"int less or equal", &three, N::LessOrEqual, B::True, 0, 0, 3, true},
      {"int equal is exact", &three, N::EqualTo, B::True, 0, 0, 3, true},
      {"int equal, other", &three, N::EqualTo, B::True, 0, 0, 4, false},
      {"int greater or equal at the bound", &three, N::GreaterOrEqual, B::True, 0, 0, 3, true},
      {"int greater or equal below", &three, N::GreaterOrEqual, B::True, 0, 0, 4, false},
      {"int greater than", &three, N::GreaterThan, B::True, 0, 0, 2, true},
      {"int uses its own right-hand side, not the float one", &three, N::EqualTo, B::True, 3, 3, 0, false},
      {"one float step above 0.3 is approximately 0.3", &point_three, N::EqualTo, B::True, 0.3f, 0, 0, true},
      {"float equal fails beyond the tolerance", &point_three, N::EqualTo, B::True, 0.3001f, 0, 0, false},
      {"float less than is plain", &point_three, N::LessThan, B::True, 0.3f, 0, 0, false},
      {"float greater than is plain", &point_three, N::GreaterThan, B::True, 0.3f, 0, 0, true},
      {"float01 uses its own right-hand side", &half, N::EqualTo, B::True, 0.0f, 0.5f, 0, true},
      {"float01 greater or equal", &half, N::GreaterOrEqual, B::True, 0.9f, 0.6f, 0, false},
      {"bool True with true", &yes, N::LessThan, B::True, 0, 0, 0, true},
      {"bool False with true", &yes, N::LessThan, B::False, 0, 0, 0, false},
      {"bool False with false", &no, N::LessThan, B::False, 0, 0, 0, true},
      {"vectors are not comparable", &vector, N::EqualTo, B::True, 0, 0, 0, false},
      {"transforms are not comparable", &transform, N::EqualTo, B::True, 0, 0, 0, false},
      {"empty reference", nullptr, N::EqualTo, B::True, 0, 0, 0, false},
      {"rule outside 0..4", &three, static_cast<N>(7), B::True, 0, 0, 3, false},
      {"bool rule outside 0..1", &yes, N::LessThan, static_cast<B>(2), 0, 0, 0, false},
  };
  for (const ComparisonCase& c : cases) {
    // The settings are filled by position, and rhs_float and rhs_float01 are both float, so
    // exchanging the two would still compile but compare with the wrong number.
    const ComparisonSettings settings{c.rule, c.bool_rule, c.rhs_float, c.rhs_float01, c.rhs_int};
    EXPECT_EQ(CompareReference(c.reference, settings), c.expected) << c.why;
  }
  EXPECT_TRUE(Approximately(0.0f, 0.0f)) << "zero equals zero although the relative tolerance is 0";
  EXPECT_TRUE(IsComparable(&three) && IsComparableNumber(&half) && IsComparableBool(&no));
  EXPECT_FALSE(IsComparable(&vector) || IsComparableNumber(&yes) || IsComparableBool(&three) ||
               IsComparable(nullptr));
}

// ---- ValueObserver ---------------------------------------------------------------------------

struct ObserverFixture : ::testing::Test {
  // Assets outlive the scene, as in the game, where the registry is torn down after the entities.
  IntRef int_ref;
  FloatRef float_ref;
  BoolRef bool_ref;
  Vector3Ref vector_ref;
  // Declared after the references because members are destroyed in reverse order: the engine and
  // its observers go first, while the values they are subscribed to still exist.
  Engine engine;
  int responses = 0;

  // The entity stays inactive until the observer has its reference and options, because activation
  // is what makes it subscribe. The configure callback runs last and can override what was set
  // before it.
  ValueObserver& AddObserver(RefValue& reference, std::function<void(ValueObserver&)> configure = {}) {
    Entity& entity = engine.CreateEntity("observer", nullptr, false);
    ValueObserver& observer = entity.AddComponent<ValueObserver>([&](ValueObserver& o) {
      o.Reference = &reference;
      o.OnReferenceChanged.Add([this] { ++responses; });
      if (configure) configure(o);
    });
    entity.SetActive(true);
    return observer;
  }
};

// An observer that waits until start becomes active when the first frame ends. Of the three
// writes, 1 comes before that frame and 2 in the middle of it, so 3 is the first to be answered.
TEST_F(ObserverFixture, WaitUntilStartIgnoresWritesBeforeTheEndOfTheFirstFrame) {
  IntRef& ref = int_ref;
  AddObserver(ref);
  ref.SetValue(1);  // before the first frame
  struct Writer : Component {
    IntRef* ref = nullptr;
    void OnTick() override {
      if (GetEngine().FrameCount() == 1) ref->SetValue(2);  // during the first frame
    }
  };
  engine.CreateEntity("writer").AddComponent<Writer>([&](Writer& w) { w.ref = &ref; });
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(responses, 0);
  ref.SetValue(3);
  EXPECT_EQ(responses, 1) << "active from the end of the first frame";
}

// The entity is switched off in the very frame whose end would have made the observer active, so
// the wait is interrupted. Switching it back on begins the wait again: the write of 1 goes
// unanswered, the next frame ends, and the write of 2 gets the response.
TEST_F(ObserverFixture, DeactivatedDuringItsFirstFrameBecomesActiveOnceEnabledAgain) {
  IntRef& ref = int_ref;
  ValueObserver& observer = AddObserver(ref);
  struct Closer : Component {
    Entity* target = nullptr;
    void OnTick() override {
      if (GetEngine().FrameCount() == 1) target->SetActive(false);
    }
  };
  engine.CreateEntity("closer").AddComponent<Closer>([&](Closer& c) { c.target = &observer.GetEntity(); });
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(observer.IsActive());
  observer.GetEntity().SetActive(true);
  ref.SetValue(1);
  EXPECT_EQ(responses, 0) << "not before the end of the frame it came back in";
  engine.Step(kEighthSecondFrame);
  ref.SetValue(2);
  EXPECT_EQ(responses, 1);
}

TEST_F(ObserverFixture, WithoutWaitUntilStartAnswersAtOnceButNotItsOwnSubscription) {
  IntRef& ref = int_ref;
  AddObserver(ref, [](ValueObserver& o) { o.WaitUntilStart = false; });
  EXPECT_EQ(responses, 0);
  ref.SetValue(1);
  EXPECT_EQ(responses, 1);
}

// The three observers listen to different references, so an earlier one stays silent while a later
// one is tested, and resetting the counter is enough to separate the parts.
TEST_F(ObserverFixture, ConditionOnIntFloatAndBool) {
  IntRef& level = int_ref;
  AddObserver(level, [](ValueObserver& o) {
    o.WaitUntilStart = false;
    o.HasCondition = true;
    o.ResponseIfNumberComparison = NumberValueComparisonRule::GreaterOrEqual;
    o.CompareToValueInt = 3;
  });
  for (int v : {3, 4, 2}) level.SetValue(v);
  EXPECT_EQ(responses, 2) << "answers 3 and 4, ignores 2";

  responses = 0;
  FloatRef& f = float_ref;
  AddObserver(f, [](ValueObserver& o) {
    o.WaitUntilStart = false;
    o.HasCondition = true;
    o.ResponseIfNumberComparison = NumberValueComparisonRule::EqualTo;
    o.CompareToValueFloat = 0.3f;
  });
  f.SetValue(0.1f + 0.2f);
  f.SetValue(0.31f);
  EXPECT_EQ(responses, 1);

  responses = 0;
  BoolRef& alive = bool_ref;
  AddObserver(alive, [](ValueObserver& o) {
    o.WaitUntilStart = false;
    o.HasCondition = true;
    o.CompareToValueBool = BoolValueComparisonRule::False;
  });
  for (bool v : {true, false, true, false}) alive.SetValue(v);
  EXPECT_EQ(responses, 2) << "only writes of false";
}

// CompareReference gives false for a vector, yet both writes are answered, so the observer must
// leave the condition out for kinds that cannot be compared instead of using that result. The
// second, identical write answers too.
TEST_F(ObserverFixture, ConditionIsIgnoredForVectors) {
  Vector3Ref& position = vector_ref;
  AddObserver(position, [](ValueObserver& o) {
    o.WaitUntilStart = false;
    o.HasCondition = true;
    o.ResponseIfNumberComparison = NumberValueComparisonRule::GreaterThan;
    o.CompareToValueFloat = 100.0f;
  });
  position.SetValue({1, 2, 3});
  position.SetValue({1, 2, 3});
  EXPECT_EQ(responses, 2);
}

TEST_F(ObserverFixture, DisabledObserverMissesWritesAndDoesNotCatchUp) {
  IntRef& ref = int_ref;
  ValueObserver& observer = AddObserver(ref);
  engine.Step(kEighthSecondFrame);  // becomes active at the end of this frame
  ref.SetValue(1);
  EXPECT_EQ(responses, 1);
  observer.SetEnabled(false);
  ref.SetValue(2);
  ref.SetValue(3);
  EXPECT_EQ(responses, 1);
  observer.SetEnabled(true);
  EXPECT_EQ(responses, 1) << "no catching up on enable";
  ref.SetValue(4);
  EXPECT_EQ(responses, 2) << "still active after re-enabling";
  // Entity deactivation too: subscriptions follow the component being active and enabled.
  observer.GetEntity().SetActive(false);
  ref.SetValue(5);
  observer.GetEntity().SetActive(true);
  // Answered without stepping a frame: once an observer has become active, enabling it again does
  // not repeat the wait. The count goes from 2 to 3, since the write of 5 fell while the entity
  // was off.
  ref.SetValue(6);
  EXPECT_EQ(responses, 3);
}

// ---- ValueSetter -----------------------------------------------------------------------------

TEST(ValueSetterTest, WritesTheFieldOfTheReferenceKind) {
  IntRef i;
  FloatRef f;
  Float01Ref f01;
  BoolRef b;
  Vector2Ref v2;
  Vector3Ref v3;
  TransformRef t;
  Engine engine;
  Entity& target = engine.CreateEntity("target");
  int notified = 0;
  // Each setter gets values for all seven kinds, so the results show that the kind of the
  // reference picks the field. The subscription is made first because the write happens while
  // AddComponent runs, after the configuring callback; no frame is stepped in this test.
  for (RefValue* ref : std::initializer_list<RefValue*>{&i, &f, &f01, &b, &v2, &v3, &t}) {
    ref->OnValueChanged.Subscribe(CallbackKey::Of(&notified), [&] { ++notified; });
    engine.CreateEntity("setter").AddComponent<ValueSetter>([&](ValueSetter& s) {
      s.Reference = ref;
      s.IntValue = 7;
      s.FloatValue = 2.5f;
      s.Float01Value = 3.0f;
      s.BoolValue = true;
      s.Vector2Value = {1, 2};
      s.Vector3Value = {1, 2, 3};
      s.TransformValue = target.GetHandle();
    });
  }
  EXPECT_EQ(i.Value(), 7);
  EXPECT_EQ(f.Value(), 2.5f);
  EXPECT_EQ(f01.Value(), 1.0f) << "Float01Value 3 writes 1";
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(v2.Value(), glm::vec2(1, 2));
  EXPECT_EQ(v3.Value(), glm::vec3(1, 2, 3));
  EXPECT_EQ(t.Value().Get(), &target);
  EXPECT_EQ(notified, 7) << "one notification per write";
}

TEST(ValueSetterTest, SetTimes) {
  IntRef ref;
  Engine engine;
  int writes = 0;
  ref.OnValueChanged.Subscribe(CallbackKey::Of(&writes), [&] { ++writes; });
  struct Case {
    ValueSetter::SetTime set_on;
    int after_create;    // writes once created and enabled
    int after_frame;     // after the first frame
    int after_reenable;  // after deactivating and activating the entity again
  };
  // Created writes once for good, Enabled writes again on reactivation, which takes it from 1 to
  // 2, and FirstTick stays at 0 until a frame has run.
  const Case cases[] = {
      {ValueSetter::SetTime::Created, 1, 1, 1},
      {ValueSetter::SetTime::Enabled, 1, 1, 2},
      {ValueSetter::SetTime::FirstTick, 0, 1, 1},
  };
  for (const Case& c : cases) {
    writes = 0;
    Entity& entity = engine.CreateEntity("setter");
    entity.AddComponent<ValueSetter>([&](ValueSetter& s) {
      s.Reference = &ref;
      s.SetOn = c.set_on;
    });
    EXPECT_EQ(writes, c.after_create) << static_cast<int>(c.set_on);
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(writes, c.after_frame) << static_cast<int>(c.set_on);
    entity.SetActive(false);
    entity.SetActive(true);
    // Gives a setter of the FirstTick kind the chance to write a second time; its total has to
    // stay 1.
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(writes, c.after_reenable) << static_cast<int>(c.set_on);
  }
}

TEST(ValueSetterTest, EmptyReferenceDoesNothing) {
  IntRef ref;
  ref.SetValue(3);
  int writes = 0;
  ref.OnValueChanged.Subscribe(CallbackKey::Of(&writes), [&] { ++writes; });
  Engine engine;
  Entity& entity = engine.CreateEntity("setter");
  ValueSetter& setter = entity.AddComponent<ValueSetter>([&](ValueSetter& s) {
    s.Reference = &ref;
    s.SetOn = ValueSetter::SetTime::Enabled;
    s.IntValue = 9;
  });
  ASSERT_EQ(writes, 1);
  setter.Reference = nullptr;  // emptied, as a designer clearing the field
  entity.SetActive(false);
  entity.SetActive(true);  // would write again if it still named the value
  // SetValue must cope with the empty reference itself, since it can be called directly as well as
  // on enabling.
  setter.SetValue();       // the action-list entry
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(ref.Value(), 9);
}

// ---- action lists and the asset registry -----------------------------------------------------

TEST(ActionListTest, InvokesInOrderAndSkipsDestroyedTargets) {
  struct Door : Component {
    std::vector<std::string>* log = nullptr;
    void Open() { log->push_back("open " + GetEntity().Name()); }
  };
  Engine engine;
  std::vector<std::string> log;
  ActionList empty;
  empty.Invoke();  // nothing to do
  EXPECT_TRUE(empty.Empty());

  Door& a = engine.CreateEntity("a").AddComponent<Door>([&](Door& d) { d.log = &log; });
  Door& b = engine.CreateEntity("b").AddComponent<Door>([&](Door& d) { d.log = &log; });
  ActionList list;
  // A handle lets the list find out that its target is gone. Actions without a target, such as the
  // next one, run regardless.
  list.Add(Handle<Door>(a), &Door::Open);
  list.Add([&] { log.push_back("free"); });
  list.Add(Handle<Door>(b), &Door::Open);
  list.Add(b.GetEntity().GetHandle(), [&](Entity& e) { log.push_back("entity " + e.Name()); });
  list.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"open a", "free", "open b", "entity b"}));

  log.clear();
  // Both actions that name b fall away, the one held by component handle and the one held by
  // entity handle, and the others keep their order.
  engine.Destroy(b.GetEntity());
  engine.Step(kEighthSecondFrame);
  list.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"open a", "free"}));
}

TEST(ActionListTest, ChangedWhileInvokingAndCopies) {
  int calls = 0;
  ActionList list;
  list.Add([&] {
    ++calls;
    list.Add([&] { calls += 100; });  // grows the list it runs from
  });
  list.Invoke();
  EXPECT_EQ(calls, 1) << "the added action runs from the next invocation";
  // At this point the list holds two actions and calls is 1. Running the copy adds 1 and 100,
  // which makes 102. The first action captured the original by reference, so it appends to the
  // list just cleared, whose size becomes 1, and the copy stays at 2.
  ActionList copy = list;
  list.Clear();
  copy.Invoke();
  EXPECT_EQ(calls, 102) << "the copy kept both actions although the original was cleared";
  EXPECT_EQ(copy.Size(), 2u);
  EXPECT_EQ(list.Size(), 1u) << "the copy's first action added to the original only";
}

TEST(AssetRegistryTest, CreateFindAndList) {
  AssetRegistry assets;
  IntRef* level = assets.Create<IntRef>("current_base_level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->AssetId(), "current_base_level");
  // A second Create with a used id returns null and leaves the first asset in place, as the Find
  // below shows.
  EXPECT_EQ(assets.Create<IntRef>("current_base_level"), nullptr) << "ids are unique";
  BoolRef* alive = assets.Create<BoolRef>("player_alive");
  EXPECT_EQ(assets.Find<IntRef>("current_base_level"), level);
  EXPECT_EQ(assets.Find<BoolRef>("current_base_level"), nullptr) << "wrong type";
  EXPECT_EQ(assets.Find<IntRef>("missing"), nullptr);
  EXPECT_EQ(assets.Find<RefValue>("player_alive"), alive) << "found by a base type";
  EXPECT_EQ(assets.All<RefValue>(), (std::vector<RefValue*>{level, alive}));
  EXPECT_EQ(assets.All<IntRef>(), (std::vector<IntRef*>{level}));
  EXPECT_EQ(assets.Ids(), (std::vector<std::string>{"current_base_level", "player_alive"}));
  EXPECT_EQ(assets.Create<IntRef>(""), nullptr) << "an asset needs an id";

  Engine engine;
  EXPECT_EQ(&engine.Get<AssetRegistry>(), &engine.Get<AssetRegistry>()) << "one registry per run";
}

}  // namespace
}  // namespace garrison::core
