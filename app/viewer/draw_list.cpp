/*
 * Breaks filled shapes and lines into triangles and queues them with text labels in painting
 * order. Each shape becomes one DrawItem at the end of items_, so what is added later is painted
 * over what came before. Circles go through FillPie and lines through FillConvex. A zero radius, a
 * zero sweep, a line without length and empty text add nothing.
 */
#include "viewer/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace garrison::viewer {
namespace {

// Enough segments that a circle a few hundred pixels wide still looks round.
constexpr int CIRCLE_SEGMENTS = 32;

// Positive when o, a, b turn anticlockwise, negative when clockwise, zero when they lie on one
// line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

void DrawList::FillConvex(const std::vector<glm::vec2>& points, Color color) {
  if (points.size() < 3) return;
  DrawItem item;
  // A fan from the first point, right only for convex outlines: five points give three triangles.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    item.triangles.push_back({points[0], color});
    item.triangles.push_back({points[i], color});
    item.triangles.push_back({points[i + 1], color});
  }
  items_.push_back(std::move(item));
}

void DrawList::FillQuad(const glm::vec2 (&corners)[4], const Color (&colors)[4]) {
  DrawItem item;
  for (int i : {0, 1, 2, 0, 2, 3}) item.triangles.push_back({corners[i], colors[i]});
  items_.push_back(std::move(item));
}

void DrawList::FillCircle(glm::vec2 center, float radius, Color color) {
  FillPie(center, radius, 0.0f, 2.0f * kPi, color);
}

void DrawList::FillPie(glm::vec2 center, float radius, float start, float sweep, Color color) {
  // The negated test turns away a NaN radius too.
  if (!(radius > 0.0f) || sweep == 0.0f) return;
  // A quarter turn takes 0.25 * 32 = 8 segments; a sliver still gets one.
  const int segments =
      std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (2.0f * kPi) * CIRCLE_SEGMENTS)));
  DrawItem item;
  for (int i = 0; i < segments; ++i) {
    const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    item.triangles.push_back({center, color});
    item.triangles.push_back({center + radius * glm::vec2(std::cos(a0), std::sin(a0)), color});
    item.triangles.push_back({center + radius * glm::vec2(std::cos(a1), std::sin(a1)), color});
  }
  items_.push_back(std::move(item));
}

void DrawList::Line(glm::vec2 from, glm::vec2 to, float width, Color color) {
  const glm::vec2 along = to - from;
  const float length = glm::length(along);
  if (!(length > 0.0f)) return;
  // Lines are at least one pixel wide, with half the width on each side.
  const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (std::max(width, 1.0f) * 0.5f);
  FillConvex({from - side, to - side, to + side, from + side}, color);
}

void DrawList::Polyline(const std::vector<glm::vec2>& points, float width, Color color, bool closed) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, color);
  if (closed && points.size() > 2) Line(points.back(), points.front(), width, color);
}

void DrawList::Text(glm::vec2 center, float height, Color color, std::string text) {
  if (text.empty()) return;
  DrawItem item;
  item.is_text = true;
  item.text = {center, height, color, std::move(text)};
  items_.push_back(std::move(item));
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(points.size() * 2);
  // k counts the points kept so far. A point that does not leave an anticlockwise turn behind it
  // is dropped, so points along a straight edge go as well.
  std::size_t k = 0;
  for (const glm::vec2 p : points) {  // lower half
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // On the way back leftwards, lower keeps the last point of the lower half from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper half
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point, which is already in the hull, so the last entry is
  // cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace garrison::viewer
