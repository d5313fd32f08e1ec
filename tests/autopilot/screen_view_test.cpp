// What the autopilot sees of the interface: the buttons a finger could reach, greyed-out ones
// marked as such, the texts on them and on their line; nothing hidden, covered or in the world.
#include "autopilot/screen_view.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace garrison::autopilot {
namespace {

// A 1000 x 2000 screen; the canvas at scale 2 is 500 x 1000 units.
struct Screen {
  Engine engine;
  Entity* canvas = nullptr;
  Screen() {
    engine.Get<Input>().SetScreenSize(1000, 2000);
    canvas = &engine.CreateEntity("Canvas");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.scale_factor = 2.0f; });
  }
  // A rectangle with its bottom-left corner at `min` (canvas units) and the given size.
  Entity& Add(const char* name, glm::vec2 min, glm::vec2 size, Entity* parent = nullptr) {
    Entity& e = engine.CreateEntity(name, parent ? parent : canvas);
    e.AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
      if (parent != nullptr) r.anchor_min = r.anchor_max = {0.0f, 0.0f};
      r.anchored_position = min;
      r.size_delta = size;
    });
    return e;
  }
  Entity& AddText(const char* name, glm::vec2 min, glm::vec2 size, const char* text,
                  Entity* parent = nullptr) {
    Entity& e = Add(name, min, size, parent);
    e.AddComponent<Text>([&](Text& t) { t.text = text; });
    return e;
  }
  Button& AddButton(const char* name, glm::vec2 min, glm::vec2 size, const char* label) {
    Entity& e = Add(name, min, size);
    e.AddComponent<Image>();
    Button& button = e.AddComponent<Button>();
    AddText("Label", {0, 0}, size, label, &e);
    return button;
  }
  const ButtonSight* Find(const ScreenView& view, const std::string& label) {
    for (const ButtonSight& b : view.buttons) {
      if (b.label == label) return &b;
    }
    return nullptr;
  }
};

TEST(ScreenView, ListsTheButtonsAFingerCanReachWithTheirTexts) {
  Screen screen;
  // A row: its name and level left of the buy button, on the same line; a title above it.
  screen.AddText("Name", {20, 500}, {150, 40}, "Health");
  screen.AddText("Level", {180, 500}, {100, 40}, "LEVEL 2");
  screen.AddButton("Buy", {300, 490}, {150, 60}, "60<sprite=0>");
  screen.AddText("Title", {20, 900}, {400, 60}, "UPGRADES");
  Button& greyed = screen.AddButton("Dear", {300, 300}, {150, 60}, "900<sprite=0>");
  greyed.interactable = false;
  screen.AddButton("Hidden", {300, 100}, {150, 60}, "HIDDEN").GetEntity().SetActive(false);
  Button& faded = screen.AddButton("Faded", {20, 100}, {150, 60}, "FADED");
  faded.GetEntity().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.0f; });
  // A button under a panel drawn after it: the panel takes the touch.
  screen.AddButton("Covered", {20, 700}, {150, 60}, "COVERED");
  screen.Add("Cover", {0, 650}, {500, 150}).AddComponent<Image>();
  // A sign in the world is no button on the screen.
  Entity& world = screen.engine.CreateEntity("Sign");
  world.AddComponent<Canvas>([](Canvas& c) { c.render_mode = CanvasRenderMode::WorldSpace; });
  Entity& sign_button = screen.engine.CreateEntity("Sign Button", &world);
  sign_button.AddComponent<RectTransform>();
  sign_button.AddComponent<Button>();
  screen.engine.Step(1.0f / 60.0f);

  const ScreenView view = LookAtScreen(screen.engine);
  ASSERT_EQ(view.buttons.size(), 2u)
      << "buy and the greyed-out one; hidden, faded, covered and world ones are not";
  const ButtonSight* buy = screen.Find(view, "60<sprite=0>");
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->interactable);
  EXPECT_EQ(buy->screen.min, glm::vec2(600, 980)) << "in screen pixels";
  EXPECT_EQ(buy->screen.size, glm::vec2(300, 120));
  EXPECT_EQ(buy->beside, (std::vector<std::string>{"Health", "LEVEL 2"})) << "its line, left to right";
  const ButtonSight* dear = screen.Find(view, "900<sprite=0>");
  ASSERT_NE(dear, nullptr);
  EXPECT_FALSE(dear->interactable);
  ASSERT_EQ(view.Tappable().size(), 1u);
  EXPECT_EQ(view.Tappable()[0], buy);
}

}  // namespace
}  // namespace garrison::autopilot
