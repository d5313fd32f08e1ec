#pragma once
// Where the game's interface lies on the screen: every active element of every canvas, in the
// order it is painted (canvases by sorting order, then the hierarchy), with its rectangle in game
// screen pixels. World-space canvases are placed through their entity and the view.

#include <array>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "viewer/world_view.h"

namespace garrison::viewer {

struct UiElement {
  Entity* entity = nullptr;
  RectTransform* rect = nullptr;  // none for a canvas without a rectangle of its own
  const Canvas* canvas = nullptr;
  UiRect canvas_rect;                  // in canvas units
  std::array<glm::vec2, 4> corners{};  // screen pixels: bottom-left, bottom-right, top-right, top-left
  float pixels_per_unit = 1.0f;        // screen pixels per canvas unit
  bool visible = true;                 // false for a world-space element behind the camera
  float alpha = 1.0f;                  // the canvas groups' alpha

  // A point inside the rectangle, in canvas units, to screen pixels (corners interpolate).
  glm::vec2 ToScreen(glm::vec2 canvas_point) const;
  bool Contains(glm::vec2 screen) const;
};

std::vector<UiElement> LayOutUi(Engine& engine, const WorldView& view);

}  // namespace garrison::viewer
