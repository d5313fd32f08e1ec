/*
 * Checks the audio and haptics services through the history they keep, since no sound or vibration
 * can be observed in a test. Requests are recorded even when muted or disabled, with a flag saying
 * whether the player would have noticed them, while values out of range add nothing. Music volume
 * is driven by stepping the engine, and its fades follow real time and not game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/haptics_service.h"

namespace garrison {
namespace {

// The values are positions in the name list given to SetSoundNames, so the two must stay in the
// same order.
enum class TestSounds { AfterBossDeath = 0, AirdropCollect = 1, BaseEnter = 2 };

TEST(AudioManager, RecordsWhatPlayedWhenAndWhere) {
  Engine engine;
  AudioManager& audio = engine.Get<AudioManager>();
  audio.SetSoundNames({"AfterBossDeath", "AirdropCollect", "BaseEnter"});
  engine.SetTimeScale(0.5f);
  // Ten frames of 0.1 s are 1 s of real time but, at time scale 0.5, only 0.5 s of game time. The
  // record keeps both.
  engine.StepFrames(10, kTenthSecondFrame);
  audio.PlaySound(TestSounds::BaseEnter);
  audio.PlaySound(TestSounds::AirdropCollect, glm::vec3(1, 2, 3));
  audio.SetEffectsMuted(true);
  audio.PlaySound(0);
  DevLog::Clear();
  audio.PlaySound(3);  // beyond the list
  EXPECT_TRUE(DevLog::Contains("sound 3 is not in the sound list"));

  const auto& played = audio.Played();
  // The muted sound is counted and sound 3 is not: an index outside the list is logged and
  // skipped.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].name, "BaseEnter");
  EXPECT_FALSE(played[0].position.has_value());
  EXPECT_EQ(played[1].position, glm::vec3(1, 2, 3));
  EXPECT_NEAR(played[1].game_time, 0.5, 1e-6);
  EXPECT_NEAR(played[1].real_time, 1.0, 1e-6);
  EXPECT_EQ(played[1].frame, 10u);
  EXPECT_TRUE(played[1].audible);
  EXPECT_FALSE(played[2].audible) << "requested while the effects channel was muted";
  EXPECT_EQ(audio.CountPlayed(TestSounds::BaseEnter), 1u);

  const auto loop = audio.PlayLoop(TestSounds::AfterBossDeath, glm::vec3(0, 0, 5));
  const auto other = audio.PlayLoop(1);
  EXPECT_TRUE(audio.IsLoopPlaying(loop));
  // Stops by handle, so the other loop keeps playing.
  audio.StopLoop(loop);
  EXPECT_FALSE(audio.IsLoopPlaying(loop));
  EXPECT_TRUE(audio.IsLoopPlaying(other));
  EXPECT_TRUE(audio.Played().back().looping);
}

TEST(AudioManager, MusicFadesOnRealTimeAndTheChannelMutes) {
  Engine engine;
  AudioManager& audio = engine.Get<AudioManager>();
  engine.SetTimeScale(0.0f);  // fades still run while the game is paused
  audio.FadeInMusic(0, 1.0f);
  EXPECT_EQ(audio.CurrentMusic(), 0);
  EXPECT_EQ(audio.MusicVolume(), 0.0f);
  engine.StepFrames(5, kTenthSecondFrame);
  EXPECT_NEAR(audio.MusicVolume(), 0.5f, 1e-5f);
  audio.SetMusicMuted(true);
  // Muting leaves the fade's own volume alone and silences just what is heard.
  EXPECT_EQ(audio.AudibleMusicVolume(), 0.0f);
  audio.SetMusicMuted(false);
  // Fading out from half volume still takes the whole second.
  audio.FadeOutMusic(1.0f);
  // Half of the 1 s fade has passed, so the volume is half of the 0.5 it started from. The track
  // still counts as current until the fade ends.
  engine.StepFrames(5, kTenthSecondFrame);
  EXPECT_NEAR(audio.MusicVolume(), 0.25f, 1e-5f);
  EXPECT_EQ(audio.CurrentMusic(), 0);
  // Eleven frames in all, one more than the fade needs, so rounding in the summed frame times
  // cannot leave it unfinished.
  engine.StepFrames(6, kTenthSecondFrame);
  EXPECT_EQ(audio.CurrentMusic(), -1);
  ASSERT_EQ(audio.MusicHistory().size(), 3u);
  EXPECT_EQ(audio.MusicHistory()[2].kind, MusicChangeKind::Stopped);
  audio.FadeOutMusic(1.0f);  // nothing playing: nothing happens
  EXPECT_EQ(audio.MusicHistory().size(), 3u);
}

TEST(HapticsService, PlaysTheSevenPatternsAndHonoursTheFlag) {
  Engine engine;
  HapticsService& haptics = engine.Get<HapticsService>();
  EXPECT_TRUE(haptics.IsEnabled()) << "on until the settings switch loads";
  const char* names[] = {"Selection",   "Success",      "Warning",    "Failure",
                         "LightImpact", "MediumImpact", "HeavyImpact"};
  for (int i = 0; i < 7; ++i) {
    haptics.Play(static_cast<HapticPattern>(i));
    EXPECT_STREQ(HapticPatternName(static_cast<HapticPattern>(i)), names[i]);
  }
  haptics.SetEnabled(false);
  haptics.Play(HapticPattern::Success);
  haptics.Play(static_cast<HapticPattern>(7));  // not a pattern: nothing
  // Seven from the loop plus the one played while disabled, which is recorded but not felt. The
  // invalid value 7 adds nothing.
  ASSERT_EQ(haptics.Played().size(), 8u);
  EXPECT_TRUE(haptics.Played()[1].felt);
  EXPECT_FALSE(haptics.Played()[7].felt);
  EXPECT_EQ(haptics.CountPlayed(HapticPattern::Success), 2u);
}

}  // namespace
}  // namespace garrison
