// The game's own interface as authored: the price signs of the floor areas show what is left to
// pay, and the settings panel opens and flips a switch under a finger's taps.
#include <gtest/gtest.h>

#include "economy/unlock_area.h"
#include "platform/input.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "services/settings_keys.h"
#include "session/boot_to_world.h"

namespace garrison::session::testing {
namespace {

// A finger down and up at the middle of the entity's rectangle, one frame each.
void TapOn(Game& game, const Entity& entity) {
  const RectTransform* rect = entity.GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr) << entity.Name();
  const Canvas* canvas = rect->GetCanvas();
  ASSERT_NE(canvas, nullptr) << entity.Name();
  Input& input = game.GetEngine().Get<Input>();
  input.FeedPointerPosition(canvas->CanvasToScreen(rect->Rect().Center()));
  input.FeedPointerDown();
  game.Step();
  input.FeedPointerUp();
  game.Step();
}

TEST(AuthoredInterface, EveryFloorAreaWritesWhatIsLeftToPayOnItsSign) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  int signs = 0;
  for (const economy::UnlockArea* area : game->GetEngine().FindAll<economy::UnlockArea>()) {
    if (area->IsUnlock() || area->PayType != economy::UnlockAreaPayType::PayCost) continue;
    const Text* sign = area->RemainingCostText.Get();
    ASSERT_NE(sign, nullptr) << area->GetEntity().Name();
    EXPECT_NE(sign->text.find(std::to_string(area->RemainingCost())), std::string::npos)
        << area->GetEntity().Name() << " shows \"" << sign->text << "\"";
    ++signs;
  }
  EXPECT_GT(signs, 0);
}

TEST(AuthoredInterface, TheSettingsGearOpensTheWindowAndATapFlipsTheMusicSwitch) {
  auto game = BootToWorld();
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  Entity* panel = engine.FindEntity("Settings Panel");
  ASSERT_NE(panel, nullptr);
  Entity* music = panel->FindChild("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->ActiveSelf()) << "closed at start";

  TapOn(*game, *panel->FindChild("Open Button"));
  EXPECT_TRUE(panel->FindChild("Window")->ActiveSelf());
  ASSERT_TRUE(music->ActiveSelf());
  const Text* state = music->FindChild("Knob")->FindChild("State")->GetComponent<Text>();
  EXPECT_EQ(state->text, "ON");

  TapOn(*game, *music);
  EXPECT_EQ(state->text, "OFF");
  EXPECT_FALSE(engine.Get<SaveStore>().GetBool(services::MUSIC_SETTING_SAVE_KEY, true));

  TapOn(*game, *panel->FindChild("Window")->FindChild("Close Button"));
  EXPECT_FALSE(panel->FindChild("Window")->ActiveSelf());
  EXPECT_FALSE(music->ActiveSelf());
}

}  // namespace
}  // namespace garrison::session::testing
