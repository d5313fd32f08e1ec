#pragma once
// Camera shakes: a shake asset that any component fires, and the listeners on virtual cameras
// that play it through their noise channel (the gains jump up, then ease back to rest).

#include <vector>

#include "platform/asset.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"

namespace garrison::player {

class CameraShakeListener;

class CameraShakeSource : public Asset {
 public:
  float Amplitude = 1.0f;
  float Frequency = 2.0f;
  float Duration = 2.0f;  // seconds

  void Describe(FieldVisitor& v) override {
    v.Field("Amplitude", Amplitude, Range::AtLeast(0));
    v.Field("Frequency", Frequency, Range::AtLeast(0));
    v.Field("Duration", Duration, Range::AtLeast(0));
  }

  // Shakes every listening camera, the last to register first.
  void Shake();
  void RegisterListener(CameraShakeListener& listener);
  void UnregisterListener(CameraShakeListener& listener);
  std::size_t ListenerCount() const { return _listeners.size(); }

 private:
  std::vector<Handle<CameraShakeListener>> _listeners;
};

class CameraShakeListener : public Component {
 public:
  static constexpr const char* MISSING_CHANNEL_MESSAGE =
      "Please make sure there is a valid noise channel on this virtual camera";
  static constexpr const char* MISSING_PROFILE_MESSAGE = "Please select \"6D Shake\" noise profile";

  std::vector<CameraShakeSource*> Sources;

  void Describe(FieldVisitor& v) override { v.Field("Sources", Sources); }

  void OnShake(float amplitude, float frequency, float duration);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  VirtualCamera* _camera = nullptr;
  NoiseChannel* _noise = nullptr;
};

}  // namespace garrison::player
