/*
 * Fades the outside track in and the music out through the audio manager over the same time;
 * fading out names no track.
 */
#include "services/outside_ambience_music.h"

#include "platform/audio_manager.h"
#include "core/game_sounds.h"

namespace garrison::services {

void OutsideAmbienceMusic::FadeIn() {
  GetEngine().Get<AudioManager>().FadeInMusic(core::Music::OutsideMusic, FADE_SECONDS);
}

void OutsideAmbienceMusic::FadeOut() {
  GetEngine().Get<AudioManager>().FadeOutMusic(FADE_SECONDS);
}

}  // namespace garrison::services
