/*
 * Hands the configured cue to the audio manager, adding the entity's position at the moment of the
 * call when IsSpatial is set.
 */
#include "services/audio_clip_player.h"

#include "platform/audio_manager.h"
#include "platform/entity.h"

namespace garrison::services {

void AudioClipPlayer::Play() {
  AudioManager& audio = GetEngine().Get<AudioManager>();
  if (IsSpatial) {
    audio.PlaySound(Clip, GetEntity().Position());
  } else {
    audio.PlaySound(Clip);
  }
}

}  // namespace garrison::services
