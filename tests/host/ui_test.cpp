/*
 * Builds small canvases in an engine and checks how rectangles are laid out, how buttons and
 * touches respond, and how group alpha, image fill and gradients are computed. Each test makes its
 * own UiScene, so nothing carries over between tests. Layout is set in canvas units, while pointer
 * input and hit tests use screen pixels, two per unit on the scene's canvas, with the origin at
 * the bottom left and y pointing up. The pointer test feeds Input and steps the engine before
 * reading results; the others call the components directly and need no frames.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_events.h"

namespace garrison {
namespace {

// A 1000 x 2000 screen with a canvas at scale 2: the canvas is 500 x 1000 units.
struct UiScene {
  Engine engine;
  Entity* canvas_entity = nullptr;
  Canvas* canvas = nullptr;
  UiScene() {
    engine.Get<Input>().SetScreenSize(1000, 2000);
    canvas_entity = &engine.CreateEntity("Canvas");
    canvas = &canvas_entity->AddComponent<Canvas>([](Canvas& c) { c.scale_factor = 2.0f; });
    canvas_entity->AddComponent<RectTransform>();
  }
  // Falls back to the canvas as parent. Default anchors and pivot are centred, so a fresh
  // rectangle with an anchored position of zero has its pivot at (250, 500).
  RectTransform& AddRect(const char* name, Entity* parent = nullptr) {
    Entity& e = engine.CreateEntity(name, parent ? parent : canvas_entity);
    return e.AddComponent<RectTransform>();
  }
};

TEST(RectTransform, LaysOutInsideItsParent) {
  UiScene ui;
  RectTransform& panel = ui.AddRect("Panel");
  panel.Stretch();
  RectTransform& bar = ui.AddRect("Bar", &panel.GetEntity());
  // Size is the anchor span plus size_delta, and the pivot lands at its own fraction of that span
  // plus the anchored offset. In the stretched row the span is 500 x 0, so size is (500 - 20, 0 +
  // 30) = (480, 30); the pivot is at (250, 1000 - 10) = (250, 990), and min is (250 - 240, 990 -
  // 30) = (10, 960).
  struct Case {
    const char* why;
    glm::vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
    glm::vec2 min, size;
  };
  const std::vector<Case> cases = {
      {"centred, offset",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {210, 495},
       {100, 50}},
      {"bottom-left pivot at the bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {80, 40},
       {0, 0},
       {80, 40}},
      {"stretched across with margins", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 30}, {10, 960}, {480, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    bar.anchor_min = c.anchor_min;
    bar.anchor_max = c.anchor_max;
    bar.pivot = c.pivot;
    bar.anchored_position = c.anchored;
    bar.size_delta = c.size_delta;
    const UiRect rect = bar.Rect();
    EXPECT_EQ(rect.min, c.min);
    EXPECT_EQ(rect.size, c.size);
    // The screen position is that of the pivot, not of the centre: the stretched row gives (10 +
    // 240, 960 + 30) * 2 = (500, 1980).
    EXPECT_EQ(bar.ScreenPosition(), (c.min + c.size * c.pivot) * 2.0f) << "canvas units are 2 pixels";
  }
  // The bar still has the last row's stretched anchors, so its width is not size_delta itself: a
  // size_delta of 300 would give 500 + 300 = 800.
  bar.SetWidth(300.0f);
  EXPECT_FLOAT_EQ(bar.Width(), 300.0f);
  // The pivot sits on the bar's top edge, so the probe goes one pixel down to be clearly inside.
  EXPECT_TRUE(bar.ContainsScreenPoint(bar.ScreenPosition() - glm::vec2(0, 1)));
  EXPECT_FALSE(bar.ContainsScreenPoint({0, 0}));
  EXPECT_EQ(ui.canvas->Size(), glm::vec2(500, 1000));

  // A canvas built without a rectangle of its own still lays out its children over the screen.
  Entity& bare = ui.engine.CreateEntity("Bare Canvas");
  bare.AddComponent<Canvas>();
  RectTransform& full = ui.engine.CreateEntity("Overlay", &bare).AddComponent<RectTransform>();
  full.Stretch();
  EXPECT_EQ(full.Rect().size, glm::vec2(1000, 2000));
}

TEST(RectTransform, WorldPositionOnACameraCanvasIsOnItsPlane) {
  UiScene ui;
  Entity& camera_entity = ui.engine.CreateEntity("UI Camera");
  Camera& ui_camera = camera_entity.AddComponent<Camera>();
  ui.canvas->render_mode = CanvasRenderMode::ScreenSpaceCamera;
  ui.canvas->world_camera = &ui_camera;
  ui.canvas->plane_distance = 50.0f;
  RectTransform& crosshair = ui.AddRect("Crosshair");
  crosshair.anchored_position = {100.0f, -200.0f};
  // Projecting the world position back through the same camera keeps the expected numbers free of
  // its field of view: x is 350 / 500 = 0.7, y is 300 / 1000 = 0.3, and z is the distance in front
  // of the camera, which must equal plane_distance.
  const glm::vec3 viewport = ui_camera.WorldToViewportPoint(crosshair.WorldPosition());
  EXPECT_NEAR(viewport.x, (250.0f + 100.0f) / 500.0f, 1e-5f);
  EXPECT_NEAR(viewport.y, (500.0f - 200.0f) / 1000.0f, 1e-5f);
  EXPECT_NEAR(viewport.z, 50.0f, 1e-4f);
}

TEST(Button, ClickOnlyWhenInteractableActiveAndNotBlockedByAGroup) {
  UiScene ui;
  RectTransform& panel = ui.AddRect("Panel");
  CanvasGroup& group = panel.GetEntity().AddComponent<CanvasGroup>();
  Entity& button_entity = ui.engine.CreateEntity("Buy", &panel.GetEntity());
  Button& button = button_entity.AddComponent<Button>();
  int clicks = 0, downs = 0, ups = 0;
  button.OnClick.Add([&] { ++clicks; });
  button.OnPointerDown.Add([&] { ++downs; });
  button.OnPointerUp.Add([&] { ++ups; });

  struct Case {
    const char* why;
    bool interactable, group_interactable, active;
    int clicks, presses;
  };
  const std::vector<Case> cases = {
      {"plain click", true, true, true, 1, 1},
      {"greyed out: press feedback still runs, no click", false, true, true, 0, 1},
      {"its panel's group blocks it", true, false, true, 0, 1},
      {"hidden: nothing", true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    clicks = downs = ups = 0;
    button.interactable = c.interactable;
    group.interactable = c.group_interactable;
    button_entity.SetActive(c.active);
    button.Tap();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(downs, c.presses);
    EXPECT_EQ(ups, c.presses);
    // Being hidden does not count here: the last row is inactive yet still reports itself
    // interactable.
    EXPECT_EQ(button.IsInteractable(), c.interactable && c.group_interactable);
  }
  // Everything that blocked a row is lifted first, so the disabled component is the only thing
  // left to stop Click. The count is still 0 from the hidden row.
  button_entity.SetActive(true);
  button.interactable = true;
  group.interactable = true;
  button.SetEnabled(false);
  button.Click();
  EXPECT_EQ(clicks, 0) << "a disabled button is not clicked";
}

TEST(UiEvents, PointerPressesAndClicksTheTopmostButton) {
  UiScene ui;
  UiEvents& events = ui.engine.Get<UiEvents>();
  Input& input = ui.engine.Get<Input>();
  // A full-screen backdrop that catches touches, and a button drawn on top of it.
  RectTransform& backdrop = ui.AddRect("Backdrop");
  backdrop.Stretch();
  backdrop.GetEntity().AddComponent<Image>();
  RectTransform& rect = ui.AddRect("Upgrade");
  rect.size_delta = {100, 100};  // canvas 200..300 x 450..550, screen 400..600 x 900..1100
  Button& button = rect.GetEntity().AddComponent<Button>();
  rect.GetEntity().AddComponent<Image>();
  int clicks = 0, downs = 0;
  button.OnClick.Add([&] { ++clicks; });
  button.OnPointerDown.Add([&] { ++downs; });

  // Press and release are fed in separate frames, with the position set before each, so that the
  // engine sees the pointer go down at one place and come up at another.
  auto tap = [&](glm::vec2 down_at, glm::vec2 up_at) {
    input.FeedPointerPosition(down_at);
    input.FeedPointerDown();
    ui.engine.Step(0.125f);
    input.FeedPointerPosition(up_at);
    input.FeedPointerUp();
    ui.engine.Step(0.125f);
  };
  tap({500, 1000}, {510, 1010});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  tap({500, 1000}, {50, 50});
  EXPECT_EQ(clicks, 1) << "released away from the button: no click";
  EXPECT_EQ(downs, 2);
  tap({50, 50}, {500, 1000});
  EXPECT_EQ(clicks, 1) << "went down elsewhere";
  EXPECT_EQ(events.HitTest({50, 50}), &backdrop.GetEntity());
  EXPECT_EQ(events.HitTest({500, 1000}), &rect.GetEntity());

  // A panel that does not block raycasts lets touches through to what is below.
  rect.GetEntity().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.blocks_raycasts = false; });
  EXPECT_EQ(events.HitTest({500, 1000}), &backdrop.GetEntity());
}

TEST(UiEvents, HitTestFindsWhatEachRectangleSaysItContains) {
  UiScene ui;
  UiEvents& events = ui.engine.Get<UiEvents>();
  // Nested layouts: a panel anchored to the top right, a badge in it, and under a plain holder
  // entity (no rectangle of its own, so its child lays out in an empty parent) another badge.
  RectTransform& panel = ui.AddRect("Panel");
  // The pivot goes 20 left of and 40 below the canvas's top right corner, to (480, 960); with size
  // 200 x 300 the panel covers 280..480 x 660..960.
  panel.anchor_min = panel.anchor_max = {1.0f, 1.0f};
  panel.pivot = {1.0f, 1.0f};
  panel.size_delta = {200, 300};
  panel.anchored_position = {-20, -40};
  RectTransform& badge = ui.AddRect("Badge", &panel.GetEntity());
  // The anchors span the panel's upper left quarter, 100 x 150, and the negative size_delta trims
  // that to 90 x 140: the badge covers 285..375 x 815..955.
  badge.anchor_min = {0.0f, 0.5f};
  badge.anchor_max = {0.5f, 1.0f};
  badge.size_delta = {-10, -10};
  Entity& holder = ui.engine.CreateEntity("Holder", &panel.GetEntity());
  RectTransform& loose = ui.AddRect("Loose", &holder);
  loose.anchored_position = {120, 80};
  loose.size_delta = {60, 60};
  for (RectTransform* rect : {&panel, &badge, &loose}) rect->GetEntity().AddComponent<Image>();

  // The last rectangle in drawing order that holds the point, each asked on its own.
  const auto expected = [&](glm::vec2 screen) -> Entity* {
    // Later matches overwrite earlier ones, so the list must stay in drawing order. Null means no
    // rectangle holds the point, which is also what HitTest has to return there.
    Entity* top = nullptr;
    for (RectTransform* rect : {&panel, &badge, &loose}) {
      if (rect->ContainsScreenPoint(screen)) top = &rect->GetEntity();
    }
    return top;
  };
  int hits = 0;
  for (float x = 0.0f; x <= 1000.0f; x += 12.5f) {
    for (float y = 0.0f; y <= 2000.0f; y += 12.5f) {
      Entity* hit = events.HitTest({x, y});
      EXPECT_EQ(hit, expected({x, y})) << "at " << x << ", " << y;
      if (hit != nullptr) ++hits;
    }
  }
  // Without this the loop would also pass if both sides answered null at every point.
  EXPECT_GT(hits, 100) << "the grid crosses the rectangles";
  EXPECT_EQ(events.HitTest(badge.Rect().Center() * 2.0f), &badge.GetEntity());
  EXPECT_EQ(events.HitTest(loose.Rect().Center() * 2.0f), &loose.GetEntity());
}

TEST(UiPrimitives, FillAlphaAndGradient) {
  UiScene ui;
  Image& image = ui.AddRect("Fill").GetEntity().AddComponent<Image>();
  for (auto [in, out] : std::vector<std::pair<float, float>>{{-0.2f, 0.0f}, {0.4f, 0.4f}, {1.7f, 1.0f}}) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.FillAmount(), out);
  }

  RectTransform& outer = ui.AddRect("Outer");
  RectTransform& inner = ui.AddRect("Inner", &outer.GetEntity());
  outer.GetEntity().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  CanvasGroup& inner_group =
      inner.GetEntity().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  // Alphas multiply up the hierarchy: 0.5 * 0.5 = 0.25. With ignore_parent_groups set, the product
  // stops at the inner group and its own 0.5 is the result.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetEntity()), 0.25f);
  inner_group.ignore_parent_groups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.GetEntity()), 0.5f);

  Gradient& gradient = inner.GetEntity().AddComponent<Gradient>([](Gradient& g) {
    g.color1 = Color{1, 0, 0, 1};
    g.color2 = Color{0, 0, 1, 0};
  });
  EXPECT_EQ(gradient.Evaluate(0.0f), (Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
  // Positions past the end hold color2; carrying the blend on to 2 would give a red of -1 and a
  // blue of 2.
  EXPECT_EQ(gradient.Evaluate(2.0f), (Color{0, 0, 1, 0}));

  Text& text = inner.GetEntity().AddComponent<Text>();
  text.text = "+150<sprite=0>";
  EXPECT_EQ(text.text, "+150<sprite=0>") << "sprite tags are the viewer's to draw";
}

}  // namespace
}  // namespace garrison
