/*
 * Turns world points into screen pixels by one of two routes fixed at construction. With a camera
 * pointer set, the camera projects; with it null, the offset from the focus is measured along
 * three perpendicular axes and scaled.
 */
#include "viewer/world_view.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/math.h"
#include "viewer/scene_walk.h"

namespace garrison::viewer {

WorldView::WorldView(const AngledView& view) : angled_(view) {
  const float pitch = view.pitch * kDegToRad;
  // At pitch 55, forward is about (0, -0.82, 0.57) and up (0, 0.57, 0.82), perpendicular unit
  // vectors.
  forward_ = {0.0f, -std::sin(pitch), std::cos(pitch)};
  up_ = {0.0f, std::cos(pitch), std::sin(pitch)};
  right_ = {1.0f, 0.0f, 0.0f};
}

// Keeps the camera's address, so the camera must outlive this view; the axes are copied once.
WorldView::WorldView(const Camera& camera) : camera_(&camera) {
  forward_ = camera.GetEntity().Forward();
  right_ = camera.GetEntity().Right();
  up_ = camera.GetEntity().Up();
}

ScreenPoint WorldView::Project(glm::vec3 world) const {
  if (camera_ != nullptr) {
    const glm::vec3 screen = camera_->WorldToScreenPoint(world);
    return {{screen.x, screen.y}, screen.z, screen.z > camera_->near_clip_plane};
  }
  const glm::vec3 offset = world - angled_.focus;
  const glm::vec2 centre = angled_.screen_size * 0.5f;
  // Orthographic: depth never shifts the position, and even points with negative depth count as
  // visible.
  return {centre + glm::vec2(glm::dot(offset, right_), glm::dot(offset, up_)) * angled_.pixels_per_metre,
          glm::dot(offset, forward_), true};
}

float WorldView::PixelsAcross(glm::vec3 world, float metres) const {
  const ScreenPoint a = Project(world);
  const ScreenPoint b = Project(world + right_ * metres);
  return glm::length(b.position - a.position);
}

WorldView WorldView::For(Engine& engine, glm::vec2 screen_size) {
  if (const Camera* main = Camera::Main(engine)) return WorldView(*main);
  AngledView view;
  view.screen_size = screen_size;
  // A width of 1242 gives about 22.2 pixels per metre.
  view.pixels_per_metre = screen_size.x / 56.0f;  // a 40 m base with a margin fits across
  if (const Entity* player = FindPlayer(engine)) view.focus = FlatY(player->Position());
  return WorldView(view);
}

}  // namespace garrison::viewer
