#include "platform/ui_events.h"

#include <algorithm>
#include <vector>

#include "platform/input.h"

namespace garrison {

namespace {

bool RaycastsReach(const Entity& entity) {
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    for (CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!group->blocks_raycasts) return false;
      if (group->ignore_parent_groups) return true;
    }
  }
  return true;
}

bool CatchesTouches(const Entity& entity) {
  if (entity.GetComponent<Button>() == nullptr) {
    Image* image = entity.GetComponent<Image>();
    if (image == nullptr || !image->Enabled() || !image->raycast_target) return false;
  }
  return RaycastsReach(entity);
}

// Depth first in drawing order; a nested canvas is visited as its own canvas. `point` is on the
// root canvas, and `parent_rect` is what the entity's rectangle lays out in: each rectangle is
// worked out once, from its parent's, as RectTransform::Rect would find it by looking up.
void Visit(Entity& entity, const Canvas& root, glm::vec2 point, const UiRect& parent_rect, Entity*& top) {
  if (!entity.ActiveInHierarchy()) return;
  const Canvas* canvas = entity.GetComponent<Canvas>();
  if (canvas != nullptr && canvas != &root) return;
  const RectTransform* rect = entity.GetComponent<RectTransform>();
  // What the children lay out in: the canvas's screen, this entity's rectangle, or nothing.
  UiRect own;
  if (canvas != nullptr) {
    own = UiRect{{0.0f, 0.0f}, canvas->Size()};
  } else if (rect != nullptr) {
    own = rect->RectIn(parent_rect);
  }
  if (rect != nullptr && own.Contains(point) && CatchesTouches(entity)) top = &entity;
  for (Entity* child : entity.Children()) Visit(*child, root, point, own, top);
}

}  // namespace

UiEvents::UiEvents(Engine& engine) : engine_(engine), input_(engine.Get<Input>()) {}

Entity* UiEvents::HitTest(glm::vec2 screen) const {
  std::vector<Canvas*> canvases = engine_.FindAll<Canvas>();
  std::erase_if(canvases, [](Canvas* c) {
    return !c->IsActiveAndEnabled() || c->render_mode == CanvasRenderMode::WorldSpace;
  });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });
  Entity* top = nullptr;
  for (Canvas* canvas : canvases)
    Visit(canvas->GetEntity(), *canvas, canvas->ScreenToCanvas(screen), UiRect{}, top);
  return top;
}

void UiEvents::SampleInput() {
  // Input samples before this service (it was created first), so these are this frame's values.
  const bool pressed = input_.PointerPressedThisFrame();
  const bool released = input_.PointerReleasedThisFrame();
  const bool held = input_.PointerHeld();
  if (!pressed && !released && !held) {
    pointer_over_ui_ = false;
    return;
  }
  Entity* hit = HitTest(input_.PointerPosition());
  pointer_over_ui_ = hit != nullptr;
  Button* under = hit != nullptr ? hit->GetComponentInParent<Button>() : nullptr;
  Handle<Button> under_handle(under);

  if (pressed) {
    pressed_ = under_handle;
    if (Button* button = pressed_.Get()) button->PointerDown();
  }
  if (released) {
    Handle<Button> was = pressed_;
    pressed_.Reset();
    if (Button* button = was.Get()) {
      button->PointerUp();
      // Released over the button it went down on: a click (handlers above may have removed it).
      if (was && was == under_handle) was->Click();
    }
  }
}

}  // namespace garrison
