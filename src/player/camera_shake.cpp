/*
 * Fans a shake out from a source to the virtual cameras listening to it. Listeners are registered
 * with their sources while enabled; each shake sets the gains of their noise channels, and two
 * tweens bring those back to zero.
 */
#include "player/camera_shake.h"

#include <algorithm>

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace garrison::player {

void CameraShakeSource::Shake() {
  // Copied first: a listener switched off by a shake must not shift the walk under its feet.
  const std::vector<Handle<CameraShakeListener>> listeners = _listeners;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    if (CameraShakeListener* listener = it->Get()) listener->OnShake(Amplitude, Frequency, Duration);
  }
}

void CameraShakeSource::RegisterListener(CameraShakeListener& listener) {
  _listeners.push_back(Handle<CameraShakeListener>(&listener));
}

// Removes every entry of this listener and sweeps out empty handles as well. Registering does not
// check for duplicates, so one call undoes repeated registrations.
void CameraShakeSource::UnregisterListener(CameraShakeListener& listener) {
  std::erase_if(_listeners, [&](const Handle<CameraShakeListener>& h) { return !h || h.Get() == &listener; });
}

void CameraShakeListener::OnCreated() {
  _camera = GetEntity().GetComponent<VirtualCamera>();
  if (_camera == nullptr) {
    DevLog::Error("CameraShakeListener on '" + GetEntity().Name() + "' has no virtual camera");
    return;
  }
  // A missing channel makes OnShake return early, while a missing profile is only logged and the
  // gains still move.
  _noise = _camera->Noise();
  if (_noise == nullptr) {
    DevLog::Error(MISSING_CHANNEL_MESSAGE);
  } else if (!_noise->profile) {
    DevLog::Error(MISSING_PROFILE_MESSAGE);
  }
}

void CameraShakeListener::OnEnabled() {
  for (CameraShakeSource* source : Sources) {
    if (source != nullptr) source->RegisterListener(*this);
  }
}

void CameraShakeListener::OnDisabled() {
  for (CameraShakeSource* source : Sources) {
    if (source != nullptr) source->UnregisterListener(*this);
  }
}

void CameraShakeListener::OnShake(float amplitude, float frequency, float duration) {
  if (_noise == nullptr) return;
  NoiseChannel* noise = _noise;
  noise->amplitude_gain = amplitude;
  noise->frequency_gain = frequency;
  Tweens& tweens = GetEngine().Get<Tweens>();
  // The previous shake's tweens must end first, or they would keep pulling the same gains down
  // alongside the new ones. Both new tweens carry this listener's id as their target.
  tweens.Kill(*this);
  tweens
      .ToFloat([noise] { return noise->amplitude_gain; }, [noise](float g) { noise->amplitude_gain = g; },
               0.0f, duration)
      .SetEase(Ease::OutQuad)
      .SetTarget(Id());
  tweens
      .ToFloat([noise] { return noise->frequency_gain; }, [noise](float g) { noise->frequency_gain = g; },
               0.0f, duration)
      .SetEase(Ease::OutQuad)
      .SetTarget(Id());
}

}  // namespace garrison::player
