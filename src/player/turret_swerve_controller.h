#pragma once
// Turns a finger's sideways drag into a smoothed yaw, and a long enough downward drag into "get
// out". The arithmetic lives here; the seated player's controller decides what the yaw turns.
//
// A drag starts where the finger goes down; the yaw is the horizontal distance dragged (times
// SwerveSpeed) on top of the yaw the previous drag ended at, approached at a fixed rate so the
// turret never jumps. The exit distance is authored for a 2208-pixel-high screen and rescaled to
// the real one on the first tick, so the gesture is the same share of the screen everywhere.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

class TurretSwerveController : public Component {
 public:
  // The screen height the exit distance is authored for.
  static constexpr float REFERENCE_SCREEN_HEIGHT = 2208.0f;

  // Configuration -------------------------------------------------------------------------------
  float SwerveSpeed = 0.5f;               // degrees of yaw per pixel dragged sideways
  float DistanceForExit = 200.0f;         // downward drag (pixels × SwerveSpeed) that gets out
  float TargetDistanceLerpSpeed = 10.0f;  // share of the way to the target yaw per second

  // Output --------------------------------------------------------------------------------------
  bool IsHolding = false;  // a finger is down and the drag is being followed

  void Describe(FieldVisitor& v) override { DescribeSwerve(v); }

  // Authored wiring only: starts or stops reading the pointer.
  void SetSwerveActivity(bool active) {
    _canControl = active;
    IsHolding = active;
  }
  void SetLastTouchDistancePosition(float yaw) { _lastHorizontalTouchDistance = yaw; }

  void OnFirstTick() override;
  void OnTick() override;

  // The yaw kept from the drag that ended last, and the smoothed yaw now.
  float LastHorizontalTouchDistance() const { return _lastHorizontalTouchDistance; }
  float CurrentHorizontalTouchDistance() const { return _currentHorizontalTouchDistance; }

 protected:
  void DescribeSwerve(FieldVisitor& v);

  // Reads the pointer: a press anchors a new drag, holding follows it, a release ends it.
  void TouchControl();
  // One smoothing step of the yaw towards the drag's target yaw; returns the yaw in degrees.
  float SmoothedYaw();
  // Keeps the yaw reached and lets go of the drag, anchoring at the pointer.
  void EndDrag();
  // Whether the finger went down far enough to leave; an upward drag beyond the threshold moves
  // the anchor up instead, so only the downward distance from the highest point counts.
  bool StopSwerveAction();
  // Drag anchor and finger both at the pointer now.
  void AnchorAtPointer();

  glm::vec2 _firstTouchPosition{0.0f};
  glm::vec2 _currentTouchPosition{0.0f};
  float _lastHorizontalTouchDistance = 0.0f;
  float _currentHorizontalTouchDistance = 0.0f;
  bool _canControl = false;

 private:
  glm::vec2 PointerPosition() const;
};

}  // namespace garrison::player
