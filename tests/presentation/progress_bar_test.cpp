/*
 * Checks how a progress value reaches the screen and how a theme colour spreads through a panel.
 * SetProgress stores the clamped value, writes it to the fill image and places the edge icon along
 * the fill. The stepper drives such an image from whole steps, and the reference bar passes a
 * shared value on to the ProgressBar beside it. The colour test follows another path, from a group
 * down to its active children.
 */
#include "presentation/progress_bar.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/color_extensions.h"
#include "frame_times.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/progress_bar_stepper.h"
#include "presentation/ref_value_progress_bar.h"
#include "presentation/ui_colorize.h"

namespace garrison::presentation {
namespace {

struct BarFixture : ::testing::Test {
  // Members are destroyed in reverse order, so the engine, with a RefValueProgressBar that points
  // here, goes before this value does.
  core::Float01Ref reference;  // assets outlive the scene
  Engine engine;
  Entity& fill = engine.CreateEntity("fill");
  Image& image = fill.AddComponent<Image>([](Image& i) { i.type = ImageType::Filled; });
  RectTransform& fill_rect = fill.AddComponent<RectTransform>([](RectTransform& r) {
    r.size_delta = {200, 20};
  });
  Entity& icon = engine.CreateEntity("icon");
  RectTransform& icon_rect = icon.AddComponent<RectTransform>();
};

TEST_F(BarFixture, ProgressIsClampedAndDrawn) {
  ProgressBar& bar = engine.CreateEntity("bar").AddComponent<ProgressBar>([&](ProgressBar& b) {
    b.FilledImage = Handle<Image>(image);
    b.EdgeIcon = Handle<RectTransform>(icon_rect);
    b.ShowIconOnEdge = true;
  });
  // NaN comes from a fraction of nothing (a health of 0 out of 0): the bar shows empty and the
  // icon stays on the bar instead of leaving for a NaN position.
  const std::pair<float, float> cases[] = {
      {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  // The icon is placed from the centre of the fill: 0.25 gives (0.25 - 0.5) × 200 = -50, and 1.7,
  // clamped to 1, gives 100.
  for (auto [set, stored] : cases) {
    bar.SetProgress(set);
    EXPECT_EQ(bar.Progress(), stored) << set;
    EXPECT_EQ(image.FillAmount(), stored) << set;
    EXPECT_EQ(icon_rect.anchored_position, glm::vec2((stored - 0.5f) * 200.0f, 0.0f)) << set;
  }
}

TEST_F(BarFixture, EdgeIconFollowsTheFill) {
  ProgressBar& bar = engine.CreateEntity("bar").AddComponent<ProgressBar>([&](ProgressBar& b) {
    b.FilledImage = Handle<Image>(image);
    b.EdgeIcon = Handle<RectTransform>(icon_rect);
    b.ShowIconOnEdge = true;
  });
  bar.SetProgress(0.75f);
  EXPECT_TRUE(icon.ActiveSelf());
  EXPECT_EQ(icon_rect.anchored_position, glm::vec2(0.25f * 200.0f, 0.0f));

  // A vertical fill moves the icon along the height instead: (0 - 0.5) × 20 = -10.
  image.fill_method = FillMethod::Vertical;
  bar.SetProgress(0.0f);
  EXPECT_EQ(icon_rect.anchored_position, glm::vec2(0.0f, -0.5f * 20.0f));

  // The icon keeps the -10 of the vertical case above, so this check depends on running after it.
  image.fill_method = FillMethod::Radial360;
  bar.SetProgress(1.0f);
  EXPECT_EQ(icon_rect.anchored_position, glm::vec2(0.0f, -0.5f * 20.0f)) << "radial fills leave it";

  bar.ShowIconOnEdge = false;
  bar.SetProgress(0.5f);
  EXPECT_FALSE(icon.ActiveSelf());
}

TEST_F(BarFixture, WithoutAnImageNothingHappens) {
  ProgressBar& bar = engine.CreateEntity("bar").AddComponent<ProgressBar>(
      [&](ProgressBar& b) { b.EdgeIcon = Handle<RectTransform>(icon_rect); });
  bar.SetProgress(0.5f);
  EXPECT_TRUE(icon.ActiveSelf()) << "the icon is not touched either";
}

TEST_F(BarFixture, StepperMarks) {
  // Marks are made from the template by name, so it is registered before a step count asks for
  // them.
  engine.RegisterTemplate("step_mark", [](Entity& root) { root.AddComponent<RectTransform>(); });
  ProgressBarStepper& stepper =
      engine.CreateEntity("stepper").AddComponent<ProgressBarStepper>([&](ProgressBarStepper& s) {
        s.StepTemplate = "step_mark";
        s.FilledImage = Handle<Image>(image);
      });
  EXPECT_EQ(stepper.stepCount, 1) << "created with one step";
  EXPECT_TRUE(stepper.steppers.empty());
  EXPECT_EQ(fill.ChildCount(), 0u);
  EXPECT_EQ(image.FillAmount(), 0.0f);

  // Marks stand between steps, so 4 steps need 3 of them, at 50, 100 and 150 along the 200 wide
  // fill.
  stepper.SetTotalStepCount(4);
  ASSERT_EQ(stepper.steppers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const RectTransform* mark = stepper.steppers[static_cast<std::size_t>(i)]->GetComponent<RectTransform>();
    EXPECT_EQ(mark->anchored_position, glm::vec2(200.0f * static_cast<float>(i + 1) / 4.0f, 0.0f));
    EXPECT_EQ(stepper.steppers[static_cast<std::size_t>(i)]->Parent(), &fill);
  }
  stepper.SetFilledStepCount(3);
  EXPECT_EQ(stepper.fillAmount, 0.75f);
  EXPECT_EQ(image.FillAmount(), 0.75f);

  stepper.SetTotalStepCount(2);  // the old marks go at the end of the frame, one new mark remains
  // Until this step the fill would still hold the three old marks beside the new one.
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(fill.ChildCount(), 1u);
  // 0.75 is still 3 of the former 4 steps; matching the new total takes another
  // SetFilledStepCount.
  EXPECT_EQ(stepper.fillAmount, 0.75f) << "the fill is not recomputed";
}

TEST_F(BarFixture, RefValueBarFollowsItsReferenceWhileEnabled) {
  reference.SetValue(0.4f);
  Entity& entity = engine.CreateEntity("health");
  ProgressBar& bar =
      entity.AddComponent<ProgressBar>([&](ProgressBar& b) { b.FilledImage = Handle<Image>(image); });
  RefValueProgressBar& follower =
      entity.AddComponent<RefValueProgressBar>([&](RefValueProgressBar& r) { r.Reference = &reference; });
  // The 0.4 set before the follower existed does not arrive until its first tick; later changes
  // reach the bar inside SetValue itself, with no step between.
  EXPECT_EQ(bar.Progress(), 0.0f);
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(bar.Progress(), 0.4f) << "set on the first tick";
  reference.SetValue(0.9f);
  EXPECT_EQ(bar.Progress(), 0.9f);
  follower.SetEnabled(false);
  reference.SetValue(0.1f);
  EXPECT_EQ(bar.Progress(), 0.9f);
}

TEST(UiColorizeTest, ImageGradientAndGroup) {
  Engine engine;
  const Color theme{0.8f, 0.2f, 0.1f, 1.0f};
  Entity& group_entity = engine.CreateEntity("panel");
  UiColorizeGroup& group =
      group_entity.AddComponent<UiColorizeGroup>([&](UiColorizeGroup& g) { g.UiColor = theme; });

  // Created inactive so that the image exists when UIColorize is enabled. The group's theme has
  // not been applied yet, so the default colour is expected.
  Entity& button = engine.CreateEntity("button", &group_entity, false);
  Image& button_image = button.AddComponent<Image>();
  UIColorize& colorize = button.AddComponent<UIColorize>([](UIColorize& c) { c.Shade = 1; });
  button.SetActive(true);  // applies when enabled, with the image on its own entity
  EXPECT_EQ(button_image.color, core::ColorExtensions::GetShadedColor(DEFAULT_UI_COLOR, 1));

  Entity& header = engine.CreateEntity("header", &group_entity);
  Gradient& gradient = header.AddComponent<Gradient>();
  header.AddComponent<UiColorizeGradient>([](UiColorizeGradient& g) { g.TopAlpha = 0.5f; });

  Entity& hidden = engine.CreateEntity("hidden", &group_entity, false);
  Image& hidden_image = hidden.AddComponent<Image>();
  hidden.AddComponent<UIColorize>();

  group.ApplyColors();
  EXPECT_EQ(colorize.UiColor, theme);
  EXPECT_EQ(button_image.color, core::ColorExtensions::GetShadedColor(theme, 1));
  // The gradient runs from shade 2 at the top to -2 at the other end, and TopAlpha replaces the
  // top's alpha after shading.
  Color top = core::ColorExtensions::GetShadedColor(theme, 2);
  top.a = 0.5f;
  EXPECT_EQ(gradient.color1, top);
  EXPECT_EQ(gradient.color2, core::ColorExtensions::GetShadedColor(theme, -2));

  // The inactive child was skipped; activated later it applies its own (old) colour.
  hidden.SetActive(true);
  EXPECT_EQ(hidden_image.color, core::ColorExtensions::GetShadedColor(DEFAULT_UI_COLOR, 0));
  // Now active, the child is reached by a second ApplyColors; activation alone did not give it the
  // theme.
  group.ApplyColors();
  EXPECT_EQ(hidden_image.color, core::ColorExtensions::GetShadedColor(theme, 0));
}

}  // namespace
}  // namespace garrison::presentation
