#pragma once
// The finger on the screen while the character sits at a turret. A seated player aims by dragging
// sideways anywhere on the screen: the turret's yaw is the distance dragged (times the turret's
// degrees per pixel) on top of the yaw it had when the finger went down, approached smoothly and
// held within the turret's limits. A long enough downward drag gets the player up.
//
// The hand knows that arithmetic, as a player's thumb does after a few tries: to turn the barrel
// to a yaw it puts the finger down once the barrel has stopped turning, notes the yaw the barrel
// shows, and then keeps the finger that many pixels to the side. It never asks for a yaw beyond
// the limits, because there the turret would move the drag's anchor to wherever the finger is.

#include <glm/glm.hpp>

#include "autopilot/player_view.h"
#include "platform/engine.h"

namespace garrison::autopilot {

class TurretHand {
 public:
  // Inside the turret's limits by this much, so a drag never reaches a limit (degrees).
  static constexpr float LIMIT_MARGIN = 0.5f;
  // The barrel counts as still when its yaw moved less than this between two looks (degrees).
  static constexpr float STILL_YAW = 0.25f;
  // The downward drag goes this far beyond the exit distance, so rounding never leaves it short.
  static constexpr float EXIT_OVERSHOOT_PIXELS = 40.0f;

  // The yaw, relative to the turret's rest, that points its barrel at `point`.
  static float YawTowards(const TurretSight& turret, glm::vec3 point);

  // Drags so that the turret's barrel turns to `yaw` (relative to its rest; kept within its limits).
  void Aim(Engine& engine, const PlayerView& view, const TurretSight& turret, float yaw);
  // Lifts the finger where it is: the turret keeps the yaw reached.
  void Lift(Engine& engine);
  // Works the gesture that gets the player up: finger down high on the screen, then dragged down
  // past the exit distance. Call on each look until the player is up.
  void GetUp(Engine& engine, const PlayerView& view);
  // Forgets the drag (the player got up, or sat down anew); lifts the finger if it is down.
  void Reset(Engine& engine);

  bool FingerDown() const { return down_; }

 private:
  enum class Gesture { None, Aiming, GettingUp };
  void Press(Engine& engine, glm::vec2 at);
  void MoveTo(Engine& engine, glm::vec2 at);

  Gesture gesture_ = Gesture::None;
  bool down_ = false;
  glm::vec2 anchor_{0.0f};
  float yaw_at_press_ = 0.0f;
  float last_seen_yaw_ = 0.0f;
  bool seen_yaw_ = false;
};

}  // namespace garrison::autopilot
