/*
 * Records sounds and music changes instead of playing them, and models the music volume over time.
 * Sounds and loops are checked against the name list, then logged; loops also stay in loops_ until
 * StopLoop. Music has a current track, -1 for none, whose volume moves towards fade_target_ in
 * Advance after a fade call sets the speed.
 */
#include "platform/audio_manager.h"

#include <algorithm>

#include "host/service_warning.h"

namespace garrison {

std::string AudioManager::SoundName(int sound) const {
  if (sound >= 0 && static_cast<std::size_t>(sound) < sound_names_.size()) return sound_names_[sound];
  return "sound " + std::to_string(sound);
}

bool AudioManager::ValidSound(int sound) const {
  // Without a name list, any non-negative number is accepted.
  const bool ok =
      sound >= 0 && (sound_names_.empty() || static_cast<std::size_t>(sound) < sound_names_.size());
  if (!ok)
    ServiceWarning("audio: sound " + std::to_string(sound) + " is not in the sound list; nothing plays");
  return ok;
}

SoundPlay& AudioManager::Record(int sound, std::optional<glm::vec3> position, bool looping) {
  // The older half is dropped at the limit, so CountPlayed covers recent plays rather than the
  // whole run.
  if (played_.size() >= record_limit_) {
    played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(record_limit_ / 2));
  }
  SoundPlay& play = played_.emplace_back();
  play.sound = sound;
  play.name = SoundName(sound);
  play.position = position;
  play.looping = looping;
  play.audible = !effects_muted_;
  play.game_time = engine_.GameTime();
  play.real_time = engine_.RealTime();
  play.frame = engine_.FrameCount();
  // The reference points into played_ and is good until the next Record or ClearRecord.
  return play;
}

void AudioManager::PlaySound(int sound, std::optional<glm::vec3> position) {
  if (ValidSound(sound)) Record(sound, position, false);
}

AudioManager::LoopId AudioManager::PlayLoop(int sound, std::optional<glm::vec3> position) {
  // 0 stands for no loop; ids are counted up before use.
  if (!ValidSound(sound)) return 0;
  Record(sound, position, true);
  loops_.push_back({++last_loop_, sound});
  return last_loop_;
}

void AudioManager::StopLoop(LoopId loop) {
  std::erase_if(loops_, [loop](const Loop& l) { return l.id == loop; });
}

bool AudioManager::IsLoopPlaying(LoopId loop) const {
  return std::any_of(loops_.begin(), loops_.end(), [loop](const Loop& l) { return l.id == loop; });
}

void AudioManager::RecordMusic(MusicChangeKind kind, int music, float seconds) {
  music_history_.push_back({kind, music, seconds, engine_.GameTime(), engine_.RealTime()});
}

void AudioManager::FadeInMusic(int music, float seconds) {
  if (music < 0 || (!music_names_.empty() && static_cast<std::size_t>(music) >= music_names_.size())) {
    ServiceWarning("audio: music " + std::to_string(music) + " is not in the music list; nothing plays");
    return;
  }
  // Fading in the current track keeps its volume, so a fade-out can be turned round without a
  // jump; another track starts silent.
  if (music != music_) {
    music_ = music;
    music_volume_ = 0.0f;
  }
  RecordMusic(MusicChangeKind::FadeIn, music, seconds);
  fade_target_ = 1.0f;
  if (seconds <= 0.0f) {
    music_volume_ = 1.0f;
    fade_speed_ = 0.0f;
  } else {
    // A fade takes its whole duration from wherever the volume stands, like a tween would.
    fade_speed_ = (1.0f - music_volume_) / seconds;
    // From volume 0.25 over 3 seconds the speed is (1 - 0.25) / 3 = 0.25 per second. At full
    // volume it is 0 and Advance has nothing to do.
    if (fade_speed_ <= 0.0f) fade_speed_ = 0.0f;
  }
}

void AudioManager::FadeOutMusic(float seconds) {
  if (music_ < 0) return;
  RecordMusic(MusicChangeKind::FadeOut, music_, seconds);
  fade_target_ = 0.0f;
  if (seconds <= 0.0f) {
    music_volume_ = 0.0f;
    fade_speed_ = 0.0f;
    RecordMusic(MusicChangeKind::Stopped, music_, 0.0f);
    music_ = -1;
  } else {
    fade_speed_ = music_volume_ / seconds;
    // Advance ignores a speed of 0, so a track that is already silent has to be stopped here.
    if (fade_speed_ <= 0.0f) {
      RecordMusic(MusicChangeKind::Stopped, music_, 0.0f);
      music_ = -1;
    }
  }
}

std::size_t AudioManager::CountPlayed(int sound) const {
  return static_cast<std::size_t>(std::count_if(played_.begin(), played_.end(),
                                                [sound](const SoundPlay& p) { return p.sound == sound; }));
}

void AudioManager::ClearRecord() {
  played_.clear();
  music_history_.clear();
}

void AudioManager::Advance(float /*scaled_delta*/, float unscaled_delta) {
  if (fade_speed_ <= 0.0f || music_ < 0) return;
  // Unscaled time keeps a fade's length independent of the game's time scale.
  const float step = fade_speed_ * unscaled_delta;
  if (music_volume_ < fade_target_) {
    music_volume_ = std::min(fade_target_, music_volume_ + step);
  } else {
    music_volume_ = std::max(fade_target_, music_volume_ - step);
  }
  // Exact comparison works because min and max return the target itself once the step reaches or
  // passes it.
  if (music_volume_ != fade_target_) return;
  fade_speed_ = 0.0f;
  if (fade_target_ == 0.0f) {
    RecordMusic(MusicChangeKind::Stopped, music_, 0.0f);
    music_ = -1;
  }
}

}  // namespace garrison
