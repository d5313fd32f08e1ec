/*
 * Lets shared values drive a virtual camera: whether it follows, how far away it sits, its zoom,
 * and its turn and tilt. The components subscribe to their values and write the results to the
 * camera. The distance setter and the zoom controller both write the same camera_distance, so
 * their order matters: the setter announces each pass through OnCameraDistanceSet, and the zoom
 * controller subscribes to ZoomValue only after the first announcement it hears. The rotator is
 * independent of them and works on the target entity's local Euler angles.
 */
#include "player/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace garrison::player {

namespace {

constexpr float MIN_PITCH = 5.0f;
constexpr float PITCH_SPAN = 80.0f;

}  // namespace

// ---- following -----------------------------------------------------------------------------

void CameraFollowEnabler::OnFirstTick() {
  // The authored targets are remembered here because switching following off clears them on the
  // camera; these handles are what OnFollowingChanged restores.
  _camera = GetEntity().GetComponent<VirtualCamera>();
  if (_camera != nullptr) {
    _follow = Handle<Entity>(_camera->Follow());
    _lookAt = Handle<Entity>(_camera->LookAt());
  }
  if (IsCameraFollowing == nullptr) return;
  // Set before subscribing, so this first write does not reach OnFollowingChanged; the camera
  // still has its authored targets at this point.
  IsCameraFollowing->SetValue(true);
  IsCameraFollowing->OnValueChanged.Subscribe(this, &CameraFollowEnabler::OnFollowingChanged);
  _subscribed = true;
}

void CameraFollowEnabler::OnDestroyed() {
  if (_subscribed && IsCameraFollowing != nullptr)
    IsCameraFollowing->OnValueChanged.Unsubscribe(this, &CameraFollowEnabler::OnFollowingChanged);
}

void CameraFollowEnabler::OnFollowingChanged() {
  const bool following = IsCameraFollowing->Value();
  DevLog::Info(std::string("IsCameraFollowing: ") + (following ? "True" : "False"));
  if (_camera == nullptr) return;
  _camera->SetFollow(following ? _follow.Get() : nullptr);
  _camera->SetLookAt(following ? _lookAt.Get() : nullptr);
}

// ---- distance ------------------------------------------------------------------------------

FramingBody* CameraDistanceSetter::Framing() const {
  const VirtualCamera* camera = GetEntity().GetComponent<VirtualCamera>();
  return camera != nullptr ? camera->Framing() : nullptr;
}

void CameraDistanceSetter::OnFirstTick() {
  ApplyDistance();
}

void CameraDistanceSetter::OnEnabled() {
  if (CameraDistanceRef != nullptr)
    CameraDistanceRef->OnValueChanged.Subscribe(this, &CameraDistanceSetter::ApplyDistance);
}

void CameraDistanceSetter::OnDisabled() {
  if (CameraDistanceRef != nullptr)
    CameraDistanceRef->OnValueChanged.Unsubscribe(this, &CameraDistanceSetter::ApplyDistance);
}

// The callback fires even when there was no framing body or no value to write, so a waiting zoom
// controller still gets its start signal.
void CameraDistanceSetter::ApplyDistance() {
  FramingBody* framing = Framing();
  if (framing != nullptr && CameraDistanceRef != nullptr)
    framing->camera_distance = CameraDistanceRef->Value();
  OnCameraDistanceSet.Invoke();
}

// ---- zoom ----------------------------------------------------------------------------------

void CameraZoomController::OnEnabled() {
  CameraDistanceSetter* setter = DistanceSetter.Get();
  if (setter == nullptr) return;
  _waiting = true;
  setter->OnCameraDistanceSet.Subscribe(this, &CameraZoomController::OnDistanceSet);
}

// Drops both subscriptions, whichever stage was reached. After enabling again, changes of
// ZoomValue have no effect until the setter announces a distance once more.
void CameraZoomController::OnDisabled() {
  if (CameraDistanceSetter* setter = DistanceSetter.Get())
    setter->OnCameraDistanceSet.Unsubscribe(this, &CameraZoomController::OnDistanceSet);
  if (_zoomSubscribed && ZoomValue != nullptr)
    ZoomValue->OnValueChanged.Unsubscribe(this, &CameraZoomController::ApplyZoom);
  _waiting = false;
  _zoomSubscribed = false;
}

// Works once per enabling: the flag and the unsubscription hand control from the setter's
// announcement to ZoomValue.
void CameraZoomController::OnDistanceSet() {
  if (!_waiting) return;
  _waiting = false;
  if (CameraDistanceSetter* setter = DistanceSetter.Get())
    setter->OnCameraDistanceSet.Unsubscribe(this, &CameraZoomController::OnDistanceSet);
  if (ZoomValue == nullptr) return;
  ZoomValue->OnValueChanged.Subscribe(this, &CameraZoomController::ApplyZoom);
  _zoomSubscribed = true;
  // Written through the subscription, so the default zoom is the distance from now on.
  ZoomValue->SetValue(DefaultZoomValue != nullptr ? DefaultZoomValue->Value() : ZoomValue->Value());
}

void CameraZoomController::ApplyZoom() {
  CameraDistanceSetter* setter = DistanceSetter.Get();
  FramingBody* framing = setter != nullptr ? setter->Framing() : nullptr;
  if (framing != nullptr && ZoomValue != nullptr) framing->camera_distance = ZoomValue->Value();
}

// ---- rotation ------------------------------------------------------------------------------

void CameraRotator::OnEnabled() {
  const Entity* camera = TargetCamera.Get();
  if (RotateHorizontalValue != nullptr) RotateHorizontalValue->SetValue(0.0f);
  if (RotateVerticalValue != nullptr && camera != nullptr) {
    // The inverse of the tilt formula in UpdateCameraRotation, so the value starts at the camera's
    // present pitch. A pitch of 45 gives (45 - 5) / 80 = 0.5; 350 is read as -10 and clamps to 0.
    float pitch = camera->LocalEulerAngles().x;
    if (pitch > 180.0f) pitch -= 360.0f;
    RotateVerticalValue->SetValue(std::clamp((pitch - MIN_PITCH) / PITCH_SPAN, 0.0f, 1.0f));
  }
  // Subscribed only after both starting values are in place, so the camera is not turned from a
  // half-set pair; the call at the end applies them together.
  if (RotateHorizontalValue != nullptr)
    RotateHorizontalValue->OnValueChanged.Subscribe(this, &CameraRotator::UpdateCameraRotation);
  if (RotateVerticalValue != nullptr)
    RotateVerticalValue->OnValueChanged.Subscribe(this, &CameraRotator::UpdateCameraRotation);
  UpdateCameraRotation();
}

void CameraRotator::OnDisabled() {
  if (RotateHorizontalValue != nullptr)
    RotateHorizontalValue->OnValueChanged.Unsubscribe(this, &CameraRotator::UpdateCameraRotation);
  if (RotateVerticalValue != nullptr)
    RotateVerticalValue->OnValueChanged.Unsubscribe(this, &CameraRotator::UpdateCameraRotation);
}

void CameraRotator::UpdateCameraRotation() {
  const float horizontal = RotateHorizontalValue != nullptr ? RotateHorizontalValue->Value() : 0.0f;
  const float vertical = RotateVerticalValue != nullptr ? RotateVerticalValue->Value() : 0.0f;
  // The turn runs backwards and is wrapped to at most 180 degrees either way: 0.25 gives 270, then
  // -90; 0.75 gives 90; both 0 and 1 give 0.
  float yaw = std::fmod((1.0f - horizontal) * 360.0f, 360.0f);
  if (yaw > 180.0f) yaw -= 360.0f;
  if (yaw < -180.0f) yaw += 360.0f;
  // Both angles are stored before the camera is looked up, so the getters report them even without
  // a target. The camera's own roll is kept.
  _horizontalAngle = yaw;
  _verticalAngle = MIN_PITCH + std::clamp(vertical, 0.0f, 1.0f) * PITCH_SPAN;
  Entity* camera = TargetCamera.Get();
  if (camera == nullptr) return;
  camera->SetLocalEulerAngles({_verticalAngle, _horizontalAngle, camera->LocalEulerAngles().z});
}

}  // namespace garrison::player
