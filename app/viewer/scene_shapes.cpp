/*
 * Draws the 3D world as flat shapes on the game screen. Each active entity's colliders and
 * renderers are projected through the view and filed in one of four layers: ground, areas, solids
 * or lines. The background goes straight to the output, while the layers wait until Finish appends
 * them, so Finish must come last and run once. There is no depth buffer: overlap is settled by the
 * order of the layers and, among solids, by a single depth for each.
 */
#include "viewer/scene_shapes.h"

#include <limits>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/renderers.h"
#include "viewer/scene_walk.h"
#include "viewer/shape_colors.h"

namespace garrison::viewer {
namespace {

// Tops of solids at or below this height (metres) are floor.
constexpr float FLOOR_LEVEL = 0.05f;

constexpr Color DEFAULT_BACKGROUND{0.17f, 0.2f, 0.17f, 1.0f};
constexpr Color GRID_COLOR{1.0f, 1.0f, 1.0f, 0.07f};
constexpr float GRID_STEP = 5.0f;      // metres between grid lines
constexpr float GRID_EXTENT = 100.0f;  // metres from the centre to the grid's edge
constexpr float AREA_ALPHA = 0.45f;
// The player before it has a body: about a person's size.
constexpr float PLAYER_RADIUS = 0.5f;
constexpr float PLAYER_HEIGHT = 2.0f;

// A thing's shapes stay together in a list of their own, so that sorting by depth moves them as
// one. A larger depth is farther away.
struct Solid {
  float depth;
  DrawList shapes;
};

class SceneDrawer {
 public:
  SceneDrawer(const WorldView& view, DrawList& out) : view_(view), out_(out) {}

  void Background(Engine& engine, glm::vec2 screen_size) {
    Color background = DEFAULT_BACKGROUND;
    if (const Camera* main = Camera::Main(engine)) {
      if (main->clear_flags == CameraClearFlags::SolidColor) background = main->background_color;
    }
    out_.FillConvex({{0, 0}, {screen_size.x, 0}, screen_size, {0, screen_size.y}}, background);
  }

  void Grid(glm::vec3 centre) {
    // Snapping to whole steps keeps the lines still in the world while the player moves: x = 12
    // gives 10 and x = 13 gives 15.
    const glm::vec3 origin{std::round(centre.x / GRID_STEP) * GRID_STEP, 0.0f,
                           std::round(centre.z / GRID_STEP) * GRID_STEP};
    // From -100 to 100 in steps of 5 is 41 lines each way. These values are exact as floats, so
    // rounding cannot lose the last one.
    for (float d = -GRID_EXTENT; d <= GRID_EXTENT; d += GRID_STEP) {
      Segment(ground_, origin + glm::vec3(d, 0, -GRID_EXTENT), origin + glm::vec3(d, 0, GRID_EXTENT), 1.0f,
              GRID_COLOR);
      Segment(ground_, origin + glm::vec3(-GRID_EXTENT, 0, d), origin + glm::vec3(GRID_EXTENT, 0, d), 1.0f,
              GRID_COLOR);
    }
  }

  void DrawEntity(Entity& entity) {
    bool drawn = false;
    for (Collider* collider : entity.GetComponents<Collider>()) {
      if (!collider->IsActiveAndEnabled()) continue;
      DrawCollider(*collider);
      drawn = true;
    }
    for (Renderer* renderer : entity.GetComponents<Renderer>()) {
      if (!renderer->IsVisible()) continue;
      if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
        // Lines and trails are extras and not a body, so they leave `drawn` as it is.
        DrawLine(*line);
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
        DrawTrail(*trail);
      } else if (!drawn) {
        // A mesh without a collider: a box of the entity's size stands for it.
        DrawBox(entity, glm::vec3(0.0f), glm::vec3(1.0f), false, ShapeColor(entity));
        drawn = true;
      }
    }
    if (!drawn && entity.Tag() == "Player") {
      // The position is taken as the feet: a centre 1 m up, a half length of 1 - 0.5 = 0.5 and
      // round ends of 0.5 cover 0 to 2 m.
      DrawCapsule(entity.Position() + glm::vec3(0, PLAYER_HEIGHT * 0.5f, 0), glm::vec3(0, 1, 0),
                  PLAYER_HEIGHT * 0.5f - PLAYER_RADIUS, PLAYER_RADIUS, false, ShapeColor(entity));
    }
  }

  // Ground, then areas, then the solids far to near, then lines on top.
  void Finish() {
    out_.Append(ground_);
    out_.Append(areas_);
    // Nearer solids are appended later and so cover farther ones. The stable sort keeps solids of
    // equal depth in the order they were visited.
    std::stable_sort(solids_.begin(), solids_.end(),
                     [](const Solid& a, const Solid& b) { return a.depth > b.depth; });
    for (const Solid& solid : solids_) out_.Append(solid.shapes);
    out_.Append(lines_);
  }

 private:
  // A segment with an end that does not project is dropped whole, not cut short.
  void Segment(DrawList& list, glm::vec3 a, glm::vec3 b, float width, Color color) const {
    const ScreenPoint pa = view_.Project(a);
    const ScreenPoint pb = view_.Project(b);
    if (pa.visible && pb.visible) list.Line(pa.position, pb.position, width, color);
  }

  void DrawCollider(Collider& collider) {
    Entity& entity = collider.GetEntity();
    const Color color = ShapeColor(entity);
    const bool area = collider.IsTrigger();
    // A mirrored entity has a negative scale, but radii and lengths need its magnitude.
    const glm::vec3 scale = glm::abs(entity.WorldScale());
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
      DrawBox(entity, box->center, box->size, area, color);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
      // The largest scale sets the radius, so an uneven scale still gives a sphere: radius 0.5 at
      // scale (1, 2, 3) becomes 1.5.
      const float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
      DrawCapsule(collider.WorldCenter(), glm::vec3(0, 1, 0), 0.0f, radius, area, color);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
      // 0, 1 and 2 stand for x, y and z; the clamp keeps the index into the vectors below in
      // range.
      const int axis = std::clamp(capsule->direction, 0, 2);
      float cross = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) cross = std::max(cross, scale[i]);
      }
      // Thickness follows the larger scale across the axis, and length the scale along it. The
      // height includes the round ends, so `half` runs from the middle to the centre of an end:
      // height 2 and radius 0.5 at scale 1 give 0.5. A capsule too short for its ends gets 0 and
      // is drawn as a sphere.
      const float radius = capsule->radius * cross;
      const float half = std::max(0.0f, capsule->height * scale[axis] * 0.5f - radius);
      glm::vec3 local_axis(0.0f);
      local_axis[axis] = 1.0f;
      DrawCapsule(collider.WorldCenter(), entity.TransformDirection(local_axis), half, radius, area, color);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
      DrawMesh(*mesh, color);
    }
  }

  // Centre and size are in the entity's own space, and TransformPoint takes the corners into the
  // world. The box ends up in one layer: areas for a trigger, ground for a floor slab, solids
  // otherwise. If one corner does not project, nothing is drawn.
  void DrawBox(Entity& entity, glm::vec3 centre, glm::vec3 size, bool area, Color color) {
    const glm::vec3 half = size * 0.5f;
    std::array<ScreenPoint, 8> corners;
    float depth = 0.0f;
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of a corner's number choose the positive side in x, y and z: corner 5 is
      // binary 101, so (+, -, +). `face` relies on this numbering.
      const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
      corners[i] = view_.Project(entity.TransformPoint(centre + half * sign));
      if (!corners[i].visible) return;
      depth += corners[i].depth / 8.0f;
    }
    auto face = [&](int axis, bool positive) {
      std::vector<glm::vec2> points;
      // The four corners of a face, in order around it.
      for (int corner : {0, 1, 3, 2}) {
        // The two axes across the face supply the other bits. The top face (axis 1, positive)
        // gives corners 2, 6, 7 and 3, which all have the y bit set. Taking 0, 1, 2, 3 in the loop
        // would cross the square instead of going round it.
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        int index = positive ? (1 << axis) : 0;
        if (corner & 1) index |= 1 << a;
        if (corner & 2) index |= 1 << b;
        points.push_back(corners[index].position);
      }
      return points;
    };
    if (area) {
      // A floor area: its footprint, tinted, with a clear edge.
      const std::vector<glm::vec2> footprint = face(1, false);
      areas_.FillConvex(footprint, WithAlpha(color, AREA_ALPHA));
      areas_.Polyline(footprint, 3.0f, WithAlpha(color, 0.9f), true);
      return;
    }
    // A slab whose top lies at floor level is the floor itself: drawn with the ground, under
    // everything that stands on it, whatever its size makes of its depth.
    float top = -std::numeric_limits<float>::infinity();
    // Measured in world space after rotation, so a tilted slab is judged by its highest corner.
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
      top = std::max(top, entity.TransformPoint(centre + half * sign).y);
    }
    if (top <= FLOOR_LEVEL) {
      ground_.FillConvex(face(1, true), color);
      return;
    }
    Solid solid{depth, {}};
    std::vector<glm::vec2> all;
    for (const ScreenPoint& corner : corners) all.push_back(corner.position);
    // The hull of all eight projected corners is the box's silhouette. Its darker shade stands for
    // the sides, and one face is painted over it below.
    solid.shapes.FillConvex(ConvexHull(all), Shade(color, 0.65f));
    // The face turned most towards the viewer shows the box's own colour.
    int best_axis = 1;
    // `best` starts below any absolute value, so the first axis tried replaces these defaults.
    bool best_positive = true;
    float best = -2.0f;
    for (int axis = 0; axis < 3; ++axis) {
      glm::vec3 local(0.0f);
      local[axis] = 1.0f;
      // Forward points away from the viewer, hence the minus: near 1 the positive face looks at
      // the viewer, near -1 the negative one does. The size picks the axis and the sign picks the
      // side.
      const float facing = -glm::dot(entity.TransformDirection(local), view_.Forward());
      if (std::abs(facing) > best) {
        best = std::abs(facing);
        best_axis = axis;
        best_positive = facing > 0.0f;
      }
    }
    solid.shapes.FillConvex(ConvexHull(face(best_axis, best_positive)), color);
    solids_.push_back(std::move(solid));
  }

  // A sphere when `half_length` is 0.
  void DrawCapsule(glm::vec3 centre, glm::vec3 axis, float half_length, float radius, bool area,
                   Color color) {
    // The outline is a ring of 16 points around each end, wrapped in one convex hull. With a half
    // length of 0 the rings coincide and the hull is a 16-sided disc.
    const ScreenPoint middle = view_.Project(centre);
    if (!middle.visible) return;
    std::vector<glm::vec2> outline;
    for (const float end : {-half_length, half_length}) {
      const glm::vec3 end_centre = centre + axis * end;
      const ScreenPoint p = view_.Project(end_centre);
      if (!p.visible) return;
      // Measured at each end's own centre, so the two ends can differ in size on the screen.
      const float pixels = view_.PixelsAcross(end_centre, radius);
      for (int i = 0; i < 16; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 16.0f;
        outline.push_back(p.position + pixels * glm::vec2(std::cos(angle), std::sin(angle)));
      }
    }
    const std::vector<glm::vec2> hull = ConvexHull(outline);
    if (area) {
      areas_.FillConvex(hull, WithAlpha(color, AREA_ALPHA));
      areas_.Polyline(hull, 2.0f, WithAlpha(color, 0.9f), true);
      return;
    }
    Solid solid{middle.depth, {}};
    solid.shapes.FillConvex(hull, Shade(color, 0.7f));
    // A lighter middle gives the round thing some body.
    const float pixels = view_.PixelsAcross(centre, radius);
    solid.shapes.FillCircle(middle.position, pixels * 0.7f, color);
    solids_.push_back(std::move(solid));
  }

  void DrawMesh(MeshCollider& mesh, Color color) {
    const Entity& entity = mesh.GetEntity();
    // Three indices make a triangle, and an incomplete tail is ignored: 7 indices give two
    // triangles. Adding to `i` instead of subtracting from the unsigned size keeps an empty list
    // from wrapping around.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      std::vector<glm::vec2> triangle;
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t index = mesh.indices[i + k];
        // An index out of range, or a corner that does not project, leaves fewer than three
        // points, and the triangle is then skipped.
        if (index >= mesh.vertices.size()) break;
        const ScreenPoint p = view_.Project(entity.TransformPoint(mesh.vertices[index]));
        if (!p.visible) break;
        triangle.push_back(p.position);
      }
      // Meshes join the ground layer, so areas and solids are painted over them whatever their
      // height.
      if (triangle.size() == 3) ground_.FillConvex(triangle, color);
    }
  }

  void DrawPoints(const std::vector<glm::vec3>& points, float width, Color color) {
    std::vector<glm::vec2> screen;
    float pixels = 2.0f;
    for (const glm::vec3 point : points) {
      const ScreenPoint p = view_.Project(point);
      // A skipped point does not break the line: its neighbours are joined directly.
      if (!p.visible) continue;
      screen.push_back(p.position);
      // The whole line gets one width, the widest found at its points and at least 2 pixels.
      pixels = std::max(pixels, view_.PixelsAcross(point, width));
    }
    lines_.Polyline(screen, pixels, color);
  }

  void DrawLine(const LineRenderer& line) {
    std::vector<glm::vec3> points = line.Positions();
    if (!line.use_world_space) {
      for (glm::vec3& point : points) point = line.GetEntity().TransformPoint(point);
    }
    DrawPoints(points, std::max(line.start_width, line.end_width), line.start_color);
  }

  void DrawTrail(const TrailRenderer& trail) {
    std::vector<glm::vec3> points;
    for (const TrailRenderer::Point& point : trail.Points()) points.push_back(point.position);
    // The entity's present position closes the gap between the last recorded point and the entity
    // itself.
    points.push_back(trail.GetEntity().Position());
    DrawPoints(points, std::max(trail.start_width, trail.end_width),
               WithAlpha(ShapeColor(trail.GetEntity()), 0.7f));
  }

  // The view and the output list are held by reference and must outlive the drawer.
  const WorldView& view_;
  DrawList& out_;
  DrawList ground_;
  DrawList areas_;
  DrawList lines_;
  std::vector<Solid> solids_;
};

}  // namespace

void DrawScene(Engine& engine, const WorldView& view, glm::vec2 screen_size, DrawList& out) {
  SceneDrawer drawer(view, out);
  drawer.Background(engine, screen_size);
  const Entity* player = FindPlayer(engine);
  // Without a player the grid is centred on the world's origin.
  drawer.Grid(player != nullptr ? player->Position() : glm::vec3(0.0f));
  ForEachActiveEntity(engine, [&](Entity& entity) { drawer.DrawEntity(entity); });
  drawer.Finish();
}

}  // namespace garrison::viewer
