// The garrison command as a player types it: every malformed command line is refused with a
// message saying what was expected, and the good ones play or reset without touching the user's
// own save.
#include "command_line.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/content_fixture.h"
#include "platform/engine.h"
#include "platform/input_file.h"
#include "platform/save_store.h"
#include "progression/base_progression.h"
#include "run_command.h"

namespace garrison::app {
namespace {

using content::testing::ScratchFolder;

// What one command left behind. The two streams are kept apart because several tests check not
// only that a text appears but on which stream.
struct Outcome {
  int code = 0;
  std::string out;
  std::string err;
};

// Points the user's data folder into a scratch folder, so that a case that forgets --save can
// never reach the real save.
class CommandLineTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so the old value is kept for TearDown; otherwise
  // tests that run later in the same binary would inherit this test's scratch path.
  void SetUp() override {
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) previous_xdg_ = xdg;
    setenv("XDG_DATA_HOME", folder_.Path("data").c_str(), 1);
  }
  // An empty optional means the variable was not set at all, which differs from being set to an
  // empty text: the first is unset again, the second is put back as it was.
  void TearDown() override {
    if (previous_xdg_) {
      setenv("XDG_DATA_HOME", previous_xdg_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // Runs the command inside the test process, with the arguments given without a program name. Two
  // calls in one test share the scratch folder, so a later command sees the files an earlier one
  // left.
  Outcome Command(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int code = RunCommandLine(arguments, out, err);
    return {code, out.str(), err.str()};
  }

  ScratchFolder folder_;
  std::optional<std::string> previous_xdg_;
};

TEST_F(CommandLineTest, MalformedCommandLinesAreRefusedSayingWhatWasExpected) {
  const std::string missing_dir = folder_.Path("nowhere");
  // This is well-formed JSON, so the refusal in the "broken content" row comes from checking what
  // the content says and not from a parse error.
  folder_.Write("broken_content/boot.json", R"({"kind": "boot", "assets": [{"id": "boot"}]})");
  std::filesystem::create_directories(folder_.Path("a_folder"));
  // Opening a FIFO for reading blocks until something opens it for writing, and nothing here does.
  // If the check for a regular file were lost, this test would hang instead of failing.
  ASSERT_EQ(::mkfifo(folder_.Path("fifo.json").c_str(), 0600), 0);
  const std::string huge = folder_.Path("huge.json");
  // The wrapping text adds 9 bytes to MAX_INPUT_FILE_BYTES, so the file is just over the limit. It
  // is valid JSON too, which leaves its size as the reason to refuse it.
  folder_.Write("huge.json", "{\"a\": \"" + std::string(MAX_INPUT_FILE_BYTES, 'x') + "\"}");
  struct Case {
    const char* why;
    std::vector<std::string> arguments;
    // The loop below compares a 0 here with EXIT_BAD_ARGUMENTS, so such a row passes with that one
    // code only.
    int code;  // 0: any non-zero code (CLI11's own)
    std::string message;
  };
  // Each message is searched for as a part of the error stream, so a row pins the wording that
  // matters and not the whole output. Two rows sit at a numeric edge: 18446744073709551616 is one
  // more than the largest 64-bit seed, and 0.0001 minutes is 0.36 of a frame at 3600 frames a
  // minute, which rounds to none.
  const std::vector<Case> cases = {
      {"nothing to do", {}, EXIT_BAD_ARGUMENTS, "expected a command: run"},
      {"a misspelt command", {"rnu"}, EXIT_BAD_ARGUMENTS, "unknown command 'rnu': expected run"},
      {"an unknown option", {"run", "--turbo"}, 0, "--turbo"},
      {"an unknown option of reset", {"reset", "--seed", "3"}, 0, "--seed"},
      {"a seed that is no number",
       {"run", "--seed", "abc"},
       0,
       "--seed: expected a whole number from 0 to 18446744073709551615, found 'abc'"},
      {"a negative seed (would wrap around)", {"run", "--seed", "-3"}, 0, "found '-3'"},
      {"a seed past 64 bits", {"run", "--seed", "18446744073709551616"}, 0, "found '18446744073709551616'"},
      {"zero minutes", {"run", "--minutes", "0"}, 0, "--minutes: expected a number of minutes above 0"},
      {"endless minutes (the frame count would overflow)", {"run", "--minutes", "inf"}, 0, "found 'inf'"},
      {"minutes that are not a number", {"run", "--minutes", "nan"}, 0, "found 'nan'"},
      {"minutes shorter than half a frame (nothing would be played)",
       {"run", "--minutes", "0.0001"},
       0,
       "--minutes: expected a number of minutes above 0"},
      {"a fraction of a frame", {"run", "--frames", "2.5"}, 0, "--frames: expected a whole number of frames"},
      {"negative frames", {"run", "--frames", "-10"}, 0, "found '-10'"},
      {"an option without its value", {"run", "--frames"}, 0, "--frames"},
      {"minutes and frames together",
       {"run", "--minutes", "1", "--frames", "60"},
       0,
       "--minutes excludes --frames"},
      {"a remote configuration that does not exist",
       {"run", "--remote-config", missing_dir + "/remote.json"},
       0,
       "File does not exist"},
      {"a content folder that does not exist",
       {"run", "--content", missing_dir},
       0,
       "Directory does not exist"},
      {"broken content",
       {"run", "--content", folder_.Path("broken_content"), "--save", folder_.Path("save.sqlite")},
       EXIT_BAD_CONTENT,
       "the content is broken, the game cannot start"},
      {"a save path that is a folder",
       {"run", "--frames", "1", "--save", folder_.Path("a_folder")},
       EXIT_BAD_ARGUMENTS,
       "cannot open the save file " + folder_.Path("a_folder") + ": it is a folder"},
      {"an analytics log that cannot be written",
       {"run", "--frames", "1", "--save", folder_.Path("save.sqlite"), "--analytics-log",
        missing_dir + "/x/log.jsonl"},
       EXIT_BAD_SETUP,
       "cannot write the analytics log"},
      {"resetting a folder",
       {"reset", "--save", folder_.Path("a_folder")},
       EXIT_BAD_ARGUMENTS,
       "is a folder, not a save file"},
      {"an empty save path (an unset variable in a script)",
       {"reset", "--save", ""},
       EXIT_BAD_ARGUMENTS,
       "--save: expected a path, found an empty value"},
      {"an empty save path for a run", {"run", "--save", ""}, EXIT_BAD_ARGUMENTS, "expected a path"},
      {"an option swallowed as the save path",
       {"run", "--save", "--quiet"},
       EXIT_BAD_ARGUMENTS,
       "--save: expected a path, found '--quiet', which looks like an option"},
      {"an option swallowed as the analytics log",
       {"run", "--analytics-log", "--realtime"},
       EXIT_BAD_ARGUMENTS,
       "found '--realtime'"},
      {"an empty content folder", {"run", "--content", ""}, EXIT_BAD_ARGUMENTS, "expected a path"},
      {"a device as the remote configuration (read for ever)",
       {"run", "--remote-config", "/dev/zero"},
       EXIT_BAD_ARGUMENTS,
       "--remote-config: File is not a regular file"},
      {"a FIFO as the build settings (opening would wait for ever)",
       {"run", "--build-settings", folder_.Path("fifo.json")},
       EXIT_BAD_ARGUMENTS,
       "--build-settings: File is not a regular file"},
      {"a remote configuration above the size limit",
       {"run", "--remote-config", huge},
       EXIT_BAD_ARGUMENTS,
       "File is larger than the limit of " + std::to_string(MAX_INPUT_FILE_BYTES) + " bytes: " + huge},
  };
  // The checks are EXPECTs, so one failing row does not hide the rows after it; the row's why text
  // tells which one failed.
  for (const Case& c : cases) {
    const Outcome outcome = Command(c.arguments);
    // Every malformed argument is the one "bad arguments" code, whatever CLI11 calls it.
    EXPECT_EQ(outcome.code, c.code == 0 ? EXIT_BAD_ARGUMENTS : c.code) << c.why;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.why << "\n" << outcome.err;
    // A run that gets to play ends with a "summary:" line, as the run tests below rely on, so its
    // absence shows that the refusal came before any play.
    EXPECT_EQ(outcome.out.find("summary:"), std::string::npos) << c.why << ": nothing was played";
  }
  // Two rows passed this folder as a save, one to run and one to reset; reset in particular must
  // not have removed it.
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path("a_folder"))) << "refused commands touch no folder";
}

TEST_F(CommandLineTest, EverySubcommandHasHelp) {
  // The first element spells out its type because the list's element type is deduced from it; a
  // bare nested brace list gives the compiler nothing to deduce from.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"run", "--help"}, {"reset", "--help"}}) {
    const Outcome outcome = Command(arguments);
    // Asking for help is a success, and the text belongs on the output stream, unlike the refusals
    // above, which go to the error stream.
    EXPECT_EQ(outcome.code, 0) << arguments.front();
    EXPECT_NE(outcome.out.find("Usage:"), std::string::npos) << outcome.out;
  }
  EXPECT_NE(Command({"run", "--help"}).out.find("--minutes"), std::string::npos);
}

// The steps build on each other: the run creates the save, the first reset deletes it, the second
// finds nothing, and the last one meets a lone log file. Changing their order changes what each
// one proves.
TEST_F(CommandLineTest, ARunPlaysSavesAndSummarisesAndResetDeletesThatSave) {
  const std::string save = folder_.Path("save.sqlite");
  const std::string log = folder_.Path("analytics.jsonl");
  const Outcome run =
      Command({"run", "--frames", "300", "--save", save, "--analytics-log", log, "--seed", "5"});
  ASSERT_EQ(run.code, EXIT_OK) << run.err;
  // 300 frames at 60 a second are 5.0 simulated seconds. The wall time that follows differs from
  // run to run, so the text searched for stops before it.
  EXPECT_NE(run.out.find("summary: 5.0 simulated s in"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("peak memory"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scene 3"), std::string::npos) << "the final progress line names the world scene\n"
                                                        << run.out;
  EXPECT_TRUE(std::filesystem::exists(save));
  EXPECT_GT(std::filesystem::file_size(log), 0u) << "the first start is reported";

  const Outcome reset = Command({"reset", "--save", save});
  EXPECT_EQ(reset.code, EXIT_OK) << reset.err;
  EXPECT_NE(reset.out.find("deleting the save " + save), std::string::npos) << reset.out;
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_NE(Command({"reset", "--save", save}).out.find("no save at " + save), std::string::npos);

  // A write-ahead log left behind without its file still belongs to the save.
  std::ofstream(save + "-wal") << "pages";
  // SQLite names the write-ahead log after the database with "-wal" added. Reset therefore cannot
  // decide that there is no save by looking at the main file alone.
  EXPECT_NE(Command({"reset", "--save", save}).out.find("deleting the save " + save), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(save + "-wal"));
}

TEST_F(CommandLineTest, AResumedSaveShowsNoBaseAsWonWhenItsWorldOpens) {
  const std::string save = folder_.Path("save.sqlite");
  {
    // The braces end this engine's life before the command runs, so the save is not held open by
    // two engines at once.
    Engine engine;
    SaveStore& store = engine.Get<SaveStore>();
    ASSERT_TRUE(store.OpenFile(save).opened);
    store.SetInt(progression::CURRENT_BASE_LEVEL_SAVE_KEY, 4);
    store.Save();
  }
  const Outcome run = Command({"run", "--frames", "300", "--save", save, "--idle"});
  ASSERT_EQ(run.code, EXIT_OK) << run.err;
  EXPECT_NE(run.out.find("base level 4"), std::string::npos) << run.out;
  // Win lines are what the balance report reads back, so bases won before this run must not be
  // printed as if it had won them.
  EXPECT_EQ(run.out.find("won base"), std::string::npos) << "bases 1 to 3 were won in an earlier run\n"
                                                         << run.out;
}

TEST_F(CommandLineTest, MinutesPlayTheNearestWholeNumberOfFrames) {
  // 1.13 * 3600 and 0.001 * 3600 come out just below 4068 and above 3 in binary: the run must
  // not drop a frame to that rounding.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.13", "4068 frames"}, {"0.001", "4 frames"}, {"2", "7200 frames"}};
  for (const auto& [minutes, frames] : cases) {
    const Outcome run =
        Command({"run", "--minutes", minutes, "--quiet", "--save", folder_.Path("save.sqlite")});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    // The leading comma keeps a short count from matching the tail of a longer one, as "4 frames"
    // would inside "14 frames". The next check looks for the same count beside the peak memory, so
    // both places must agree.
    EXPECT_NE(run.out.find(", " + frames + " ("), std::string::npos) << minutes << "\n" << run.out;
    EXPECT_NE(run.out.find(frames + ", peak memory"), std::string::npos) << minutes << "\n" << run.out;
  }
}

TEST_F(CommandLineTest, WithoutSaveOptionTheUsersDataFolderIsUsed) {
  const std::string expected = folder_.Path("data") + "/garrison/save.sqlite";
  ASSERT_EQ(Command({"run", "--frames", "10", "--quiet"}).code, EXIT_OK);
  EXPECT_TRUE(std::filesystem::exists(expected));
  // Run and reset must work out the same default path; if they differed, reset would leave the
  // player's save in place.
  const Outcome reset = Command({"reset"});
  EXPECT_NE(reset.out.find(expected), std::string::npos) << "reset says which file it deletes\n" << reset.out;
  EXPECT_FALSE(std::filesystem::exists(expected));
}

TEST_F(CommandLineTest, AnEmptySaveValueNeverDeletesTheDefaultSave) {
  const std::string real_save = folder_.Path("data") + "/garrison/save.sqlite";
  ASSERT_EQ(Command({"run", "--frames", "10", "--quiet"}).code, EXIT_OK);
  ASSERT_TRUE(std::filesystem::exists(real_save));
  // The default path applies when --save is absent, not when its value is empty. The table above
  // checks the message for this case; here a real default save exists, so a fallback to it would
  // show as a lost file.
  EXPECT_EQ(Command({"reset", "--save", ""}).code, EXIT_BAD_ARGUMENTS);
  EXPECT_TRUE(std::filesystem::exists(real_save)) << "the player's progress is still there";
}

// A save that has reached further than this content goes (a newer version's save) cannot be
// played: the run says so and how to start over, fails, and leaves the save as it is.
TEST_F(CommandLineTest, ASaveBeyondTheAuthoredWorldsIsRefusedAndKept) {
  const std::string save = folder_.Path("save.sqlite");
  // ASSERT_TRUE returns from this lambda only, not from the test. There is no explicit Save()
  // here, so the test relies on the level being in the file once the engine is gone.
  auto save_level = [&save](int level) {
    Engine engine;
    ASSERT_TRUE(engine.Get<SaveStore>().OpenFile(save).opened);
    engine.Get<SaveStore>().SetInt(progression::CURRENT_BASE_LEVEL_SAVE_KEY, level);
  };
  // Reads through a fresh engine, so the value comes from the file and not from memory. It uses
  // EXPECT_TRUE because the ASSERT macros need a function that returns void.
  auto saved_level = [&save] {
    Engine engine;
    EXPECT_TRUE(engine.Get<SaveStore>().OpenFile(save).opened);
    return engine.Get<SaveStore>().GetInt(progression::CURRENT_BASE_LEVEL_SAVE_KEY);
  };
  save_level(11);  // the first base of a third world; the game's content has two
  const Outcome beyond = Command({"run", "--frames", "60", "--save", save});
  EXPECT_EQ(beyond.code, EXIT_SAVE_BEYOND_CONTENT);
  EXPECT_NE(beyond.err.find("the save " + save +
                            " is at base level 11, in world 3, but this game has only 2 worlds"),
            std::string::npos)
      << beyond.err;
  EXPECT_NE(beyond.err.find("To start over, run: garrison reset --save " + save), std::string::npos)
      << beyond.err;
  EXPECT_EQ(beyond.out.find("summary:"), std::string::npos) << "nothing was played";
  EXPECT_EQ(saved_level(), 11) << "the save is untouched";

  // Levels 10 and 11 are the two sides of the limit, so a check that is off by one fails on one of
  // them. The same file is used again, which also shows that the refusal left it usable.
  save_level(10);  // the last base of the last world plays as usual
  const Outcome last = Command({"run", "--frames", "60", "--quiet", "--save", save});
  EXPECT_EQ(last.code, EXIT_OK) << last.err;
}

// Problems go to the error stream once, with their reason, also with --quiet; the build
// settings' reason never quotes the text (it may be the SDK key).
TEST_F(CommandLineTest, SetupWarningsGiveTheirReasonOnceOnTheErrorStream) {
  const std::string secret = "Zq7XsecretKEYnotforLOGS";
  // The text is 21 characters long and ends after a comma, so the parser fails at the end of the
  // input, which it reports as column 22.
  folder_.Write("remote.json", R"({"BANKNOTE_VALUE": 9,)");
  // The closing quote is missing, so the parser is still inside the key's value when it meets the
  // raw line break. That is where an error message that quotes the text read so far would reveal
  // the value.
  folder_.Write("build.json", "{\"ads.sdk_key\": \"" + secret + "\n}");
  // --quiet silences progress and --realtime does not, so the warnings are checked both ways. Two
  // frames keep the real-time run short.
  for (const char* quiet : {"--quiet", "--realtime"}) {
    SCOPED_TRACE(quiet);
    const Outcome run =
        Command({"run", "--frames", "2", quiet, "--save", folder_.Path("save.sqlite"), "--remote-config",
                 folder_.Path("remote.json"), "--build-settings", folder_.Path("build.json")});
    // Unreadable settings are a warning, not a failure: the run still plays and ends with EXIT_OK.
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    const std::string remote = "garrison: warning: remote config '" + folder_.Path("remote.json") +
                               "' is not valid JSON (parse error at line 1, column 22";
    const std::string build = "garrison: warning: build settings '" + folder_.Path("build.json") +
                              "' is not valid JSON (parse error";
    for (const std::string& warning : {remote, build}) {
      const auto first = run.err.find(warning);
      EXPECT_NE(first, std::string::npos) << run.err;
      // Searching again from one character further on finds a second copy. If the first search
      // failed, first + 1 wraps to 0 and the search simply covers the whole text again.
      EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << "said once\n" << run.err;
    }
    EXPECT_EQ(run.err.find("could not be loaded"), std::string::npos) << run.err;
    // Ten characters are enough to catch a message that quotes only the beginning of the value.
    EXPECT_EQ(run.err.find(secret.substr(0, 10)), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << "the output stream is for progress\n" << run.out;
  }
}

// Perhaps the user's own database given by mistake: the run says so and stops; the file is
// byte for byte as it was, and nothing claims the session plays on unsaved.
TEST_F(CommandLineTest, ASaveThatCannotBeUsedStopsTheRunAndSaysNothingWasSaved) {
  const std::string mine = folder_.Path("mine.sqlite");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(mine.c_str(), &db), SQLITE_OK);
  // The file is a healthy database that merely lacks the table kv, so the refusal has to come from
  // looking at its tables and not from damage.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed before its bytes are read, so that the comparison at the end starts from a finished
  // file.
  sqlite3_close(db);
  std::ifstream in(mine, std::ios::binary);
  const std::string before{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();

  const Outcome run = Command({"run", "--frames", "60", "--save", mine});
  EXPECT_EQ(run.code, EXIT_BAD_SETUP);
  EXPECT_NE(run.err.find("an SQLite database without the table kv of a Garrison save"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("cannot play without the save file " + mine + "; nothing was played or saved"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("will not be saved"), std::string::npos) << run.err;
  std::ifstream after_in(mine, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after_in), std::istreambuf_iterator<char>()), before);
  // Nor may a file with this suffix appear beside it: a database that belongs to something else is
  // not to be handled as a damaged save.
  EXPECT_FALSE(std::filesystem::exists(mine + ".corrupt-1"));
}

TEST(RunCommand, SimulatedTimeIsCountedInWholeFramesOfExactlyASixtiethOfASecond) {
  // MAX_FRAMES shows as 60000000.0 s, about 3.6 billion frames, which is past a signed 32-bit
  // count. One frame is 0.017 s and prints as 0.0.
  const std::pair<std::int64_t, const char*> cases[] = {
      {57'600'000, "960000.0"}, {MAX_FRAMES, "60000000.0"}, {300, "5.0"}, {1, "0.0"}};
  for (const auto& [frames, shown] : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", SimulatedSeconds(frames));
    EXPECT_STREQ(text, shown) << frames << " frames";
  }
  // Exact equality holds if the count is divided by 60. Multiplying by a float 1/60, which is
  // slightly too large, would give about 960000.05, and the error would grow with the length of
  // the run.
  EXPECT_EQ(SimulatedSeconds(57'600'000), 960000.0);
}

}  // namespace
}  // namespace garrison::app
