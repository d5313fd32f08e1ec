// Animation controllers in content: one-shot clips with their timed events, read into the
// controller every animator of the asset shares, and refused when a clip names no trigger of the
// controller (its events, a boss's melee impact among them, would never come).
#include "content/content_fixture.h"
#include "core/core_kinds.h"
#include "game_content.h"
#include "platform/animator.h"

namespace garrison::content::testing {
namespace {

core::KindRegistry AnimatorControllerKinds() {
  core::KindRegistry kinds;
  core::RegisterCoreKinds(kinds);
  kinds.AddAsset<AnimatorControllerAsset>("animator_controller");
  return kinds;
}

// `clip_trigger` goes into the first clip only, between quotes and without escaping. The second
// clip stays on "Death" and gives neither layer nor events, which covers a clip with just a
// trigger.
std::string Controller(const std::string& clip_trigger) {
  return R"({"kind": "animator_controller", "assets": [{"id": "boss", "TriggerParameters": ["IsAttacking", "Death"],
    "TriggeredClips": [{"Trigger": ")" +
         clip_trigger +
         R"(", "Layer": 1, "Events": [{"Event": "DoAfterOnHit", "Time": 0.4}, {"Event": "Step", "Time": 0.6}]},
                       {"Trigger": "Death"}]}]})";
}

TEST(AnimatorControllerContent, TriggeredClipsAndTheirEventsAreReadIntoTheSharedController) {
  ScratchFolder folder;
  // "IsAttacking" is listed in TriggerParameters, so this version of the text is the valid one.
  folder.Write("animators.json", Controller("IsAttacking"));
  const core::KindRegistry kinds = AnimatorControllerKinds();
  core::AssetRegistry assets;
  ContentErrors errors;
  GameContent::Load(folder.Path(), kinds, assets, errors);
  ASSERT_TRUE(errors.Empty()) << errors.Report();
  auto* asset = assets.Find<AnimatorControllerAsset>("boss");
  ASSERT_NE(asset, nullptr);
  const auto controller = asset->Controller();
  // The size checks are ASSERTs because the lines after them index into the vectors; a short list
  // has to end the test first.
  ASSERT_EQ(controller->triggered_clips.size(), 2u);
  const AnimatorController::TriggeredClip& swing = controller->triggered_clips[0];
  EXPECT_EQ(swing.trigger, "IsAttacking");
  EXPECT_EQ(swing.layer, 1);
  ASSERT_EQ(swing.events.size(), 2u);
  EXPECT_EQ(swing.events[0].event, "DoAfterOnHit");
  // 0.4 and 0.6 have no exact binary form, so the times are compared with a tolerance of a few
  // float steps.
  EXPECT_FLOAT_EQ(swing.events[0].time, 0.4f);
  EXPECT_FLOAT_EQ(swing.events[1].time, 0.6f);
  EXPECT_TRUE(controller->triggered_clips[1].events.empty());
  // Compares the handles, not the contents: a second call that built an equal but separate
  // controller would fail here.
  EXPECT_EQ(asset->Controller(), controller) << "built once, shared";
}

TEST(AnimatorControllerContent, AClipOfAnUnknownTriggerOrANamelessEventIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {Controller("IsAtacking"), "the clip's trigger \"IsAtacking\" is not a trigger parameter"},
      {[] {
         // Starts from a known trigger, so the nameless event is the only fault in this text.
         std::string text = Controller("IsAttacking");
         // The 6 characters are the four letters of Step and its two quotes, leaving an empty
         // string in the JSON. If "Step" ever left the template text, find would return npos and
         // replace would throw, so the case cannot quietly test a valid file.
         text.replace(text.find("\"Step\""), 6, "\"\"");
         return text;
       }(),
       "a clip event needs a name"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    ScratchFolder folder;
    folder.Write("animators.json", text);
    const core::KindRegistry kinds = AnimatorControllerKinds();
    // A new registry and error list for each case, so no asset or message from the previous one
    // can satisfy the checks.
    core::AssetRegistry assets;
    ContentErrors errors;
    GameContent::Load(folder.Path(), kinds, assets, errors);
    EXPECT_NE(errors.Report().find(message), std::string::npos) << errors.Report();
    // The message alone is not enough: the report also has to name the file it came from.
    EXPECT_NE(errors.Report().find("animators.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace garrison::content::testing
