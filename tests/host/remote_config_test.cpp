/*
 * Checks how RemoteConfig turns JSON into typed values and when it falls back to the caller's
 * default. A source is loaded from text or from a file, a typed getter reads a key, and DevLog is
 * searched for the warning that should or should not have been written. The log is cleared after
 * loading the source under test when only the read's warnings matter, and before loading a bad
 * file when the load's own warning matters.
 */
#include "platform/remote_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// Selects the getter ReadAsText calls, so one table can cover all four result types.
enum class Read { Int, Float, Bool, Text };

struct RemoteValueCase {
  const char* why;
  const char* json_value;  // the value as written in the source file
  Read read;
  const char* expected;  // the value read back, as text; the default when `warns`
  // Kept apart from `expected` because a default does not prove a warning: a null value yields the
  // default silently, while an unusable one yields it with a warning.
  bool warns;
};

// Brings each result into text so the table can compare them alike. The defaults are chosen to
// differ from what a wrong conversion would give: the number 0 read as a bool must come back as
// true, not false.
std::string ReadAsText(const RemoteConfig& config, Read read) {
  switch (read) {
    case Read::Int:
      return std::to_string(config.GetInt("KEY", 5));
    case Read::Float: {
      char buffer[32];
      // %g drops trailing zeros, so 7.0 reads back as "7" and 1e-3 as "0.001", the forms the table
      // expects.
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(config.GetFloat("KEY", 1.5f)));
      return buffer;
    }
    case Read::Bool:
      return config.GetBool("KEY", true) ? "true" : "false";
    case Read::Text:
      return config.GetString("KEY", "dflt");
  }
  // Reached only if `read` holds none of the listed values.
  return {};
}

// Defaults: int 5, float 1.5, bool true, text "dflt".
const RemoteValueCase kRemoteValueCases[] = {
    {"an integer number", "12", Read::Int, "12", false},
    {"the service's text form of an integer", "\"12\"", Read::Int, "12", false},
    {"a negative integer text", "\"-3\"", Read::Int, "-3", false},
    {"7.0 is not written as an integer", "7.0", Read::Int, "5", true},
    {"nor as text", "\"7.0\"", Read::Int, "5", true},
    {"a decimal comma", "\"1,1\"", Read::Int, "5", true},
    {"beyond an int", "3000000000", Read::Int, "5", true},
    {"far beyond an int, parsed as a double", "99999999999999999999999", Read::Int, "5", true},
    {"beyond an int as text", "\"3000000000\"", Read::Int, "5", true},
    {"a space before the digits", "\" 1\"", Read::Int, "5", true},
    {"a plus sign", "\"+4\"", Read::Int, "5", true},
    {"hexadecimal", "\"0x10\"", Read::Int, "5", true},
    {"a bool where an int is asked for", "true", Read::Int, "5", true},
    {"an array", "[1, 2]", Read::Int, "5", true},
    {"a float number", "0.15", Read::Float, "0.15", false},
    {"an integer as a float", "2", Read::Float, "2", false},
    {"a float text", "\"0.15\"", Read::Float, "0.15", false},
    {"an exponent", "\"1e-3\"", Read::Float, "0.001", false},
    {"7.0 as a float is fine", "\"7.0\"", Read::Float, "7", false},
    {"a decimal comma is not a decimal point", "\"1,1\"", Read::Float, "1.5", true},
    {"nan", "\"nan\"", Read::Float, "1.5", true},
    {"infinity", "\"inf\"", Read::Float, "1.5", true},
    {"beyond a float", "1e39", Read::Float, "1.5", true},
    {"beyond a double as text", "\"1e400\"", Read::Float, "1.5", true},
    {"beyond a float as text", "\"-1e39\"", Read::Float, "1.5", true},
    {"an empty text", "\"\"", Read::Float, "1.5", true},
    {"an object", "{\"a\": 1}", Read::Float, "1.5", true},
    {"a bool", "false", Read::Bool, "false", false},
    {"the service's text form of a bool", "\"false\"", Read::Bool, "false", false},
    {"a number is not a bool", "0", Read::Bool, "true", true},
    {"only lower-case true/false", "\"False\"", Read::Bool, "true", true},
    {"a text", "\"1,2,3,4\"", Read::Text, "1,2,3,4", false},
    {"a number read as text keeps its JSON form", "100", Read::Text, "100", false},
    {"an array is not a text", "[\"a\"]", Read::Text, "dflt", true},
    {"null counts as missing", "null", Read::Int, "5", false},
};

TEST(RemoteConfig, EveryKindOfValueReadsAsTheTableSays) {
  Engine engine;
  RemoteConfig& config = engine.Get<RemoteConfig>();
  for (const RemoteValueCase& c : kRemoteValueCases) {
    SCOPED_TRACE(c.why);
    // The value is spliced in as raw JSON, so quotes inside a table entry make it a string: "12"
    // with quotes tests the text form, without them the number. Each load also starts the warnings
    // afresh; otherwise the second bad integer row would stay silent, since a key warns once per
    // kind of read.
    ASSERT_TRUE(config.LoadJsonText(std::string("{\"KEY\": ") + c.json_value + "}", "remote.json"));
    // Cleared between load and read, so any line found afterwards comes from the read.
    DevLog::Clear();
    EXPECT_EQ(ReadAsText(config, c.read), c.expected) << c.json_value;
    const bool warned = DevLog::Contains("remote config 'remote.json': key 'KEY' holds");
    EXPECT_EQ(warned, c.warns) << c.json_value;
    if (c.warns) {
      // In a warning row `expected` is the default itself, so it also gives the wording to look
      // for: 5 appears bare, while the text default appears in quotes as "dflt".
      const std::string shown = c.read == Read::Text ? "\"" + std::string(c.expected) + "\"" : c.expected;
      EXPECT_TRUE(DevLog::Contains("the default " + shown + " is used")) << DevLog::Lines().back().text;
    }
  }
}

TEST(RemoteConfig, TheWarningNamesFileKeyValueAndDefaultOnce) {
  Engine engine;
  RemoteConfig& config = engine.Get<RemoteConfig>();
  config.LoadJsonText(R"({"BANKNOTE_VALUE": "7.0"})", "tuning.json");
  DevLog::Clear();
  // The stored text "7.0" is no integer, so both reads return the default; only the first may add
  // a line to the log.
  EXPECT_EQ(config.GetInt("BANKNOTE_VALUE", 5), 5);
  EXPECT_EQ(config.GetInt("BANKNOTE_VALUE", 5), 5);
  ASSERT_EQ(DevLog::Lines().size(), 1u) << "one warning per key and kind, not one per read";
  EXPECT_EQ(DevLog::Lines()[0].text,
            "remote config 'tuning.json': key 'BANKNOTE_VALUE' holds \"7.0\", which is not a decimal integer "
            "in the "
            "range of an int; the default 5 is used");
}

TEST(RemoteConfig, BadSourcesLeaveEveryValueAtItsDefault) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("garrison-remote-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string malformed = (dir / "malformed.json").string();
  // The object breaks off after a complete pair, so a loader that kept what it had parsed so far
  // would return 9 instead of the default. The temporary stream closes at the end of the
  // statement, which puts the text on disk before any load.
  std::ofstream(malformed) << R"({"BANKNOTE_VALUE": 9,)";
  const std::string list = (dir / "list.json").string();
  std::ofstream(list) << R"([1, 2])";
  const std::string good = (dir / "good.json").string();
  std::ofstream(good) << R"({"BANKNOTE_VALUE": 9, "IS_SOUNDS_ACTIVE": false})";

  struct Source {
    std::string path;
    const char* warning;
  };
  // Each row fails at a different stage: opening the file, parsing it, and accepting its top-level
  // type. The list is valid JSON, but holds no keys.
  const Source sources[] = {
      {(dir / "missing.json").string(), "cannot be read"},
      {malformed, "is not valid JSON"},
      {list, "is not a JSON object"},
  };
  Engine engine;
  RemoteConfig& config = engine.Get<RemoteConfig>();
  EXPECT_EQ(config.GetInt("BANKNOTE_VALUE", 5), 5) << "no source: defaults";
  for (const Source& s : sources) {
    SCOPED_TRACE(s.path);
    // The good file is loaded again before each bad one, so the defaults seen afterwards show that
    // its values were removed, not that they were never there.
    ASSERT_TRUE(config.LoadFile(good));
    EXPECT_EQ(config.GetInt("BANKNOTE_VALUE", 5), 9);
    DevLog::Clear();
    EXPECT_FALSE(config.LoadFile(s.path));
    EXPECT_TRUE(DevLog::Contains(s.path)) << "the warning names the file";
    EXPECT_TRUE(DevLog::Contains(s.warning));
    EXPECT_EQ(config.GetInt("BANKNOTE_VALUE", 5), 5) << "a bad source replaces the old one with nothing";
    // The good file says false, so true can only be the default passed in.
    EXPECT_TRUE(config.GetBool("IS_SOUNDS_ACTIVE", true));
    EXPECT_FALSE(config.HasKey("BANKNOTE_VALUE"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace garrison
