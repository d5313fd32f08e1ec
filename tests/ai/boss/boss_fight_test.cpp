// Base 1's boss beaten in the game's own world with the first weapon, its grenades flying, and
// the base that is won: the level saved, reported, the next boss on guard; and a fight cut short
// by a killed process resumes with the boss as hurt as it was.

#include "ai/boss/boss_fight.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ai/boss/boss_grenade_system.h"
#include "content/content_fixture.h"
#include "platform/analytics_log.h"
#include "platform/save_store.h"
#include "progression/base_controller.h"
#include "session/boot_to_world.h"

namespace garrison::ai::testing {
namespace {

using content::testing::ScratchFolder;

TEST(BossFight, TheFirstWeaponBeatsBaseOnesBossAndTheSecondBaseOpens) {
  ScratchFolder folder;
  auto game = session::testing::CreateGame(42);
  ASSERT_TRUE(game);
  Engine& engine = game->GetEngine();
  ASSERT_TRUE(engine.Get<SaveStore>().OpenFile(folder.Path("save.sqlite")).opened);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  BossHealth* boss = fight.Boss(1);
  ASSERT_NE(boss, nullptr);
  ASSERT_FALSE(fight.Boss(2)->GetEntity().ActiveSelf()) << "the next boss waits for this one";
  auto* level = engine.Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level");
  ASSERT_EQ(level->Value(), 1);

  fight.WalkToTheBoss();
  // The way out passes the boss within its sight: a grenade thrown then marks where the character
  // was walking. Only marks that appear once it stands still are checked.
  bool zone_seen = false;
  bool walking_mark = true;  // a mark shown as the fight starts was thrown at the walking character
  int frames = 0;
  for (; boss->IsAlive() && frames < 60 * 90; ++frames) {
    game->Step();
    const BossGrenadeSystem* grenade = engine.FindFirst<BossGrenadeSystem>();
    const bool shown =
        grenade != nullptr && grenade->PreviewExplode.Get() && grenade->PreviewExplode.Get()->ActiveSelf();
    if (!shown) walking_mark = false;
    if (shown && !walking_mark) {
      zone_seen = true;
      EXPECT_NEAR(glm::distance(grenade->PreviewExplode.Get()->Position(), fight.Player()->Position()), 0.0f,
                  0.5f)
          << "the zone is where the player stands";
    }
  }
  ASSERT_FALSE(boss->IsAlive()) << "the pistol did not beat the boss in 90 s";
  EXPECT_TRUE(zone_seen) << "the boss threw grenades at the player within its sight";
  const float seconds = frames * session::Game::FRAME_TIME;
  EXPECT_GT(seconds, 10.0f) << "a fight, not a single shot";

  EXPECT_EQ(level->Value(), 2);
  SaveStore& store = engine.Get<SaveStore>();
  EXPECT_EQ(store.GetInt(progression::BaseController::CURRENT_BASE_LEVEL_SAVE_KEY), 2);
  EXPECT_FLOAT_EQ(store.GetFloat("Boss_1", -1.0f), 0.0f);
  const AnalyticsLog& analytics = engine.Get<AnalyticsLog>();
  const auto completed = analytics.Find(AnalyticsKind::LevelCompleted, "level_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed.front().level, 1);
  const auto started = analytics.Find(AnalyticsKind::LevelStarted, "level_started");
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back().level, 2);
  // The second base is the current one: its boss stands guard, the way point is its spawn point.
  EXPECT_TRUE(fight.Boss(2)->GetEntity().ActiveSelf());
  auto* way_point = engine.Get<core::AssetRegistry>().Find<core::TransformRef>("active_base_way_point");
  ASSERT_NE(way_point->Value().Get(), nullptr);
  EXPECT_EQ(way_point->Value().Get(),
            engine.FindEntity("World 1")->FindChild("Base 2")->FindChild("Player Spawn Point"));
  // The death plays out and the beaten boss leaves; the level is not raised again.
  game->StepFrames(60 * 8);
  EXPECT_FALSE(boss->GetEntity().ActiveSelf());
  EXPECT_EQ(level->Value(), 2);
  game->Quit();

  // Next run: the second base, the first boss gone, the second on guard.
  auto second = session::testing::CreateGame(42);
  ASSERT_TRUE(second->GetEngine().Get<SaveStore>().OpenFile(folder.Path("save.sqlite")).opened);
  BossFight again{*second};
  again.Boot();
  again.StepUntilWorld();
  second->StepFrames(5);
  EXPECT_EQ(second->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level")->Value(),
            2);
  EXPECT_FALSE(again.Boss(1)->GetEntity().ActiveSelf());
  EXPECT_TRUE(again.Boss(2)->GetEntity().ActiveSelf()) << "the beaten boss's death opened the way again";
  EXPECT_FLOAT_EQ(again.Boss(2)->CurrentHealth(), again.Boss(2)->GetMaxHealth());
}

TEST(BossFight, AProcessKilledHalfWayThroughTheFightResumesWithTheBossAsHurtAsItWas) {
  ScratchFolder folder;
  const std::string save = folder.Path("save.sqlite");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    content::ContentErrors errors;
    auto game = session::Game::Create({.seed = 42, .data_directory = {}}, errors);
    if (!game || !game->GetEngine().Get<SaveStore>().OpenFile(save).opened) ::_exit(3);
    game->GetEngine().Get<SaveStore>().SetAutoSaveInterval(0.001f);
    BossFight fight{*game};
    fight.Boot();
    fight.StepUntilWorld();
    fight.WalkToTheBoss();
    if (::testing::Test::HasFailure()) ::_exit(5);
    BossHealth* boss = fight.Boss(1);
    // One fraction per frame, for the parent to kill at the right moment; it never stops by itself.
    for (;;) {
      game->Step();
      const float fraction = boss->CurrentHealth() / boss->GetMaxHealth();
      if (::write(fds[1], &fraction, sizeof fraction) != sizeof fraction) ::_exit(4);
    }
  }
  ::close(fds[1]);
  float fraction = 1.0f;
  while (fraction > 0.5f) {
    // A child that could not fight closes the pipe: the read fails instead of waiting for ever.
    if (::read(fds[0], &fraction, sizeof fraction) != static_cast<ssize_t>(sizeof fraction)) break;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
  ASSERT_GT(fraction, 0.2f) << "killed half-way, not at the end";

  auto game = session::testing::CreateGame(42);
  ASSERT_TRUE(game->GetEngine().Get<SaveStore>().OpenFile(save).opened);
  BossFight fight{*game};
  fight.Boot();
  fight.StepUntilWorld();
  BossHealth* boss = fight.Boss(1);
  const float restored = boss->CurrentHealth() / boss->GetMaxHealth();
  // Saved on every hit and auto-saved every frame: what the file holds is the last completed
  // save, at most a few frames older than the kill.
  EXPECT_LT(restored, 0.75f) << "the boss is still hurt after the restart";
  EXPECT_GE(restored, fraction - 0.05f);
  EXPECT_TRUE(boss->GetEntity().ActiveSelf());
  EXPECT_EQ(game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("current_base_level")->Value(),
            1);
}

}  // namespace
}  // namespace garrison::ai::testing
