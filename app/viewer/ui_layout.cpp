/*
 * Turns the active canvases into a flat list of elements with their screen corners, in painting
 * order. LayOutUi picks and sorts the outermost canvases, and Layout walks the hierarchy of each,
 * appending one element per active entity. The elements then answer for themselves where a canvas
 * point lands and whether a screen point hits them. They hold plain pointers to entities and
 * canvases, so a list must be used before any of those are destroyed.
 */
#include "viewer/ui_layout.h"

#include <algorithm>

namespace garrison::viewer {
namespace {

// A nested canvas is reached by the walk of the one above it; starting from it as well would list
// its elements twice.
bool UnderAnotherCanvas(const Entity& entity) {
  for (const Entity* e = entity.Parent(); e != nullptr; e = e->Parent()) {
    if (e->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

class Layout {
 public:
  Layout(const WorldView& view, std::vector<UiElement>& out) : view_(view), out_(out) {}

  void AddCanvas(const Canvas& canvas) {
    canvas_ = &canvas;
    Walk(canvas.GetEntity());
  }

 private:
  // Appends a parent before its children, so children are painted over it. An inactive or dying
  // entity takes its whole subtree out.
  void Walk(Entity& entity) {
    if (!entity.ActiveInHierarchy() || entity.IsDestroyPending()) return;
    RectTransform* rect = entity.GetComponent<RectTransform>();
    UiElement element;
    element.entity = &entity;
    element.rect = rect;
    element.canvas = canvas_;
    // An entity without a rectangle stands for the whole canvas.
    element.canvas_rect = rect != nullptr ? rect->Rect() : UiRect{{0.0f, 0.0f}, canvas_->Size()};
    element.alpha = CanvasGroup::EffectiveAlpha(entity);
    Place(element);
    out_.push_back(element);
    for (Entity* child : entity.Children()) Walk(*child);
  }

  glm::vec2 CanvasToScreen(glm::vec2 point, bool& visible) const {
    if (canvas_->render_mode != CanvasRenderMode::WorldSpace) return canvas_->CanvasToScreen(point);
    // A canvas in the world: canvas units are the canvas entity's local units, centred on it.
    const glm::vec2 local = point - canvas_->Size() * 0.5f;
    // With a canvas of 200 by 100, the point (150, 50) becomes (50, 0) here before the entity's
    // transform is applied.
    const ScreenPoint p = view_.Project(canvas_->GetEntity().TransformPoint({local.x, local.y, 0.0f}));
    // Only ever turns the flag off, so one corner that cannot be seen hides the whole element.
    visible = visible && p.visible;
    return p.position;
  }

  void Place(UiElement& element) const {
    const UiRect r = element.canvas_rect;
    const glm::vec2 points[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
    for (int i = 0; i < 4; ++i) element.corners[i] = CanvasToScreen(points[i], element.visible);
    const float height = r.size.y;
    // Measured along the left edge, from bottom-left to top-left: 100 units that cover 250 pixels
    // give 2.5. A flat rectangle has no edge to measure and takes the canvas's scale.
    element.pixels_per_unit =
        height > 0.0f ? glm::length(element.corners[3] - element.corners[0]) / height : canvas_->SafeScale();
  }

  const WorldView& view_;
  std::vector<UiElement>& out_;
  // The outermost canvas of the current walk. AddCanvas must set it before Walk runs, and nested
  // canvases do not change it.
  const Canvas* canvas_ = nullptr;
};

}  // namespace

glm::vec2 UiElement::ToScreen(glm::vec2 canvas_point) const {
  // The lower bound on the size avoids a division by zero for a flat rectangle.
  const glm::vec2 t = (canvas_point - canvas_rect.min) /
                      glm::max(canvas_rect.size, glm::vec2(1e-6f));  // 0..1 across the rectangle
  const glm::vec2 bottom = corners[0] + (corners[1] - corners[0]) * t.x;
  const glm::vec2 top = corners[3] + (corners[2] - corners[3]) * t.x;
  return bottom + (top - bottom) * t.y;
}

bool UiElement::Contains(glm::vec2 screen) const {
  if (!visible) return false;
  // Inside a convex quad: on the same side of all four edges.
  bool positive = false;
  bool negative = false;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = corners[i];
    const glm::vec2 b = corners[(i + 1) % 4];
    // The sign tells on which side of the edge from a to b the point lies. Zero is on the line and
    // counts for neither side, so the border belongs to the element, and either winding of the
    // corners works.
    const float cross = (b.x - a.x) * (screen.y - a.y) - (b.y - a.y) * (screen.x - a.x);
    positive = positive || cross > 0.0f;
    negative = negative || cross < 0.0f;
  }
  return !(positive && negative);
}

std::vector<UiElement> LayOutUi(Engine& engine, const WorldView& view) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : engine.FindAll<Canvas>()) {
    if (canvas->IsActiveAndEnabled() && !UnderAnotherCanvas(canvas->GetEntity())) canvases.push_back(canvas);
  }
  // World-space canvases first (they belong to the scene), then the screen ones by sorting order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    const bool a_world = a->render_mode == CanvasRenderMode::WorldSpace;
    const bool b_world = b->render_mode == CanvasRenderMode::WorldSpace;
    if (a_world != b_world) return a_world;
    return a->sorting_order < b->sorting_order;
  });
  std::vector<UiElement> elements;
  Layout layout(view, elements);
  for (const Canvas* canvas : canvases) layout.AddCanvas(*canvas);
  return elements;
}

}  // namespace garrison::viewer
