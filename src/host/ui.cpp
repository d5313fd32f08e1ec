#include "platform/ui.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"

namespace garrison {

// ---- Canvas ---------------------------------------------------------------------------------

glm::vec2 Canvas::Size() const {
  const Input& input = GetEngine().Get<Input>();
  return ScreenToCanvas({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())});
}

// ---- RectTransform --------------------------------------------------------------------------

Canvas* RectTransform::GetCanvas() const {
  return GetEntity().GetComponentInParent<Canvas>(true);
}

RectTransform* RectTransform::ParentRect() const {
  if (GetEntity().GetComponent<Canvas>() != nullptr) return nullptr;  // a canvas lays out over the screen
  Entity* parent = GetEntity().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::Rect() const {
  if (Canvas* canvas = GetEntity().GetComponent<Canvas>()) {
    return UiRect{{0.0f, 0.0f}, canvas->Size()};  // the canvas itself always covers the screen
  }
  UiRect parent_rect;
  if (RectTransform* parent = ParentRect()) {
    parent_rect = parent->Rect();
  } else if (Entity* parent_entity = GetEntity().Parent()) {
    // Directly under a canvas that carries no rectangle of its own.
    if (Canvas* canvas = parent_entity->GetComponent<Canvas>())
      parent_rect = UiRect{{0.0f, 0.0f}, canvas->Size()};
  }
  const glm::vec2 anchor_low = parent_rect.min + parent_rect.size * anchor_min;
  const glm::vec2 anchor_high = parent_rect.min + parent_rect.size * anchor_max;
  const glm::vec2 size = (anchor_high - anchor_low) + size_delta;
  const glm::vec2 anchor_point = anchor_low + (anchor_high - anchor_low) * pivot;
  const glm::vec2 pivot_position = anchor_point + anchored_position;
  return UiRect{pivot_position - size * pivot, size};
}

void RectTransform::SetWidth(float width) {
  const float current = Width();
  size_delta.x += width - current;
}

void RectTransform::SetHeight(float height) {
  const float current = Height();
  size_delta.y += height - current;
}

void RectTransform::Stretch() {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  anchored_position = {0.0f, 0.0f};
  size_delta = {0.0f, 0.0f};
}

glm::vec2 RectTransform::CanvasPosition() const {
  const UiRect rect = Rect();
  return rect.min + rect.size * pivot;
}

glm::vec2 RectTransform::ScreenPosition() const {
  Canvas* canvas = GetCanvas();
  const glm::vec2 position = CanvasPosition();
  return canvas != nullptr ? canvas->CanvasToScreen(position) : position;
}

glm::vec3 RectTransform::WorldPosition() const {
  const glm::vec2 screen = ScreenPosition();
  Canvas* canvas = GetCanvas();
  if (canvas != nullptr && canvas->render_mode == CanvasRenderMode::ScreenSpaceCamera) {
    if (Camera* camera = canvas->world_camera.Get()) {
      return camera->ScreenToWorldPoint({screen.x, screen.y, canvas->plane_distance});
    }
  }
  return {screen.x, screen.y, 0.0f};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  Canvas* canvas = GetCanvas();
  return Rect().Contains(canvas != nullptr ? canvas->ScreenToCanvas(screen) : screen);
}

// ---- Image ----------------------------------------------------------------------------------

void Image::SetFillAmount(float amount) {
  fill_amount_ = amount != amount ? 0.0f : std::clamp(amount, 0.0f, 1.0f);  // NaN empties the bar
}

// ---- Button ---------------------------------------------------------------------------------

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(GetEntity());
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnClick.Invoke();
}

void Button::Tap() {
  // A handler may switch the button off; each step checks again.
  Handle<Button> self(this);
  PointerDown();
  if (!self) return;
  PointerUp();
  if (!self) return;
  Click();
}

void Button::PointerDown() {
  if (GetEntity().ActiveInHierarchy()) OnPointerDown.Invoke();
}

void Button::PointerUp() {
  if (GetEntity().ActiveInHierarchy()) OnPointerUp.Invoke();
}

// ---- CanvasGroup ----------------------------------------------------------------------------

float CanvasGroup::EffectiveAlpha(const Entity& entity) {
  float alpha = 1.0f;
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    for (CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      alpha *= group->alpha;
      if (group->ignore_parent_groups) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const Entity& entity) {
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    for (CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!group->interactable) return false;
      if (group->ignore_parent_groups) return true;
    }
  }
  return true;
}

}  // namespace garrison
