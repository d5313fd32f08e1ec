// Every JSON the game reads from outside keeps one nesting limit: the data files, the remote
// configuration and the build settings alike. A value nested 100,000 arrays deep is refused with
// a message, not a crash, and a rejected value is described without walking all of it.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/remote_config.h"

namespace garrison {
namespace {

// {"KEY": [[...[1]...]]} with `depth` containers in all, the outer object included.
std::string Nested(std::size_t depth) {
  return "{\"KEY\": " + std::string(depth - 1, '[') + "1" + std::string(depth - 1, ']') + "}";
}

TEST(JsonLimits, EveryReaderTakesTheSameDepthAndRefusesOneMore) {
  const std::string too_deep = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
  struct Reader {
    const char* name;
    // Parses the text; false with the refusal in the development log (or `error`) when refused.
    bool (*read)(const std::string& text, std::string& error);
  };
  const Reader readers[] = {
      {"data files",
       [](const std::string& text, std::string& error) {
         const JsonParseResult parsed = ParseJson(text);
         error = parsed.error;
         return parsed.ok;
       }},
      {"remote configuration",
       [](const std::string& text, std::string&) {
         Engine engine;
         return engine.Get<RemoteConfig>().LoadJsonText(text, "remote.json");
       }},
      {"build settings",
       [](const std::string& text, std::string&) {
         Engine engine;
         return engine.Get<BuildSettings>().LoadJsonText(text, "build.json");
       }},
  };
  struct Depth {
    std::size_t depth;
    bool taken;
  };
  const Depth depths[] = {{MAX_JSON_DEPTH, true}, {MAX_JSON_DEPTH + 1, false}, {100000, false}};
  for (const Reader& reader : readers) {
    for (const Depth& d : depths) {
      SCOPED_TRACE(std::string(reader.name) + ", depth " + std::to_string(d.depth));
      DevLog::Clear();
      std::string error;
      EXPECT_EQ(reader.read(Nested(d.depth), error), d.taken);
      if (!d.taken) {
        EXPECT_TRUE(error.find(too_deep) != std::string::npos || DevLog::Contains(too_deep)) << error;
      }
    }
  }
}

std::string Repeated(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

TEST(JsonLimits, ARejectedRemoteValueIsDescribedByItsOuterLayerOnly) {
  Engine engine;
  RemoteConfig& config = engine.Get<RemoteConfig>();
  struct Case {
    std::string value;
    const char* shown;
  };
  const Case cases[] = {
      {std::string(MAX_JSON_DEPTH - 1, '[') + "1" + std::string(MAX_JSON_DEPTH - 1, ']'),
       "an array of 1 value"},
      {"[" + Repeated("1, ", 99999) + "1]", "an array of 100000 values"},
      {"[1, 2, 3]", "an array of 3 values"},
      {R"({"a": {"b": 1}})", "an object of 1 key"},
      {"\"" + std::string(100000, 'x') + "\"", "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(config.LoadJsonText("{\"KEY\": " + c.value + "}", "remote.json")) << c.value.substr(0, 40);
    DevLog::Clear();
    EXPECT_EQ(config.GetInt("KEY", 5), 5);
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_NE(DevLog::Lines()[0].text.find(std::string("holds ") + c.shown + ", "), std::string::npos)
        << DevLog::Lines()[0].text;
    EXPECT_LT(DevLog::Lines()[0].text.size(), 250u) << "a warning line, not the value";
  }
}

// One set of keys per open object: 100,000 keys took 24 s when each key was compared with all the
// keys before it. Linear, it is a fraction of a second even under the sanitizers.
// An object of `keys` distinct keys followed by a repeat of the last one.
std::string ObjectWithARepeatedKey(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) text += "\"key_" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + "\"key_" + std::to_string(keys - 1) + "\": 0}";
}

// The fastest of three parses, in seconds: the least disturbed by whatever else the machine runs.
double FastestParse(const std::string& text) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const JsonParseResult result = ParseJson(text);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_FALSE(result.ok);
  }
  return best;
}

TEST(JsonLimits, RepeatedKeysAreFoundInLinearTime) {
  const std::string small = ObjectWithARepeatedKey(10000);
  const std::string large = ObjectWithARepeatedKey(100000);
  const JsonParseResult bad = ParseJson(large);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("the key \"key_99999\" appears twice in one object"), std::string::npos)
      << bad.error;
  std::string unique = large;
  unique.replace(unique.rfind("key_99999"), 9, "last_key");
  const JsonParseResult good = ParseJson(unique);
  EXPECT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.value.Members().size(), 100001u);
  // Ten times the keys: linear work takes about ten times as long, quadratic work a hundred. A
  // ratio, not a time limit, so a busy machine (or the sanitizers) slows both sides alike.
  const double ratio = FastestParse(large) / FastestParse(small);
  EXPECT_LT(ratio, 40.0) << "quadratic work is back";
  // The same key in two different objects is no repeat.
  EXPECT_TRUE(ParseJson(R"({"a": {"x": 1}, "b": {"x": 2}, "c": [{"x": 1}, {"x": 2}]})").ok);
}

}  // namespace
}  // namespace garrison
