/*
 * Checks that an EventRaiser waiting for a key or the pointer raises its event once per press.
 * Input is fed between frames and the raiser answers in the next Step, so the count stays at 0
 * until the press and then at 1 while it is held.
 */
#include <gtest/gtest.h>

#include "core/event_raiser.h"
#include "core/game_event.h"
#include "frame_times.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace garrison::core {
namespace {

TEST(EventRaiserInputTest, RaisesInTheFrameTheKeyOrPointerWentDown) {
  struct Case {
    EventRaiser::EventType type;
    KeyCode key;
  };
  for (const Case& c : {Case{EventRaiser::EventType::KeyDown, KeyCode::Space},
                        Case{EventRaiser::EventType::MouseDown, KeyCode::None}}) {
    // Declared before the engine and so destroyed after it, because the raiser keeps a pointer to
    // this event.
    GameEvent event;
    int raises = 0;
    event.OnEventRaised.Subscribe(CallbackKey::Of(&raises), [&] { ++raises; });
    Engine engine;
    engine.CreateEntity("raiser").AddComponent<EventRaiser>([&](EventRaiser& r) {
      r.EventToRaise = &event;
      r.Type = c.type;
      r.Key = c.key;
    });
    Input& input = engine.Get<Input>();
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(raises, 0);
    if (c.type == EventRaiser::EventType::KeyDown) {
      // The wrong key is tried first, while the count is still 0 and any raise would show.
      input.FeedKeyDown(KeyCode::Escape);  // another key
      engine.Step(kEighthSecondFrame);
      EXPECT_EQ(raises, 0);
      input.FeedKeyDown(c.key);
    } else {
      input.FeedPointerDown();
    }
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(raises, 1) << static_cast<int>(c.type);
    // No release has been fed, so the key or pointer still counts as down in this frame.
    engine.Step(kEighthSecondFrame);
    EXPECT_EQ(raises, 1) << "held is not a new press";
  }
}

}  // namespace
}  // namespace garrison::core
