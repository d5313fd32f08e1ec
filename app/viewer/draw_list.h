#pragma once
// What one picture of the game is made of, before anything knows SDL: coloured triangles and text
// labels in game screen pixels (origin at the bottom-left, as the game's cameras and interface
// use), in painting order. The scene and interface walkers fill it; the painter draws it.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/color.h"

namespace garrison::viewer {

struct DrawVertex {
  glm::vec2 position{0.0f};
  Color color;
};

struct DrawText {
  glm::vec2 center{0.0f};
  float height = 12.0f;  // pixels from the top of a capital to the baseline, roughly
  Color color;
  std::string text;
};

// One shape: triangles (three vertices each) or a text label.
struct DrawItem {
  std::vector<DrawVertex> triangles;
  bool is_text = false;
  DrawText text;
};

class DrawList {
 public:
  // A convex polygon, in order around its edge (either direction).
  void FillConvex(const std::vector<glm::vec2>& points, Color color);
  // A quad with one colour per corner (a gradient).
  void FillQuad(const glm::vec2 (&corners)[4], const Color (&colors)[4]);
  void FillCircle(glm::vec2 center, float radius, Color color);
  // A pie slice from `start` turning through `sweep` radians (positive: anticlockwise).
  void FillPie(glm::vec2 center, float radius, float start, float sweep, Color color);
  void Line(glm::vec2 from, glm::vec2 to, float width, Color color);
  void Polyline(const std::vector<glm::vec2>& points, float width, Color color, bool closed = false);
  void Text(glm::vec2 center, float height, Color color, std::string text);

  // Paints `other` after what is here.
  void Append(const DrawList& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  }

  const std::vector<DrawItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<DrawItem> items_;
};

// The convex hull of a point set, anticlockwise; fewer than three distinct points give them back.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

}  // namespace garrison::viewer
