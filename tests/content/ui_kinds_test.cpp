// The host's interface kinds placed from data: a canvas with a panel, labels and a button whose
// click runs an authored operation, clicked through the pointer like a finger would; and the
// values the content refuses.
#include "content/content_fixture.h"
#include "core/core_kinds.h"
#include "game_content.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "session/engine_kinds.h"

namespace garrison::content::testing {
namespace {

// Count is the visible trace of a click: it goes up by one each time the authored operation runs.
class Counter : public Component {
 public:
  int Count = 0;
  void Describe(FieldVisitor& v) override {
    v.Field("Count", Count);
    // The string is the name that scene data gives under "operation", so renaming it breaks the
    // authored click below.
    v.Operation("Bump", &Counter::Bump);
  }
  void Bump() { ++Count; }
};

// Counter has to be registered along with the engine's kinds because MenuScene places one on the
// Score entity.
core::KindRegistry UiKinds() {
  core::KindRegistry kinds;
  core::RegisterCoreKinds(kinds);
  session::RegisterEngineKinds(kinds);
  kinds.AddComponent<Counter>("Counter");
  return kinds;
}

// A 1000 x 2000 screen; the canvas at scale 2 is 500 x 1000 units. The button is 200 x 100 units
// at the canvas's middle: screen pixels 300..700 x 900..1100.
std::string MenuScene(const std::string& button_fields) {
  // The button fields are pasted in right after a comma, so the argument must hold at least one
  // field and neither start nor end with a comma. The button gives a size but no anchors and
  // relies on the defaults to put it in the middle.
  return R"({"kind": "scene", "index": 0, "name": "Menu", "entities": [
    {"name": "Score", "components": [{"component": "Counter"}]},
    {"name": "Canvas", "components": [
       {"component": "Canvas", "RenderMode": "ScreenSpaceOverlay", "ScaleFactor": 2, "SortingOrder": 3},
       {"component": "CanvasGroup", "Alpha": 0.5, "BlocksRaycasts": true}],
     "children": [
       {"name": "Backdrop", "components": [
          {"component": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
          {"component": "Image", "Color": [0.1, 0.1, 0.1, 0.8], "Type": "Filled", "FillMethod": "Radial360",
           "FillAmount": 0.25},
          {"component": "Gradient", "Color1": [1, 0, 0, 1], "Color2": [0, 0, 1, 1], "Direction": "Horizontal"}]},
       {"name": "Buy", "components": [
          {"component": "RectTransform", "SizeDelta": [200, 100]},
          {"component": "Image", "Sprite": "button_green"},
          {"component": "Button", )" +
         button_fields + R"(}],
        "children": [{"name": "Label", "components": [
          {"component": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
          {"component": "Text", "Text": "BUY 50<sprite=0>", "FontSize": 28, "Color": [1, 1, 0, 1]}]}]}]}]})";
}

// Takes a folder of data to a running scene. Members are destroyed in reverse order, so the
// content and the assets go before the engine.
struct Menu {
  Engine engine;
  core::AssetRegistry assets;
  std::unique_ptr<GameContent> content;
  ContentErrors errors;

  explicit Menu(const ScratchFolder& folder, const core::KindRegistry& kinds) {
    content = GameContent::Load(folder.Path(), kinds, assets, errors);
    // With errors the engine stays without a scene, so a test must check errors before it calls
    // Count or looks up an entity.
    if (!errors.Empty()) return;
    // The size is set before the scene is loaded because the expected rectangles and tap positions
    // are worked out from a 1000 x 2000 screen.
    engine.Get<Input>().SetScreenSize(1000, 2000);
    content->RegisterWith(engine);
    engine.LoadScene(0);
    // One frame runs before a test looks at the interface or taps it.
    engine.Step(1.0f / 60.0f);
  }
  // Takes screen pixels, not canvas units. Press and release are fed in separate frames, so the
  // interface gets a step with the pointer down and another with it up again.
  void Tap(glm::vec2 at) {
    Input& input = engine.Get<Input>();
    input.FeedPointerPosition(at);
    input.FeedPointerDown();
    engine.Step(1.0f / 60.0f);
    input.FeedPointerUp();
    engine.Step(1.0f / 60.0f);
  }
  // Nothing is checked for null here: this holds only for a menu that loaded without errors.
  int Count() { return engine.FindEntity("Score")->GetComponent<Counter>()->Count; }
};

// Compares the live components with the authored text, from plain numbers and enum names to the
// rectangles that the layout works out.
TEST(UiKinds, AuthoredFieldsReachTheHostsInterface) {
  ScratchFolder folder;
  folder.Write("menu.json", MenuScene(R"("Interactable": true)"));
  const core::KindRegistry kinds = UiKinds();
  Menu menu(folder, kinds);
  ASSERT_TRUE(menu.errors.Empty()) << menu.errors.Report();

  Entity* canvas_entity = menu.engine.FindEntity("Canvas");
  ASSERT_NE(canvas_entity, nullptr);
  const Canvas* canvas = canvas_entity->GetComponent<Canvas>();
  EXPECT_EQ(canvas->render_mode, CanvasRenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->scale_factor, 2.0f);
  EXPECT_EQ(canvas->sorting_order, 3);
  EXPECT_FLOAT_EQ(canvas_entity->GetComponent<CanvasGroup>()->alpha, 0.5f);

  Entity* backdrop = canvas_entity->FindChild("Backdrop");
  const Image* fill = backdrop->GetComponent<Image>();
  EXPECT_EQ(fill->type, ImageType::Filled);
  EXPECT_EQ(fill->fill_method, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
  EXPECT_EQ(backdrop->GetComponent<Gradient>()->direction, GradientDirection::Horizontal);
  EXPECT_EQ(backdrop->GetComponent<Gradient>()->color2, Color::Blue());
  // The anchors span the parent from 0 to 1 and SizeDelta adds nothing, so the size is the
  // canvas's own: 1000 / 2 by 2000 / 2 units.
  const UiRect whole = backdrop->GetComponent<RectTransform>()->Rect();
  EXPECT_EQ(whole.size, glm::vec2(500.0f, 1000.0f)) << "stretched over the whole canvas";

  Entity* buy = canvas_entity->FindChild("Buy");
  EXPECT_EQ(buy->GetComponent<Image>()->sprite, "button_green");
  const Text* label = buy->FindChild("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "BUY 50<sprite=0>");
  EXPECT_FLOAT_EQ(label->font_size, 28.0f);
  const UiRect button_rect = buy->GetComponent<RectTransform>()->Rect();
  // In canvas units the centred button starts at (500 - 200) / 2 = 150 and (1000 - 100) / 2 = 450.
  EXPECT_EQ(button_rect.min, glm::vec2(150.0f, 450.0f));
  EXPECT_EQ(button_rect.size, glm::vec2(200.0f, 100.0f));
}

// Covers the whole path from pointer to data: the tap finds the button, and its OnClick entry
// finds the entity, the component and the operation by name.
TEST(UiKinds, AButtonsAuthoredClickRunsWhenTheFingerTapsIt) {
  ScratchFolder folder;
  folder.Write("menu.json",
               MenuScene(R"("OnClick": [{"entity": "Score", "component": "Counter", "operation": "Bump"}])"));
  const core::KindRegistry kinds = UiKinds();
  Menu menu(folder, kinds);
  ASSERT_TRUE(menu.errors.Empty()) << menu.errors.Report();

  // Pixels are halved by the canvas scale, so this is (250, 500) in units, the middle of the
  // button.
  menu.Tap({500.0f, 1000.0f});
  EXPECT_EQ(menu.Count(), 1) << "a tap at the button's centre clicks it";
  // This is (50, 50) in units. The backdrop covers it, but the button begins at 150 and 450.
  menu.Tap({100.0f, 100.0f});
  EXPECT_EQ(menu.Count(), 1) << "a tap on the backdrop clicks nothing";
  // This is (345, 545) in units, just inside the button's far corner at (350, 550). A hit test
  // that forgot the scale would miss it.
  menu.Tap({690.0f, 1090.0f});
  EXPECT_EQ(menu.Count(), 2) << "near its corner is still on the button";

  // The flag is switched on the live component and the first tap is repeated, so nothing but the
  // flag can explain the missing click.
  menu.engine.FindEntity("Canvas")->FindChild("Buy")->GetComponent<Button>()->interactable = false;
  menu.Tap({500.0f, 1000.0f});
  EXPECT_EQ(menu.Count(), 2) << "a button that is not interactable ignores the tap";
}

// Each component stands alone on an entity called Widget, and the report must name the field, the
// problem and that entity.
TEST(UiKinds, ValuesOutsideTheirRangeAreContentErrors) {
  struct Case {
    const char* component;
    const char* field;
    // Where this repeats the field name, the case does not pin down the wording of the message.
    const char* message;
  };
  // Both anchors of the 0.6 and 0.4 case lie within 0 to 1, so each is valid alone and just their
  // order is wrong. The OnClick case is well formed too, but names an entity that the scene does
  // not have.
  const std::vector<Case> cases = {
      {R"({"component": "Canvas", "ScaleFactor": 0})", "ScaleFactor", "ScaleFactor"},
      {R"({"component": "Canvas", "RenderMode": "Floating"})", "RenderMode", "Floating"},
      {R"({"component": "Image", "FillAmount": 1.5})", "FillAmount", "FillAmount"},
      {R"({"component": "Image", "FillOrigin": 4})", "FillOrigin", "FillOrigin"},
      {R"({"component": "Text", "FontSize": 0})", "FontSize", "FontSize"},
      {R"({"component": "CanvasGroup", "Alpha": -0.1})", "Alpha", "Alpha"},
      {R"({"component": "RectTransform", "AnchorMin": [-0.5, 0]})", "AnchorMin", "fractions of the parent"},
      {R"({"component": "RectTransform", "AnchorMin": [0.6, 0.6], "AnchorMax": [0.4, 0.4]})", "AnchorMax",
       "below or left of the lower one"},
      {R"({"component": "Gradient", "Direction": "Diagonal"})", "Direction", "Diagonal"},
      {R"({"component": "Button", "OnClick": [{"entity": "Nobody", "operation": "Activate"}]})", "OnClick",
       "Nobody"},
  };
  const core::KindRegistry kinds = UiKinds();
  for (const Case& c : cases) {
    ScratchFolder folder;
    // The first piece is made a std::string because two C strings cannot be joined with a plus.
    folder.Write("menu.json", std::string(R"({"kind": "scene", "index": 0, "name": "Menu", "entities": [
      {"name": "Widget", "components": [)") +
                                  c.component + "]}]}");
    core::AssetRegistry assets;
    ContentErrors errors;
    GameContent::Load(folder.Path(), kinds, assets, errors);
    // Stops at the first component that is wrongly accepted, since an empty report has nothing to
    // search.
    ASSERT_FALSE(errors.Empty()) << c.component;
    const std::string report = errors.Report();
    EXPECT_NE(report.find(c.field), std::string::npos) << report;
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
    EXPECT_NE(report.find("Widget"), std::string::npos) << report;
  }
}

}  // namespace
}  // namespace garrison::content::testing
