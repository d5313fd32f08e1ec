/*
 * Checks how BuildSettings loads JSON text and what it writes to the development log when
 * something is wrong. Text that does not parse is refused as a whole, while a value of the wrong
 * type costs just its own key. In both cases the log may name the source or the key but not the
 * value.
 */
#include "platform/build_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison {
namespace {

// A hand-edited settings file that breaks inside a secret must not print the secret: the JSON
// parser's own message quotes what it last read, which there is the key itself.
TEST(BuildSettings, AMalformedFileNeverShowsItsValues) {
  const std::string secret = "Zq7XsecretKEYnotforLOGS_-0123456789";
  struct Case {
    const char* why;
    std::string text;
  };
  const Case cases[] = {
      {"the line break of an unfinished text", "{\"ads.sdk_key\": \"" + secret + "\n}"},
      {"the file ends inside the text", "{\"ads.sdk_key\": \"" + secret},
      {"a bad escape inside the text", "{\"ads.sdk_key\": \"" + secret + "\\q\"}"},
      {"a missing comma after it", "{\"ads.sdk_key\": \"" + secret + "\" \"ads.banner_ad_unit\": \"x\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Engine engine;
    DevLog::Clear();
    EXPECT_FALSE(engine.Get<BuildSettings>().LoadJsonText(c.text, "build.json"));
    ASSERT_FALSE(DevLog::Lines().empty());
    EXPECT_TRUE(DevLog::Contains("build settings 'build.json' is not valid JSON"));
    // Looks for the first 12 characters instead of the whole secret, so a message that quotes a
    // shortened piece of it fails too.
    EXPECT_FALSE(DevLog::Contains(secret.substr(0, 12))) << DevLog::Lines().back().text;
    EXPECT_FALSE(engine.Get<BuildSettings>().HasKey("ads.sdk_key"));
  }
}

TEST(BuildSettings, TextValuesAreTakenAndOthersNamedByKeyOnly) {
  Engine engine;
  BuildSettings& settings = engine.Get<BuildSettings>();
  DevLog::Clear();
  // Loading still succeeds with one unusable value: the text key is stored, and the numeric one is
  // skipped, so GetString returns the fallback.
  EXPECT_TRUE(settings.LoadJsonText(R"({"attribution.level_2_token": "m82zi4", "ads.sdk_key": 12345})",
                                    "build.json"));
  EXPECT_EQ(settings.GetString("attribution.level_2_token"), "m82zi4");
  EXPECT_EQ(settings.GetString("ads.sdk_key", "none"), "none");
  EXPECT_TRUE(DevLog::Contains("build settings 'build.json': key 'ads.sdk_key' is not a text"));
  EXPECT_FALSE(DevLog::Contains("12345"));
}

}  // namespace
}  // namespace garrison
