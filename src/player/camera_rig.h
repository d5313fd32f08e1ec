#pragma once
// The game view's settings, driven by shared values: whether the virtual camera follows the
// player, how far away it sits, its zoom, and its turn and tilt.

#include "core/ref_value.h"
#include "platform/callback_list.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::player {

// Follows the player while IsCameraFollowing is true; false leaves the camera where it is.
class CameraFollowEnabler : public Component {
 public:
  core::BoolRef* IsCameraFollowing = nullptr;

  void Describe(FieldVisitor& v) override { v.Field("IsCameraFollowing", IsCameraFollowing); }

  void OnFirstTick() override;
  void OnDestroyed() override;

 private:
  void OnFollowingChanged();

  VirtualCamera* _camera = nullptr;
  Handle<Entity> _follow;
  Handle<Entity> _lookAt;
  bool _subscribed = false;
};

// Puts the virtual camera at CameraDistanceRef, at the first tick and on every change.
class CameraDistanceSetter : public Component {
 public:
  core::FloatRef* CameraDistanceRef = nullptr;
  CallbackList<> OnCameraDistanceSet;

  void Describe(FieldVisitor& v) override { v.Field("CameraDistanceRef", CameraDistanceRef); }

  // The framing body the distance goes to; none without a virtual camera.
  FramingBody* Framing() const;
  void OnFirstTick() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ApplyDistance();
};

// Takes over the distance from the first authored distance on: the default zoom first, then
// every change of ZoomValue.
class CameraZoomController : public Component {
 public:
  core::FloatRef* ZoomValue = nullptr;
  core::FloatRef* DefaultZoomValue = nullptr;
  Handle<CameraDistanceSetter> DistanceSetter;

  void Describe(FieldVisitor& v) override {
    v.Field("ZoomValue", ZoomValue);
    v.Field("DefaultZoomValue", DefaultZoomValue);
    v.Field("DistanceSetter", DistanceSetter);
  }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnDistanceSet();
  void ApplyZoom();

  bool _waiting = false;
  bool _zoomSubscribed = false;
};

// Turns and tilts the camera from two 0..1 values: the turn covers the full circle, the tilt
// 5 to 85 degrees.
class CameraRotator : public Component {
 public:
  Handle<Entity> TargetCamera;
  core::Float01Ref* RotateHorizontalValue = nullptr;
  core::Float01Ref* RotateVerticalValue = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("TargetCamera", TargetCamera);
    v.Field("RotateHorizontalValue", RotateHorizontalValue);
    v.Field("RotateVerticalValue", RotateVerticalValue);
    v.Operation("UpdateCameraRotation", &CameraRotator::UpdateCameraRotation);
  }

  void UpdateCameraRotation();
  float HorizontalAngle() const { return _horizontalAngle; }
  float VerticalAngle() const { return _verticalAngle; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float _horizontalAngle = 0.0f;
  float _verticalAngle = 0.0f;
};

}  // namespace garrison::player
