// The game's cues through the audio manager and haptics service: which sound, music fade and
// pattern played, and when.
#include <gtest/gtest.h>

#include "core/ref_value.h"
#include "frame_times.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/haptics_service.h"
#include "services/audio_clip_player.h"
#include "services/base_enter_exit_sound_controller.h"
#include "services/footstep_sound_controller.h"
#include "services/haptics.h"
#include "services/outside_ambience_music.h"

namespace garrison::services::testing {
namespace {

using core::EnumEntries;
using core::HapticTypes;
using core::Music;
using core::NameGameSounds;
using core::Sounds;

// Plays cues through the real components and reads back what the audio manager and haptics service
// recorded. The footstep tests share Walker, which feeds speed and whereabouts to the footstep
// controller through reference values, and they step the engine in 1/64-second frames. Such a
// frame is exact in binary, so summed times carry no rounding and the expected step counts can be
// worked out by hand. Recorders belong to the engine, so each test or case that counts plays
// starts with a new one.
TEST(Sounds, TheListsKeepTheirNumbersAndNamesReachTheRecorder) {
  EXPECT_EQ(static_cast<int>(Sounds::UnlockArea), 18);
  EXPECT_EQ(static_cast<int>(Sounds::WpnSoldier), 25);
  // The two pinned numbers catch a reordering that leaves the count unchanged; the count catches
  // an entry added at the end. The value passed in only selects the enum type.
  EXPECT_EQ(EnumEntries(Sounds{}).size(), 26u);
  for (const EnumEntry& entry : EnumEntries(Sounds{})) EXPECT_FALSE(entry.name.empty());
  Engine engine;
  AudioManager& audio = engine.Get<AudioManager>();
  NameGameSounds(audio);
  audio.PlaySound(Sounds::GemCollect);
  ASSERT_EQ(audio.Played().size(), 1u);
  EXPECT_EQ(audio.Played()[0].name, "GemCollect");
  EXPECT_EQ(audio.SoundName(static_cast<int>(Sounds::IndoorFootstep)), "IndoorFootstep");
}

// The controller keeps the addresses of the speed and outside members, so a Walker has to stay
// where it was constructed and must not be copied or moved.
struct Walker {
  Engine engine;
  core::FloatRef speed;
  core::BoolRef outside;
  FootstepSoundController* steps = nullptr;
  Walker() {
    Entity& player = engine.CreateEntity("Player");
    player.SetPosition({3.0f, 0.0f, 4.0f});
    steps = &player.AddComponent<FootstepSoundController>();
    steps->PlayerNorSpeed = &speed;
    steps->IsPlayerOutside = &outside;
  }
  // Takes every recorded sound as a step, which holds because nothing else in this scene plays
  // one.
  std::vector<double> StepTimes() {
    std::vector<double> times;
    for (const SoundPlay& play : engine.Get<AudioManager>().Played()) times.push_back(play.game_time);
    return times;
  }
};

TEST(Sounds, FootstepsSound0_3SecondsAfterSettingOffThenEvery0_4Seconds) {
  Walker walker;
  // Time spent standing must not count towards the first step, whose delay is measured from the
  // speed change below.
  walker.engine.StepFrames(10, kSixtyFourthSecondFrame);
  ASSERT_TRUE(walker.StepTimes().empty()) << "standing still";
  const double start = walker.engine.GameTime();
  walker.speed.SetValue(1.0f);
  walker.engine.StepFrames(64 * 2, kSixtyFourthSecondFrame);
  const std::vector<double> times = walker.StepTimes();
  // Rounded up to whole frames, 0.3 s is 20 frames and 0.4 s is 26, so steps fall near frames 20,
  // 46, 72, 98 and 124 of the 128; the next would need frame 150.
  ASSERT_EQ(times.size(), 5u);
  // The frame that reaches each time plays the step; a frame's overshoot is dropped.
  EXPECT_GE(times[0] - start, 0.3 - kSixtyFourthSecondFrame);
  EXPECT_LT(times[0] - start, 0.3 + kSixtyFourthSecondFrame);
  for (std::size_t i = 1; i < times.size(); ++i) {
    // A gap of 26 frames lasts 0.40625 s. If the overshoot were carried over, some gaps would
    // shrink to 25 frames, 0.390625 s, and fail here.
    EXPECT_GE(times[i] - times[i - 1], 0.4);
    EXPECT_LT(times[i] - times[i - 1], 0.4 + kSixtyFourthSecondFrame);
  }
  const SoundPlay& first = walker.engine.Get<AudioManager>().Played()[0];
  EXPECT_EQ(first.sound, static_cast<int>(Sounds::IndoorFootstep));
  ASSERT_TRUE(first.position.has_value());
  EXPECT_EQ(*first.position, glm::vec3(3.0f, 0.0f, 4.0f));
}

TEST(Sounds, BelowATenthOfFullSpeedNoStepPlaysAndATenthCountsAsMoving) {
  struct Case {
    float speed;
    bool outside;
    std::size_t steps;
    Sounds sound;
  };
  // 0.099 and 0.1 sit on either side of the threshold. Slow walking still gives 5 steps in 2
  // seconds, the same as full speed, so speed decides whether steps play but not how often.
  const Case cases[] = {
      {0.0f, false, 0, Sounds::IndoorFootstep},
      {0.099f, false, 0, Sounds::IndoorFootstep},
      {0.1f, false, 5, Sounds::IndoorFootstep},
      {0.5f, true, 5, Sounds::OutsideFootstep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Walker walker;
    walker.speed.SetValue(c.speed);
    walker.outside.SetValue(c.outside);
    walker.engine.StepFrames(64 * 2, kSixtyFourthSecondFrame);
    AudioManager& audio = walker.engine.Get<AudioManager>();
    EXPECT_EQ(audio.Played().size(), c.steps);
    // Together with the total above, this shows that no step used the other surface's sound.
    EXPECT_EQ(audio.CountPlayed(c.sound), c.steps);
  }
}

TEST(Sounds, ClipsGateCuesAndOutsideMusicPlayAsAsked) {
  Engine engine;
  AudioManager& audio = engine.Get<AudioManager>();
  Entity& speaker = engine.CreateEntity("Speaker");
  speaker.SetPosition({1.0f, 2.0f, 3.0f});
  auto& clip = speaker.AddComponent<AudioClipPlayer>();
  clip.Clip = Sounds::LevelCompleted;
  clip.Play();
  // The first play keeps the default and is recorded without a position; this one carries the
  // speaker's.
  clip.IsSpatial = true;
  clip.Play();
  auto& gate = speaker.AddComponent<BaseEnterExitSoundController>();
  gate.PlayBaseEnterSound();
  gate.PlayBaseExitSound();
  // Stops the test here if a cue is missing, before the entries are indexed.
  ASSERT_EQ(audio.Played().size(), 4u);
  EXPECT_EQ(audio.Played()[0].sound, static_cast<int>(Sounds::LevelCompleted));
  EXPECT_FALSE(audio.Played()[0].position.has_value());
  EXPECT_EQ(audio.Played()[1].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(audio.Played()[2].sound, static_cast<int>(Sounds::BaseEnter));
  EXPECT_FALSE(audio.Played()[2].position.has_value());
  EXPECT_EQ(audio.Played()[3].sound, static_cast<int>(Sounds::BaseExit));

  auto& music = speaker.AddComponent<OutsideAmbienceMusic>();
  music.FadeIn();
  // 32 frames are 0.5 s; the 40 after the volume checks bring the total to 72 frames, or 1.125 s,
  // safely past the end of the fade.
  engine.StepFrames(32, kSixtyFourthSecondFrame);
  EXPECT_EQ(audio.CurrentMusic(), static_cast<int>(Music::OutsideMusic));
  EXPECT_GT(audio.MusicVolume(), 0.4f);
  EXPECT_LT(audio.MusicVolume(), 0.6f) << "half way through a one-second fade";
  engine.StepFrames(40, kSixtyFourthSecondFrame);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
  music.FadeOut();
  // 70 frames are about 1.09 s, enough for the one-second fade-out to finish and the music to
  // stop.
  engine.StepFrames(70, kSixtyFourthSecondFrame);
  // Only the first two entries are checked, so further changes recorded after the fade-out are
  // allowed.
  ASSERT_GE(audio.MusicHistory().size(), 2u);
  EXPECT_EQ(audio.MusicHistory()[0].kind, MusicChangeKind::FadeIn);
  EXPECT_EQ(audio.MusicHistory()[0].seconds, 1.0f);
  EXPECT_EQ(audio.MusicHistory()[1].kind, MusicChangeKind::FadeOut);
  EXPECT_EQ(audio.MusicHistory()[1].seconds, 1.0f);
  EXPECT_EQ(audio.CurrentMusic(), -1) << "stopped once faded out";
}

TEST(Sounds, HapticPatternsMapByNameAndTheFlagToggles) {
  Engine engine;
  HapticsService& service = engine.Get<HapticsService>();
  const std::pair<HapticTypes, HapticPattern> mapping[] = {
      {HapticTypes::Selection, HapticPattern::Selection},
      {HapticTypes::Success, HapticPattern::Success},
      {HapticTypes::Warning, HapticPattern::Warning},
      {HapticTypes::Failure, HapticPattern::Failure},
      {HapticTypes::LightImpact, HapticPattern::LightImpact},
      {HapticTypes::MediumImpact, HapticPattern::MediumImpact},
      {HapticTypes::HeavyImpact, HapticPattern::HeavyImpact},
  };
  for (const auto& [type, pattern] : mapping) {
    Haptics::Trigger(engine, type);
    ASSERT_FALSE(service.Played().empty());
    EXPECT_EQ(service.Played().back().pattern, pattern);
  }
  // The 7 cast here is a pattern value, while the 7 expected below is the number of plays left by
  // the loop above.
  Haptics::Trigger(engine, static_cast<HapticTypes>(7));
  Haptics::Trigger(engine, static_cast<HapticTypes>(-1));
  EXPECT_EQ(service.Played().size(), 7u) << "values outside the list do nothing";

  EXPECT_TRUE(Haptics::IsEnabled(engine));
  Haptics::ToggleHaptics(engine);
  EXPECT_FALSE(Haptics::IsEnabled(engine));
  Haptics::Trigger(engine, HapticTypes::Success);
  // A trigger while haptics are off is still recorded, only marked as not felt; tests can
  // therefore see cues the player would miss.
  EXPECT_FALSE(service.Played().back().felt);
  Haptics::ToggleHaptics(engine);
  // Asked of the service itself, to show that the toggle changes its flag and not a separate copy.
  EXPECT_TRUE(service.IsEnabled());
}

}  // namespace
}  // namespace garrison::services::testing
