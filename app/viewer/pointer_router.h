#pragma once
// Where a pointer press goes, as on a phone: a drawn button under it is pressed (down, up, and a
// click when it is let go over the same button), the on-screen joystick under it is grabbed and
// dragged, any other interface picture that catches touches swallows it, and everything else is
// the game's pointer (aiming turrets, dragging in the world). Positions are game screen pixels.

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "viewer/world_view.h"

namespace garrison::viewer {

class PointerRouter {
 public:
  void Down(Engine& engine, const WorldView& view, glm::vec2 screen);
  void Move(Engine& engine, const WorldView& view, glm::vec2 screen);
  void Up(Engine& engine, const WorldView& view, glm::vec2 screen);

 private:
  enum class Target { None, Button, Joystick, Interface, Game };
  glm::vec2 StickAxes(glm::vec2 screen) const;
  Joystick* StickJoystick() const;

  Target target_ = Target::None;
  Handle<Button> button_;
  Handle<OnScreenJoystick> stick_;
  glm::vec2 stick_centre_{0.0f};
  float stick_radius_ = 1.0f;
};

}  // namespace garrison::viewer
