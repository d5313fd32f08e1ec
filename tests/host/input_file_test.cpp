// Files handed to the game from outside are read only when they are regular files of sensible
// size, and looking at one never waits: /dev/zero would grow without end, a FIFO would block for
// ever.
#include "platform/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "content/content_fixture.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

namespace garrison {
namespace {

using content::testing::ScratchFolder;

TEST(InputFile, OnlyRegularFilesUpToTheLimitAreRead) {
  ScratchFolder folder;
  folder.Write("settings.json", R"({"a": "b"})");
  // 100 and 101 bytes sit on either side of the limit of 100 passed below, so the limit itself is
  // still accepted.
  folder.Write("at_limit.json", std::string(100, 'x'));
  folder.Write("above_limit.json", std::string(101, 'x'));
  std::filesystem::create_directories(folder.Path("a_folder"));
  // A FIFO without a writer blocks a plain open for reading, so the reader has to judge the file's
  // type without waiting on it.
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* error;  // empty: read in full
  };
  const Case cases[] = {
      {folder.Path("settings.json"), ""},
      {folder.Path("at_limit.json"), ""},
      {folder.Path("above_limit.json"), "is larger than the limit of 100 bytes"},
      {folder.Path("missing.json"), "does not exist"},
      {folder.Path("a_folder"), "is a folder, not a file"},
      {folder.Path("fifo"), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both calls share one budget of two seconds, measured on a clock that does not jump when the
    // system time changes.
    const auto start = std::chrono::steady_clock::now();
    const InputFileText read = ReadInputFile(c.path, 100);
    const std::string problem = InputFileProblem(c.path, 100);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "nothing waits";
    EXPECT_EQ(read.Ok(), std::string(c.error).empty());
    // Finding an empty string succeeds at position 0, so for accepted files this line and the next
    // pass by themselves; the checks on Ok() and on problem.empty() carry those cases.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    EXPECT_NE(problem.find(c.error), std::string::npos) << problem;
    EXPECT_EQ(problem.empty(), read.Ok()) << "judging and reading agree";
    if (read.Ok()) {
      EXPECT_EQ(read.text.size(), static_cast<std::size_t>(std::filesystem::file_size(c.path)));
    } else {
      EXPECT_TRUE(read.text.empty());
    }
  }
  EXPECT_EQ(ReadInputFile(folder.Path("settings.json")).text, R"({"a": "b"})");
}

// The services that read such files say which file and which limit, and keep their defaults.
TEST(InputFile, TheServicesRefuseWhatIsNoSettingsFileNamingIt) {
  ScratchFolder folder;
  // The text around the filler adds 9 bytes to a value that already fills the limit. It is
  // well-formed JSON, so size is the one reason to refuse it.
  folder.Write("huge.json", "{\"a\": \"" + std::string(MAX_INPUT_FILE_BYTES, 'x') + "\"}");
  const std::string limit = "is larger than the limit of " + std::to_string(MAX_INPUT_FILE_BYTES) + " bytes";
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {{folder.Path("huge.json"), limit}, {"/dev/zero", "is not a regular file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new engine for each case keeps keys from carrying over, but the log is shared by all
    // engines. It is cleared before each service so that a match comes from the load just tried.
    Engine engine;
    DevLog::Clear();
    EXPECT_FALSE(engine.Get<RemoteConfig>().LoadFile(c.path));
    EXPECT_TRUE(DevLog::Contains("remote config file '" + c.path + "' cannot be read: it " + c.error));
    EXPECT_FALSE(engine.Get<RemoteConfig>().HasKey("a"));
    DevLog::Clear();
    EXPECT_FALSE(engine.Get<BuildSettings>().LoadFile(c.path));
    EXPECT_TRUE(DevLog::Contains("build settings file '" + c.path + "' cannot be read: it " + c.error));
    EXPECT_FALSE(engine.Get<BuildSettings>().HasKey("a"));
  }
}

}  // namespace
}  // namespace garrison
