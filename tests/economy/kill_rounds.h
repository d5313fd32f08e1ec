#pragma once
// The crash pattern of the save store's own test, for purchases: a child process plays frames
// against a save file, buying all the while, and is killed with SIGKILL at a random moment (often
// in the middle of a save) after a random number of frames. The parent then reopens the file and checks what
// it holds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::economy::testing {

// The money a player's save starts every kill round with, and the save key that holds it.
inline constexpr int kStartMoney = 1'000'000;
inline constexpr const char* kMoneyKey = "PlayerInventory_Money";

struct KillRounds {
  int rounds = 30;
  float frame = 1.0f / 64.0f;
  float auto_save_interval = 0.05f;  // real seconds: a save every few frames
  int min_frames = 20;               // frames each child plays for sure before the kill can come
  int max_frames = 120;
  // In the child, once the file is open: builds what buys (the entities live as long as the engine).
  std::function<void(Engine&)> build;
  // In the child, every frame before it is stepped.
  std::function<void(Engine&)> each_frame;
  // In the parent, on the reopened file after each kill.
  std::function<void(const SaveStore&)> check;
};

inline std::string KillRoundsFile() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("garrison-economy-" + std::to_string(::getpid()) + "-" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / "save.sqlite").string();
}

inline void RunKillRounds(const KillRounds& plan) {
  const std::string path = KillRoundsFile();
  std::mt19937 rng(20270103);
  for (int round = 0; round < plan.rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      {
        Engine engine;
        SaveStore& store = engine.Get<SaveStore>();
        if (!store.OpenFile(path).opened) ::_exit(3);
        store.SetAutoSaveInterval(plan.auto_save_interval);
        plan.build(engine);
        // One byte per frame played, so the parent kills only after some progress.
        const char frame_done = 1;
        for (;;) {
          plan.each_frame(engine);
          engine.Step(plan.frame);
          if (::write(fds[1], &frame_done, 1) != 1) ::_exit(4);
        }
      }
    }
    ::close(fds[1]);
    const int frames_before_kill = std::uniform_int_distribution<int>(plan.min_frames, plan.max_frames)(rng);
    char frame_done = 0;
    for (int i = 0; i < frames_before_kill; ++i)
      ASSERT_EQ(::read(fds[0], &frame_done, 1), 1) << "the child stopped after " << i << " frames";
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(200, 4000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    const SaveOpenResult opened = store.OpenFile(path);
    ASSERT_TRUE(opened.opened);
    ASSERT_TRUE(opened.moved_aside_to.empty()) << opened.message;
    plan.check(store);
    store.SetAutoSaveInterval(0.0f);
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace garrison::economy::testing
