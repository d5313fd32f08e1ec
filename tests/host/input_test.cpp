/*
 * Checks how fed input turns into the state the game reads. The Feed calls queue events,
 * Engine::Step samples them, and then the joystick, pointer and key queries answer for that frame;
 * joystick callbacks run during the sampling. A test must therefore step once between feeding and
 * reading. Resetting a stick, hiding its interface and setting the screen size take effect at
 * once, without a step.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// Has no behaviour of its own; it exists to be the owner that a joystick callback is tied to.
class Listener : public Component {};

TEST(Joystick, RegisteredByNameSampledEachFrameAndReset) {
  Engine engine;
  Input& input = engine.Get<Input>();
  Joystick& stick = input.RegisterJoystick("Main");
  // Registering a name again hands back the stick that already exists, so callbacks added through
  // the first reference stay in use.
  EXPECT_EQ(&input.RegisterJoystick("Main"), &stick);
  EXPECT_EQ(input.GetJoystick("Main"), &stick);
  EXPECT_EQ(input.GetJoystick("Turret"), nullptr);

  int downs = 0;
  // Starts at a value no stick can report, since directions stay within the unit circle. A
  // callback that never ran cannot pass as one that saw the right direction.
  glm::vec2 seen_at_down{-9.0f};
  stick.OnPointerDown.Add([&] {
    ++downs;
    seen_at_down = stick.Direction();
  });

  // The push has length 5, so dividing by it gives (0.6, 0.8), the values expected after the step.
  stick.FeedPointerDown({3.0f, 4.0f});  // pushed past the rim: kept on the unit circle
  EXPECT_EQ(downs, 0) << "fed input waits for the frame's sampling";
  EXPECT_EQ(stick.Horizontal(), 0.0f);
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(downs, 1);
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.6f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.8f);
  EXPECT_EQ(seen_at_down, stick.Direction()) << "the push is in place when the callback runs";
  EXPECT_TRUE(stick.IsPressed());

  // A push this small comes through unchanged, which shows that the stick applies no dead zone at
  // 0.09.
  stick.FeedAxes({-0.09f, 0.0f});
  engine.Step(kEighthSecondFrame);
  EXPECT_FLOAT_EQ(stick.Horizontal(), -0.09f);
  EXPECT_EQ(downs, 1) << "moving a held stick is not a new press";

  // An interrupting advertisement resets the stick: centred at once, and what was fed is dropped.
  stick.FeedAxes({1.0f, 0.0f});
  stick.Reset();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  // If Reset cleared the visible direction but kept the queue, this step would sample the pending
  // {1, 0} and press the stick again.
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.IsPressed());

  // Pushing again after a reset is a new press.
  stick.FeedAxes({0.0f, -1.0f});
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(downs, 2);
  EXPECT_FLOAT_EQ(stick.Vertical(), -1.0f);

  stick.FeedPointerUp();
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "released sticks spring back";
}

TEST(Joystick, FingerAlreadyDownIsNotANewPress) {
  Engine engine;
  Joystick& stick = engine.Get<Input>().RegisterJoystick("Main");
  int downs = 0, ups = 0;
  stick.OnPointerDown.Add([&] { ++downs; });
  stick.OnPointerUp.Add([&] { ++ups; });
  // A feeder that reports the finger's place every frame while it stays on the stick.
  for (int frame = 0; frame < 3; ++frame) {
    // The reported height goes 0.2, 0.4, 0.6. Each report moves the stick, while the down callback
    // runs for the first one alone.
    stick.FeedPointerDown({0.0f, 0.2f * static_cast<float>(frame + 1)});
    engine.Step(kEighthSecondFrame);
  }
  EXPECT_EQ(downs, 1);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.6f) << "the repeated report still moves the stick";
  stick.FeedPointerUp();
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(ups, 1);
  // Lifted and put down again between two frames: a new press.
  stick.FeedPointerDown();
  stick.FeedPointerUp();
  stick.FeedPointerDown({1.0f, 0.0f});
  // The events are replayed in order, not reduced to their final state. One earlier press plus two
  // here gives 3 downs, and one earlier release plus one here gives 2 ups.
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(ups, 2);
  EXPECT_TRUE(stick.IsPressed());
}

TEST(Joystick, CallbackOfADestroyedOwnerIsDropped) {
  Engine engine;
  Joystick& stick = engine.Get<Input>().RegisterJoystick("Main");
  Entity& entity = engine.CreateEntity("handler");
  Listener& owner = entity.AddComponent<Listener>();
  int calls = 0;
  // Passing the owner ties the callback to that component's life. The count is read after the
  // press, so the test does not fix the moment at which the dead entry is removed.
  stick.OnPointerDown.Add(owner, [&] { ++calls; });
  engine.Destroy(entity);
  engine.Step(kEighthSecondFrame);
  stick.FeedPointerDown();
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(stick.OnPointerDown.Count(), 0u);
}

TEST(Joystick, OnScreenStickRegistersItsNameAndCentresWhenHidden) {
  Engine engine;
  Input& input = engine.Get<Input>();
  // Created inactive, so the component's hooks wait for SetActive(true). By then the initializer
  // has set the name under which the stick gets registered.
  Entity& ui = engine.CreateEntity("Joystick UI", nullptr, false);
  ui.AddComponent<OnScreenJoystick>([](OnScreenJoystick& j) { j.joystick_name = "Move"; });
  EXPECT_EQ(input.GetJoystick("Move"), nullptr) << "not before the interface exists";
  ui.SetActive(true);
  Joystick* stick = input.GetJoystick("Move");
  ASSERT_NE(stick, nullptr);
  stick->FeedAxes({0.0f, 1.0f});
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(stick->Vertical(), 1.0f);
  // Hiding centres the stick inside this call; no step follows, so a player cannot keep moving on
  // the last push.
  ui.SetActive(false);
  EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST(Pointer, PressedHeldReleasedAcrossFrames) {
  // Nothing and Move feed no button event. The position is fed in every frame anyway, so they
  // differ only in what the row describes.
  enum Feed { Nothing, Down, Up, Tap, Move };
  struct Frame {
    Feed feed;
    bool pressed, held, released;
    const char* why;
  };
  const std::vector<Frame> frames = {
      {Down, true, true, false, "goes down"},
      {Nothing, false, true, false, "stays held"},
      {Move, false, true, false, "dragging is still holding"},
      {Up, false, false, true, "goes up"},
      {Nothing, false, false, false, "idle"},
      {Tap, true, false, true, "a tap between two frames is both pressed and released"},
      {Nothing, false, false, false, "idle again"},
  };
  Engine engine;
  Input& input = engine.Get<Input>();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Each frame gets its own position, (0, 20), (10, 20), (20, 20) and so on, so a sample left
    // over from the frame before would be noticed.
    const glm::vec2 position{10.0f * static_cast<float>(i), 20.0f};
    input.FeedPointerPosition(position);
    switch (frames[i].feed) {
      case Down:
        input.FeedPointerDown();
        break;
      case Up:
        input.FeedPointerUp();
        break;
      case Tap:
        input.FeedPointerDown();
        input.FeedPointerUp();
        break;
      case Nothing:
      case Move:
        break;
    }
    engine.Step(kEighthSecondFrame);
    SCOPED_TRACE(frames[i].why);
    EXPECT_EQ(input.PointerPressedThisFrame(), frames[i].pressed);
    EXPECT_EQ(input.PointerHeld(), frames[i].held);
    EXPECT_EQ(input.PointerReleasedThisFrame(), frames[i].released);
    EXPECT_EQ(input.PointerPosition(), position);
  }
}

TEST(Keys, WentDownOnlyInTheFrameOfThePress) {
  Engine engine;
  Input& input = engine.Get<Input>();
  input.FeedKeyDown(KeyCode::Space);
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
  input.FeedKeyDown(KeyCode::Space);  // auto-repeat of a held key is not a new press
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  input.FeedKeyUp(KeyCode::Space);
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(9999))) << "unknown codes read as up";
}

TEST(Screen, SizeDefaultsToTheAuthoredPhoneAndStaysPositive) {
  Engine engine;
  Input& input = engine.Get<Input>();
  EXPECT_EQ(input.ScreenWidth(), 1242);
  EXPECT_EQ(input.ScreenHeight(), 2208);
  // Each axis is raised to at least 1 on its own, 0 and -5 both becoming 1, so a caller that
  // divides by the width or height does not meet zero.
  input.SetScreenSize(0, -5);
  EXPECT_EQ(input.ScreenWidth(), 1);
  EXPECT_EQ(input.ScreenHeight(), 1);
}

}  // namespace
}  // namespace garrison
