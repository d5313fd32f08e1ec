#pragma once
// How the viewer looks at the world: through the game's main camera when the scene has one (so a
// pointer on a drawn turret is where the game thinks it is), else from its own angled top-down
// view that follows the player. Both give game screen pixels with the origin at the bottom-left.

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace garrison {
class Camera;
}

namespace garrison::viewer {

struct ScreenPoint {
  glm::vec2 position{0.0f};
  float depth = 0.0f;    // distance along the view direction; larger is further away
  bool visible = false;  // in front of the camera
};

// The viewer's own view: an orthographic camera tilted down by `pitch` degrees, looking along +z.
struct AngledView {
  glm::vec3 focus{0.0f};  // the world point at the centre of the screen
  float pitch = 55.0f;    // degrees below the horizon
  float pixels_per_metre = 22.0f;
  glm::vec2 screen_size{1242.0f, 2208.0f};
};

class WorldView {
 public:
  // The angled view.
  explicit WorldView(const AngledView& view);
  // Through a camera (its projection uses the game's screen size).
  explicit WorldView(const Camera& camera);

  ScreenPoint Project(glm::vec3 world) const;
  // The on-screen length of `metres` at a world point, across the view.
  float PixelsAcross(glm::vec3 world, float metres) const;
  // The direction the view looks along.
  glm::vec3 Forward() const { return forward_; }

  // The view the viewer uses for this engine: the main camera, else the angled view centred on
  // the player (the entity tagged "Player"), else on the world origin.
  static WorldView For(Engine& engine, glm::vec2 screen_size);

 private:
  const Camera* camera_ = nullptr;
  AngledView angled_;
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  glm::vec3 right_{1.0f, 0.0f, 0.0f};
  glm::vec3 up_{0.0f, 1.0f, 0.0f};
};

}  // namespace garrison::viewer
