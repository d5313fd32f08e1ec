#pragma once
// The audio manager: sound effects of the game's sound list (by their number in that list),
// optionally at a world position, looping sounds, music with fades, and the music and sound-effect
// channels' mute switches. The game's own enums (its sound list and music list) pass straight in:
// PlaySound(Sounds::UnlockArea) is PlaySound(18). SetSoundNames/SetMusicNames give the recorder
// readable names and the range of valid numbers.
//
// Headless it is a recorder: every request is kept with the game time, real time, frame and
// position, and whether it was audible (its channel not muted) — tests read Played().
// Music fades run on real time, so a paused game (time scale 0) still fades its music.
//
// Reached by game code as engine.Get<AudioManager>().

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine.h"

namespace garrison {

struct SoundPlay {
  int sound = 0;
  std::string name;                   // from SetSoundNames, else "sound <n>"
  std::optional<glm::vec3> position;  // none: not spatial
  bool looping = false;
  bool audible = true;  // false when the effects channel was muted
  double game_time = 0.0;
  double real_time = 0.0;
  std::uint64_t frame = 0;
};

enum class MusicChangeKind { FadeIn, FadeOut, Stopped };

struct MusicChange {
  MusicChangeKind kind = MusicChangeKind::FadeIn;
  int music = -1;
  float seconds = 0.0f;
  double game_time = 0.0;
  double real_time = 0.0;
};

class AudioManager : public EngineService {
 public:
  using LoopId = std::uint64_t;  // 0 is never a loop

  explicit AudioManager(Engine& engine) : engine_(engine) {}

  // Sound effects --------------------------------------------------------------------------------
  void PlaySound(int sound, std::optional<glm::vec3> position = std::nullopt);
  LoopId PlayLoop(int sound, std::optional<glm::vec3> position = std::nullopt);
  void StopLoop(LoopId loop);
  bool IsLoopPlaying(LoopId loop) const;
  std::size_t PlayingLoopCount() const { return loops_.size(); }

  template <class E>
  requires std::is_enum_v<E>
  void PlaySound(E sound, std::optional<glm::vec3> position = std::nullopt) {
    PlaySound(static_cast<int>(sound), position);
  }
  template <class E>
  requires std::is_enum_v<E> LoopId PlayLoop(E sound, std::optional<glm::vec3> position = std::nullopt) {
    return PlayLoop(static_cast<int>(sound), position);
  }

  // Music ----------------------------------------------------------------------------------------
  // Starts `music` (or keeps it when it is playing) and fades its volume up to 1.
  void FadeInMusic(int music, float seconds);
  template <class E>
  requires std::is_enum_v<E>
  void FadeInMusic(E music, float seconds) { FadeInMusic(static_cast<int>(music), seconds); }
  // Fades the current music down to 0, then stops it.
  void FadeOutMusic(float seconds);
  int CurrentMusic() const { return music_; }  // -1: none
  float MusicVolume() const { return music_volume_; }

  // Channels -------------------------------------------------------------------------------------
  void SetMusicMuted(bool muted) { music_muted_ = muted; }
  bool IsMusicMuted() const { return music_muted_; }
  void SetEffectsMuted(bool muted) { effects_muted_ = muted; }
  bool IsEffectsMuted() const { return effects_muted_; }
  // What the player hears of the music: its fade volume, 0 while the channel is muted.
  float AudibleMusicVolume() const { return music_muted_ ? 0.0f : music_volume_; }

  // Names and recorder ----------------------------------------------------------------------------
  void SetSoundNames(std::vector<std::string> names) { sound_names_ = std::move(names); }
  void SetMusicNames(std::vector<std::string> names) { music_names_ = std::move(names); }
  std::string SoundName(int sound) const;
  const std::vector<SoundPlay>& Played() const { return played_; }
  std::size_t CountPlayed(int sound) const;
  template <class E>
  requires std::is_enum_v<E> std::size_t CountPlayed(E sound)
  const { return CountPlayed(static_cast<int>(sound)); }
  const std::vector<MusicChange>& MusicHistory() const { return music_history_; }
  void ClearRecord();
  // At most this many plays are kept (the older half is dropped beyond it).
  void SetRecordLimit(std::size_t plays) { record_limit_ = plays < 2 ? 2 : plays; }

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  struct Loop {
    LoopId id;
    int sound;
  };
  bool ValidSound(int sound) const;
  SoundPlay& Record(int sound, std::optional<glm::vec3> position, bool looping);
  void RecordMusic(MusicChangeKind kind, int music, float seconds);

  Engine& engine_;
  std::vector<std::string> sound_names_;
  std::vector<std::string> music_names_;
  std::vector<SoundPlay> played_;
  std::vector<MusicChange> music_history_;
  std::size_t record_limit_ = 100000;
  std::vector<Loop> loops_;
  LoopId last_loop_ = 0;
  int music_ = -1;
  float music_volume_ = 0.0f;
  float fade_target_ = 0.0f;
  float fade_speed_ = 0.0f;  // volume per real second; 0: not fading
  bool music_muted_ = false;
  bool effects_muted_ = false;
};

}  // namespace garrison
