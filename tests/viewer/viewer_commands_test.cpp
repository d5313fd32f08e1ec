// `garrison snapshot` writes a picture of a seeded game without a display, and `garrison view`
// opens, plays and closes under SDL's dummy video driver; bad arguments are refused with a
// message.
#include "viewer/viewer_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_line.h"
#include "content/content_fixture.h"
#include "run_command.h"

namespace garrison::viewer {
namespace {

using content::testing::ScratchFolder;

// What one command run left behind. Tests check the code first and print err on a mismatch, so a
// failure shows the command's own message.
struct Outcome {
  int code = 0;
  std::string out;
  std::string err;
};

class ViewerCommandsTest : public ::testing::Test {
 protected:
  // Runs before each test, after folder_ is constructed, so the path already exists. The variables
  // are process-wide and the final 1 overwrites inherited values; they must be set before Run,
  // because the command executes inside this same process.
  void SetUp() override {
    // Never the user's own save, and never a real display.
    setenv("XDG_DATA_HOME", folder_.Path("data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  Outcome Run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = app::RunCommandLine(arguments, out, err);
    return {code, out.str(), err.str()};
  }
  // Reads the size straight from the fixed start of a PNG: an 8-byte signature, the header chunk's
  // length and type (4 bytes each), then width at byte 16 and height at 20.
  static std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file or one shorter than 24 bytes fails the read, so it yields {0, 0} and the size
    // comparison fails.
    if (!file || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // Joins four big-endian bytes: 0, 0, 1, 112 gives 256 + 112 = 368.
    auto word = [&](int at) {
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
  }

  // GoogleTest builds a new fixture object for each test, so files from one test are not seen by
  // another.
  ScratchFolder folder_;
};

TEST_F(ViewerCommandsTest, SnapshotWritesAPictureOfTheGameAtThatMoment) {
  const std::string png = folder_.Path("base1.png");
  const Outcome result = Run({"snapshot", "--seed", "3", "--frames", "120", "--out", png, "--width", "207"});
  ASSERT_EQ(result.code, app::EXIT_OK) << result.err;
  // Only the width is passed; the height follows from the 9:16 screen, 207 * 16 / 9 = 368.
  EXPECT_EQ(PngSize(png), std::make_pair(207, 368));  // the phone screen's shape
  EXPECT_NE(result.out.find("after 120 frames"), std::string::npos) << result.out;
  // A snapshot plays a fresh game in memory: it leaves no save behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("data/garrison/save.sqlite")));
}

TEST_F(ViewerCommandsTest, SnapshotRefusesBadArgumentsAndUnwritableFiles) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string message;
  };
  const std::string png = folder_.Path("p.png");
  // The last two cases have well-formed arguments but an output path that can't be written, hence
  // the different exit code.
  const Case cases[] = {
      {{"snapshot", "--frames", "1"}, app::EXIT_BAD_ARGUMENTS, "--out is required"},
      {{"snapshot", "--out", png, "--seed", "-1"}, app::EXIT_BAD_ARGUMENTS, "expected SEED"},
      {{"snapshot", "--out", png, "--minutes", "1", "--frames", "2"}, app::EXIT_BAD_ARGUMENTS, "excludes"},
      {{"snapshot", "--out", png, "--width", "0"}, app::EXIT_BAD_ARGUMENTS, "expected PIXELS"},
      {{"snapshot", "--out", folder_.Path("no/such/folder.png")}, app::EXIT_BAD_SETUP, "does not exist"},
      {{"snapshot", "--out", folder_.Path()}, app::EXIT_BAD_SETUP, "is a folder"},
  };
  for (const Case& c : cases) {
    const Outcome result = Run(c.arguments);
    EXPECT_EQ(result.code, c.code) << c.arguments.back() << "\n" << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

TEST_F(ViewerCommandsTest, ViewOpensAWindowPlaysAndClosesUnderTheDummyDriver) {
  // Nobody can close a window under the dummy driver, so --exit-after ends the session.
  const Outcome result =
      Run({"view", "--save", folder_.Path("save.sqlite"), "--exit-after", "5", "--autopilot"});
  ASSERT_EQ(result.code, app::EXIT_OK) << result.err;
  EXPECT_NE(result.out.find("closed after"), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find("autopilot"), std::string::npos) << "the autopilot plays: " << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("save.sqlite")));  // the session was saved on close
}

}  // namespace
}  // namespace garrison::viewer
