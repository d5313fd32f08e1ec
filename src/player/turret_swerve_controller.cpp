/*
 * Keeps a drag as two points, the anchor and the finger, and derives both gestures from them.
 * TouchControl updates the points, SmoothedYaw turns their horizontal gap into a yaw, and
 * StopSwerveAction tests the vertical gap. EndDrag stores the yaw reached, so the next drag builds
 * on it.
 */
#include "player/turret_swerve_controller.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"

namespace garrison::player {

void TurretSwerveController::DescribeSwerve(FieldVisitor& v) {
  v.Field("SwerveSpeed", SwerveSpeed);
  v.Field("DistanceForExit", DistanceForExit, Range::AtLeast(0));
  v.Field("TargetDistanceLerpSpeed", TargetDistanceLerpSpeed, Range::AtLeast(0));
  v.Operation("SetSwerveActivity", &TurretSwerveController::SetSwerveActivity);
  v.Operation("SetLastTouchDistancePosition", &TurretSwerveController::SetLastTouchDistancePosition);
}

void TurretSwerveController::OnFirstTick() {
  const float screen_height = static_cast<float>(GetEngine().Get<Input>().ScreenHeight());
  // Scales the field itself, so it must run just once: 200 becomes 100 on a screen 1104 pixels
  // high.
  DistanceForExit = DistanceForExit * (screen_height / REFERENCE_SCREEN_HEIGHT);
}

void TurretSwerveController::OnTick() {
  if (_canControl) TouchControl();
}

glm::vec2 TurretSwerveController::PointerPosition() const {
  return GetEngine().Get<Input>().PointerPosition();
}

void TurretSwerveController::AnchorAtPointer() {
  _firstTouchPosition = PointerPosition();
  _currentTouchPosition = _firstTouchPosition;
}

void TurretSwerveController::TouchControl() {
  const Input& input = GetEngine().Get<Input>();
  if (input.PointerPressedThisFrame()) {
    AnchorAtPointer();
    IsHolding = true;
  }
  if (input.PointerHeld()) {
    _currentTouchPosition = input.PointerPosition();
  } else if (input.PointerReleasedThisFrame()) {
    EndDrag();
  }
}

float TurretSwerveController::SmoothedYaw() {
  // Dragging left raises the yaw: from x 600 to 500 at speed 0.5, on top of a kept 10, the target
  // is 60.
  const float target =
      (_firstTouchPosition.x - _currentTouchPosition.x) * SwerveSpeed + _lastHorizontalTouchDistance;
  // At speed 10 a 0.02 second frame covers a fifth of the gap; the clamp stops frames over 0.1
  // seconds from overshooting.
  const float share = std::clamp(GetEngine().DeltaTime() * TargetDistanceLerpSpeed, 0.0f, 1.0f);
  _currentHorizontalTouchDistance += (target - _currentHorizontalTouchDistance) * share;
  return _currentHorizontalTouchDistance;
}

void TurretSwerveController::EndDrag() {
  // Must come before the anchor moves, since the last smoothing step still needs the drag's
  // distance.
  _lastHorizontalTouchDistance = SmoothedYaw();
  IsHolding = false;
  _firstTouchPosition = PointerPosition();
}

bool TurretSwerveController::StopSwerveAction() {
  // With a threshold of 200 and speed 0.5, either direction needs more than 400 pixels.
  if ((_currentTouchPosition.y - _firstTouchPosition.y) * SwerveSpeed > DistanceForExit) {
    _firstTouchPosition.y = _currentTouchPosition.y;
  }
  return (_firstTouchPosition.y - _currentTouchPosition.y) * SwerveSpeed > DistanceForExit;
}

}  // namespace garrison::player
