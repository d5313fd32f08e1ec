/*
 * Implements the UI components: how a rectangle is laid out on its canvas, how a button answers a
 * press, and how groups above an entity dim or block it. Layout is worked out on demand: Rect
 * climbs to the canvas, then RectIn places each rectangle inside its parent's on the way back
 * down. Position queries start from that canvas-unit result and convert to pixels or world space
 * last. Button clicks and alpha likewise walk up the entity tree at the time of asking, so a
 * changed parent counts at the next call. The Describe methods hand the authored fields and their
 * limits to a visitor.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"

namespace garrison {

namespace {

constexpr EnumEntry RENDER_MODE_ENTRIES[] = {
    {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};
constexpr EnumEntry FILL_METHOD_ENTRIES[] = {
    {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
constexpr EnumEntry IMAGE_TYPE_ENTRIES[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
constexpr EnumEntry GRADIENT_DIRECTION_ENTRIES[] = {{"Vertical", 0}, {"Horizontal", 1}};

}  // namespace

// The unnamed parameter only selects the overload by its type; its value is not used. The span
// views a constant with static storage, so it stays valid for the whole run.
std::span<const EnumEntry> EnumEntries(CanvasRenderMode) {
  return RENDER_MODE_ENTRIES;
}
std::span<const EnumEntry> EnumEntries(FillMethod) {
  return FILL_METHOD_ENTRIES;
}
std::span<const EnumEntry> EnumEntries(ImageType) {
  return IMAGE_TYPE_ENTRIES;
}
std::span<const EnumEntry> EnumEntries(GradientDirection) {
  return GRADIENT_DIRECTION_ENTRIES;
}

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::Describe(FieldVisitor& v) {
  v.Field("RenderMode", render_mode);
  v.Field("ScaleFactor", scale_factor, Range::Above(0));
  v.Field("WorldCamera", world_camera);
  v.Field("PlaneDistance", plane_distance, Range::AtLeast(0));
  v.Field("SortingOrder", sorting_order);
}

// Sends the screen's far corner through ScreenToCanvas, so the size follows the same mapping as
// pointer positions. The screen size is read on every call.
glm::vec2 Canvas::Size() const {
  const Input& input = GetEngine().Get<Input>();
  return ScreenToCanvas({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())});
}

// ---- RectTransform --------------------------------------------------------------------------

void RectTransform::Describe(FieldVisitor& v) {
  v.Field("AnchorMin", anchor_min);
  v.Field("AnchorMax", anchor_max);
  v.Field("Pivot", pivot);
  v.Field("AnchoredPosition", anchored_position);
  v.Field("SizeDelta", size_delta);
  // Anchors are fractions of the parent; outside 0..1 a rectangle would be laid out off its parent.
  const auto fraction = [](glm::vec2 p) { return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f; };
  v.Require(fraction(anchor_min), "AnchorMin", "anchors are fractions of the parent, 0..1 on each axis");
  v.Require(fraction(anchor_max), "AnchorMax", "anchors are fractions of the parent, 0..1 on each axis");
  // Equal anchors pass: they pin the rectangle to a point, and its size is then size_delta alone.
  v.Require(anchor_min.x <= anchor_max.x && anchor_min.y <= anchor_max.y, "AnchorMax",
            "the upper anchor lies below or left of the lower one");
}

Canvas* RectTransform::GetCanvas() const {
  return GetEntity().GetComponentInParent<Canvas>(true);
}

// Looks at the direct parent only. A parent without a rectangle gives null even when one exists
// further up.
RectTransform* RectTransform::ParentRect() const {
  if (GetEntity().GetComponent<Canvas>() != nullptr) return nullptr;  // a canvas lays out over the screen
  Entity* parent = GetEntity().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// Recurses through ParentRect until it meets a canvas or a parent without a rectangle. With
// neither a parent rectangle nor a parent canvas, the layout runs in a default UiRect.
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
  return RectIn(parent_rect);
}

// In an 800x600 parent at (0, 0), with both anchors and the pivot at 0.5, no offset and size_delta
// (200, 50), the anchor point is (400, 300) and the result starts at (300, 275). Hit testing calls
// this directly with the parent's rectangle, so it must keep agreeing with Rect.
UiRect RectTransform::RectIn(const UiRect& parent) const {
  const glm::vec2 anchor_low = parent.min + parent.size * anchor_min;
  const glm::vec2 anchor_high = parent.min + parent.size * anchor_max;
  const glm::vec2 size = (anchor_high - anchor_low) + size_delta;
  const glm::vec2 anchor_point = anchor_low + (anchor_high - anchor_low) * pivot;
  const glm::vec2 pivot_position = anchor_point + anchored_position;
  return UiRect{pivot_position - size * pivot, size};
}

// The width is the anchor span plus size_delta.x, so only the difference is added. With a span of
// 800 and size_delta.x of -100 the width is 700; asking for 500 adds -200, and 800 - 300 gives
// 500.
void RectTransform::SetWidth(float width) {
  const float current = Width();
  size_delta.x += width - current;
}

void RectTransform::SetHeight(float height) {
  const float current = Height();
  size_delta.y += height - current;
}

// The pivot can stay as it is: with no offset and the parent's full size, its share is added and
// subtracted again in RectIn.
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

// Without a canvas there is no scale to apply, and the canvas-unit position is returned unchanged.
glm::vec2 RectTransform::ScreenPosition() const {
  Canvas* canvas = GetCanvas();
  const glm::vec2 position = CanvasPosition();
  return canvas != nullptr ? canvas->CanvasToScreen(position) : position;
}

// Only a camera canvas whose camera is still there is projected, at plane_distance from it.
// Otherwise the result is the screen position with z at 0.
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

void Image::Describe(FieldVisitor& v) {
  v.Field("Color", color);
  v.Field("Sprite", sprite);
  v.Field("Type", type);
  v.Field("FillMethod", fill_method);
  v.Field("FillOrigin", fill_origin, Range::Between(0, 3));
  v.Field("FillClockwise", fill_clockwise);
  // Through the setter, so that every reader sees the clamped amount.
  float amount = fill_amount_;
  // The local starts at the stored amount, so a visitor that leaves it alone gets the same value
  // written back.
  v.Field("FillAmount", amount, Range::Between(0, 1));
  SetFillAmount(amount);
  v.Field("RaycastTarget", raycast_target);
}

void Image::SetFillAmount(float amount) {
  // NaN needs its own test because std::clamp would return it unchanged: its comparisons are
  // false. An amount of 1.3 is stored as 1.
  fill_amount_ = amount != amount ? 0.0f : std::clamp(amount, 0.0f, 1.0f);  // NaN empties the bar
}

// ---- Text -----------------------------------------------------------------------------------

void Text::Describe(FieldVisitor& v) {
  v.Field("Text", text);
  v.Field("Color", color);
  v.Field("FontSize", font_size, Range::Above(0));
}

// ---- Button ---------------------------------------------------------------------------------

void Button::Describe(FieldVisitor& v) {
  v.Field("Interactable", interactable);
  v.Field("OnClick", on_click_actions);
  v.Operation("Click", &Button::Click);
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(GetEntity());
}

// Subscribers in code run before the authored actions. After OnClick no member may be touched, as
// the button may be gone; the local copy also keeps its entries if a subscriber edits the list.
void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A copy: a subscriber may destroy the button, and the authored reaction still runs as clicked.
  const ActionList authored = on_click_actions;
  OnClick.Invoke();
  authored.Invoke();
}

// The handle turns false once a handler destroys the button, which stops the next member call on a
// dead object.
void Button::Tap() {
  // A handler may switch the button off; each step checks again.
  Handle<Button> self(this);
  PointerDown();
  if (!self) return;
  PointerUp();
  if (!self) return;
  Click();
}

// Needs only an active entity, unlike Click, so a button that is not interactable still reports
// presses and releases.
void Button::PointerDown() {
  if (GetEntity().ActiveInHierarchy()) OnPointerDown.Invoke();
}

void Button::PointerUp() {
  if (GetEntity().ActiveInHierarchy()) OnPointerUp.Invoke();
}

// ---- CanvasGroup ----------------------------------------------------------------------------

void CanvasGroup::Describe(FieldVisitor& v) {
  v.Field("Alpha", alpha, Range::Between(0, 1));
  v.Field("Interactable", interactable);
  v.Field("BlocksRaycasts", blocks_raycasts);
  v.Field("IgnoreParentGroups", ignore_parent_groups);
}

// Multiplies upwards: 0.5 under 0.8 gives 0.4. A group that ignores its parents still counts
// itself, then ends the walk. A disabled group is skipped along with its ignore flag.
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
      // Tested before the ignore flag, so a group that ignores its parents can still refuse
      // interaction itself.
      if (!group->interactable) return false;
      if (group->ignore_parent_groups) return true;
    }
  }
  return true;
}

// ---- Gradient -------------------------------------------------------------------------------

void Gradient::Describe(FieldVisitor& v) {
  v.Field("Color1", color1);
  v.Field("Color2", color2);
  v.Field("Direction", direction);
}

}  // namespace garrison
