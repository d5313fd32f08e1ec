// A press on a drawn button is a press on that button, a press elsewhere is the game's pointer,
// the keys push the joystick, and the speed keys set how many fixed frames real time plays.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "viewer/keyboard_play.h"
#include "viewer/pointer_router.h"
#include "viewer_fixture.h"

namespace garrison::viewer::testing {
namespace {

// Builds a canvas with a button and an on-screen joystick, then feeds presses and keys through the
// viewer's router and keyboard classes to see who receives them. Button events are counted by
// callbacks, while the world's pointer, the keys and the joystick are read from the engine's
// input, mostly after a Step. Positions are screen pixels with the origin at the bottom left. The
// play speed test needs no scene and runs on a bare engine.
class InputRoutingTest : public ViewerScene {
 protected:
  void SetUp() override {
    // Created inactive and switched on only when its children are complete, so nothing under it
    // goes live half built.
    Entity& canvas = engine_.CreateEntity("Canvas", nullptr, false);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    Entity& button = engine_.CreateEntity("Upgrade Button", &canvas);
    button.AddComponent<RectTransform>([](RectTransform& r) {
      r.anchor_min = r.anchor_max = {0.0f, 0.0f};  // bottom-left corner, 200 x 100
      r.pivot = {0.0f, 0.0f};
      r.size_delta = {200, 100};
    });
    button.AddComponent<Image>();
    button_ = &button.AddComponent<Button>();
    button_->OnClick.Add([this] { ++clicks_; });
    button_->OnPointerDown.Add([this] { ++downs_; });
    Entity& stick = engine_.CreateEntity("Joystick", &canvas);
    stick.AddComponent<RectTransform>([](RectTransform& r) {
      r.anchor_min = r.anchor_max = {0.5f, 0.0f};  // bottom middle, 300 x 300
      r.pivot = {0.5f, 0.0f};
      r.size_delta = {300, 300};
    });
    stick.AddComponent<OnScreenJoystick>();
    canvas.SetActive(true);
    // Asked for after the canvas is active, by the name of the stick's entity. A null stops the
    // test before a body can use the pointer.
    joystick_ = engine_.Get<Input>().GetJoystick("Joystick");
    ASSERT_NE(joystick_, nullptr);
  }
  WorldView View() { return WorldView::For(engine_, ScreenSize()); }
  void Step() { engine_.Step(1.0f / 60.0f); }

  Button* button_ = nullptr;
  Joystick* joystick_ = nullptr;
  int clicks_ = 0;
  int downs_ = 0;
  // Down, Move and Up of one press go through this same router, so that the release can be judged
  // by where the press began.
  PointerRouter pointer_;
};

TEST_F(InputRoutingTest, PressOnAButtonClicksItAndTheGameSeesNoPress) {
  pointer_.Down(engine_, View(), {100, 50});
  // Ten pixels off the press but still inside the 200 x 100 button, so it counts as a click.
  pointer_.Up(engine_, View(), {110, 60});
  Step();
  EXPECT_EQ(downs_, 1);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(engine_.Get<Input>().PointerPressedThisFrame());
}

TEST_F(InputRoutingTest, LettingGoOffTheButtonIsNoClick) {
  pointer_.Down(engine_, View(), {100, 50});
  // The counters are read without a Step: button events fire during the router's calls, not in the
  // next frame.
  pointer_.Up(engine_, View(), {600, 1500});
  EXPECT_EQ(downs_, 1);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InputRoutingTest, ADisabledButtonIsPressedButNotClicked) {
  button_->interactable = false;
  pointer_.Down(engine_, View(), {100, 50});
  pointer_.Up(engine_, View(), {100, 50});
  EXPECT_EQ(downs_, 1);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InputRoutingTest, PressInTheWorldIsTheGamesPointer) {
  pointer_.Down(engine_, View(), {600, 1500});
  // Each Step makes one frame. Press and release get a frame each here, so that each can be seen
  // as "this frame".
  Step();
  const Input& input = engine_.Get<Input>();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(600, 1500));
  pointer_.Move(engine_, View(), {650, 1400});
  pointer_.Up(engine_, View(), {650, 1400});
  Step();
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(650, 1400));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InputRoutingTest, DraggingTheOnScreenStickPushesTheJoystick) {
  const float middle = ScreenSize().x * 0.5f;
  pointer_.Down(engine_, View(), {middle, 150});
  // The stick is 300 wide and the press lands on its centre, so 150 to the right is its edge and
  // reads as a full push of 1.
  pointer_.Move(engine_, View(), {middle + 150, 150});
  Step();
  EXPECT_TRUE(joystick_->IsPressed());
  EXPECT_NEAR(joystick_->Horizontal(), 1.0f, 1e-4f);
  pointer_.Up(engine_, View(), {middle + 150, 150});
  Step();
  EXPECT_FALSE(joystick_->IsPressed());
  EXPECT_FALSE(engine_.Get<Input>().PointerHeld());  // the stick took the finger, not the world
}

TEST_F(InputRoutingTest, KeysPushTheJoystickAndDiagonalsAreAFullPush) {
  KeyboardPlay keys;
  PlaySpeed speed;
  struct Case {
    std::vector<KeyCode> held;
    glm::vec2 axes;
  };
  // Two keys at right angles give 0.7071 on each axis, and 0.5 + 0.5 = 1 keeps the push as long as
  // that of a single key.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{KeyCode::W}, {0, 1}},
      {{KeyCode::DownArrow}, {0, -1}},
      {{KeyCode::A}, {-1, 0}},
      {{KeyCode::D, KeyCode::W}, {d, d}},
      {{KeyCode::LeftArrow, KeyCode::RightArrow}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (const KeyCode key : c.held) keys.KeyDown(engine_, key, speed);
    Step();
    EXPECT_NEAR(joystick_->Horizontal(), c.axes.x, 1e-4f);
    EXPECT_NEAR(joystick_->Vertical(), c.axes.y, 1e-4f);
    // Releasing the keys and stepping again clears the stick, so no case inherits the push of the
    // one before.
    for (const KeyCode key : c.held) keys.KeyUp(engine_, key);
    Step();
    EXPECT_FALSE(joystick_->IsPressed());
  }
  // Space neither steers nor sets the speed, so it reaches the game as an ordinary key.
  keys.KeyDown(engine_, KeyCode::Space, speed);
  Step();
  EXPECT_TRUE(engine_.Get<Input>().GetKeyDown(KeyCode::Space));
}

TEST(PlaySpeedTest, SpeedKeysSetHowManyFixedFramesRealTimePlays) {
  Engine engine;
  KeyboardPlay keys;
  PlaySpeed speed;
  const double frame = 1.0 / 60.0;
  EXPECT_EQ(speed.FramesFor(frame, frame, 64), 1);
  EXPECT_TRUE(keys.KeyDown(engine, KeyCode::Alpha2, speed));
  EXPECT_EQ(speed.FramesFor(frame, frame, 64), 4);
  EXPECT_TRUE(keys.KeyDown(engine, KeyCode::Alpha3, speed));
  EXPECT_EQ(speed.FramesFor(frame, frame, 64), 16);
  EXPECT_TRUE(keys.KeyDown(engine, KeyCode::P, speed));
  // While paused a whole second plays nothing, and the count of 50 further down shows that it is
  // not made up for later.
  EXPECT_EQ(speed.FramesFor(1.0, frame, 64), 0);
  // Without this Step the check below would prove little, as a key passed on to the game is read
  // after a frame.
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(engine.Get<Input>().GetKeyDown(KeyCode::P));  // the game never sees the speed keys
  EXPECT_TRUE(keys.KeyDown(engine, KeyCode::Alpha1, speed));
  // Uneven draws still add up to real time: 100 draws of 1/120 s play 50 frames.
  int played = 0;
  // Each draw is worth half a frame, so the remainder has to carry over from call to call: 0, 1,
  // 0, 1 and so on.
  for (int i = 0; i < 100; ++i) played += speed.FramesFor(frame / 2.0, frame, 64);
  EXPECT_EQ(played, 50);
  // A stall is dropped, not played back in one burst.
  EXPECT_EQ(speed.FramesFor(10.0, frame, 64), 64);
  // Ten seconds are 600 frames, of which 64 were played. A call with no time passed gives 0, so
  // the other 536 are gone and not waiting.
  EXPECT_EQ(speed.FramesFor(0.0, frame, 64), 0);
}

}  // namespace
}  // namespace garrison::viewer::testing
