/*
 * Gathers the buttons a finger could press and the texts that go with them. LookAtScreen collects
 * the shown texts once, then goes through the buttons, dropping those that are hidden, not on a
 * screen canvas or covered at their centre. Each text is then placed by hierarchy and position:
 * inside the button it joins the label, on the same canvas and line it goes beside it. Positions
 * are compared in screen pixels, after conversion from canvas units.
 */
#include "autopilot/screen_view.h"

#include <algorithm>

#include "platform/entity.h"
#include "platform/ui_events.h"

namespace garrison::autopilot {
namespace {

// A canvas the finger can reach: shown over the screen. A world-space canvas (a price sign on
// the floor) is part of the scene; its buttons, if any, are not tapped through the screen.
const Canvas* ScreenCanvas(const RectTransform& rect) {
  const Canvas* canvas = rect.GetCanvas();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled() ||
      canvas->render_mode == CanvasRenderMode::WorldSpace)
    return nullptr;
  return canvas;
}

bool Shown(const Entity& entity) {
  return entity.ActiveInHierarchy() && !entity.IsDestroyPending() &&
         CanvasGroup::EffectiveAlpha(entity) > 0.0f;
}

// The size goes through the same conversion as the corner, which relies on that conversion being a
// plain scale with no offset.
UiRect ScreenRect(const RectTransform& rect, const Canvas& canvas) {
  const UiRect in_canvas = rect.Rect();
  return UiRect{canvas.CanvasToScreen(in_canvas.min), canvas.CanvasToScreen(in_canvas.size)};
}

struct TextOnScreen {
  const Entity* entity = nullptr;
  const Canvas* canvas = nullptr;
  UiRect screen;
  std::string text;
};

std::vector<TextOnScreen> ShownTexts(const Engine& engine) {
  std::vector<TextOnScreen> texts;
  for (const Text* label : engine.FindAll<Text>()) {
    const Entity& entity = label->GetEntity();
    const RectTransform* rect = entity.GetComponent<RectTransform>();
    if (!label->Enabled() || label->text.empty() || rect == nullptr || !Shown(entity)) continue;
    const Canvas* canvas = ScreenCanvas(*rect);
    if (canvas == nullptr) continue;
    texts.push_back({&entity, canvas, ScreenRect(*rect, *canvas), label->text});
  }
  return texts;
}

// Climbs the parents from `entity`; an entity counts as within itself.
bool IsWithin(const Entity& entity, const Entity& ancestor) {
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    if (e == &ancestor) return true;
  }
  return false;
}

// The vertical spans must overlap: a button at 100..140 shares a line with a text at 130..160, but
// not with one at 140..160, since touching edges do not count.
bool SameLine(const UiRect& a, const UiRect& b) {
  return a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// Nothing drawn over the button's centre takes the touch first.
bool ReachableAtCentre(const Engine& engine, const Entity& button) {
  const UiEvents* events = engine.Find<UiEvents>();
  // Without UiEvents there is no hit test to ask, so the button counts as reachable.
  if (events == nullptr) return true;
  // The caller has to have found the RectTransform and its canvas first, as LookAtScreen does.
  const RectTransform* rect = button.GetComponent<RectTransform>();
  const Canvas* canvas = rect->GetCanvas();
  const Entity* hit = events->HitTest(canvas->CanvasToScreen(rect->Rect().Center()));
  // A hit on something inside the button, such as its label, still counts as the button.
  return hit != nullptr && IsWithin(*hit, button);
}

}  // namespace

ScreenView LookAtScreen(const Engine& engine) {
  ScreenView view;
  const std::vector<TextOnScreen> texts = ShownTexts(engine);
  for (const Button* button : engine.FindAll<Button>()) {
    const Entity& entity = button->GetEntity();
    const RectTransform* rect = entity.GetComponent<RectTransform>();
    if (rect == nullptr || !button->IsActiveAndEnabled() || !Shown(entity)) continue;
    const Canvas* canvas = ScreenCanvas(*rect);
    if (canvas == nullptr || !ReachableAtCentre(engine, entity)) continue;
    ButtonSight sight;
    sight.screen = ScreenRect(*rect, *canvas);
    sight.interactable = button->IsInteractable();
    std::vector<const TextOnScreen*> line;
    for (const TextOnScreen& text : texts) {
      if (IsWithin(*text.entity, entity)) {
        sight.label += sight.label.empty() ? text.text : " " + text.text;
      } else if (text.canvas == canvas && SameLine(text.screen, sight.screen)) {
        line.push_back(&text);
      }
    }
    std::stable_sort(line.begin(), line.end(), [](const TextOnScreen* a, const TextOnScreen* b) {
      return a->screen.min.x < b->screen.min.x;
    });
    for (const TextOnScreen* text : line) sight.beside.push_back(text->text);
    view.buttons.push_back(std::move(sight));
  }
  return view;
}

// The pointers lead into `buttons`, so they hold only while this view lives and its list is
// unchanged.
std::vector<const ButtonSight*> ScreenView::Tappable() const {
  std::vector<const ButtonSight*> tappable;
  for (const ButtonSight& button : buttons) {
    if (button.interactable) tappable.push_back(&button);
  }
  return tappable;
}

}  // namespace garrison::autopilot
