#include "autopilot/turret_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace garrison::autopilot {

float TurretHand::YawTowards(const TurretSight& turret, glm::vec3 point) {
  const glm::vec2 direction(point.x - turret.pivot.x, point.z - turret.pivot.z);
  const float world_yaw = glm::degrees(std::atan2(direction.x, direction.y));
  // The turn from rest the short way round, in -180..180.
  float yaw = std::fmod(world_yaw - turret.rest_yaw + 540.0f, 360.0f) - 180.0f;
  if (yaw < -180.0f) yaw += 360.0f;
  return yaw;
}

void TurretHand::Press(Engine& engine, glm::vec2 at) {
  Input& input = engine.Get<Input>();
  input.FeedPointerPosition(at);
  input.FeedPointerDown();
  down_ = true;
  anchor_ = at;
}

void TurretHand::MoveTo(Engine& engine, glm::vec2 at) {
  engine.Get<Input>().FeedPointerPosition(at);
}

void TurretHand::Lift(Engine& engine) {
  if (down_) engine.Get<Input>().FeedPointerUp();
  down_ = false;
  gesture_ = Gesture::None;
  seen_yaw_ = false;
}

void TurretHand::Reset(Engine& engine) {
  Lift(engine);
}

void TurretHand::Aim(Engine& engine, const PlayerView& view, const TurretSight& turret, float yaw) {
  if (gesture_ == Gesture::GettingUp) Lift(engine);
  if (view.seat.degrees_per_pixel == 0.0f) return;  // the turret does not answer a drag
  const float lowest = turret.yaw_limits.x + LIMIT_MARGIN;
  const float highest = std::max(lowest, turret.yaw_limits.y - LIMIT_MARGIN);
  const float wanted = std::clamp(yaw, lowest, highest);
  if (!down_) {
    // The drag starts from the yaw the barrel shows, so the barrel must have stopped turning first.
    const bool still = seen_yaw_ && std::abs(turret.aim_yaw - last_seen_yaw_) < STILL_YAW;
    last_seen_yaw_ = turret.aim_yaw;
    seen_yaw_ = true;
    if (!still) return;
    Press(engine, view.screen.drag_spot);
    yaw_at_press_ = turret.aim_yaw;
    gesture_ = Gesture::Aiming;
    return;
  }
  // A drag to the left turns the yaw up by degrees_per_pixel for each pixel.
  const float x = anchor_.x - (wanted - yaw_at_press_) / view.seat.degrees_per_pixel;
  MoveTo(engine, {std::clamp(x, 0.0f, std::max(0.0f, view.screen.size.x - 1.0f)), anchor_.y});
}

void TurretHand::GetUp(Engine& engine, const PlayerView& view) {
  if (gesture_ != Gesture::GettingUp) {
    // The aiming finger comes off first: a new press starts the downward drag from its own point.
    Lift(engine);
    gesture_ = Gesture::GettingUp;
    return;
  }
  const float drag = view.seat.exit_drag_pixels + EXIT_OVERSHOOT_PIXELS;
  if (!down_) {
    const float top = std::min(view.screen.size.y - 1.0f, std::max(view.screen.drag_spot.y, drag));
    Press(engine, {view.screen.drag_spot.x, top});
    return;
  }
  MoveTo(engine, {anchor_.x, std::max(0.0f, anchor_.y - drag)});
}

}  // namespace garrison::autopilot
