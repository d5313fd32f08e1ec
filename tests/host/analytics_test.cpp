/*
 * Checks that analytics calls made through the engine's services end up as records in one
 * AnalyticsLog and, once a file is opened, as one JSON object per line. Events enter through
 * Analytics, Attribution or SecondaryAnalytics, and the tests read them back from Records(), from
 * the file or from ToJsonLine. Input that the services refuse has to leave a DevLog message and no
 * record. The dependency check is the one asynchronous part: its callback runs during a later
 * engine step.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame_times.h"
#include "platform/analytics_log.h"
#include "platform/attribution.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/secondary_analytics.h"

namespace garrison {
namespace {

TEST(Analytics, EventsReachTheRecorderAndTheJsonLinesFileInOrder) {
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const auto path =
      std::filesystem::temp_directory_path() / ("garrison-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  {
    // The engine lives in this inner block, so it is destroyed before the file is read back below.
    Engine engine;
    AnalyticsLog& log = engine.Get<AnalyticsLog>();
    ASSERT_TRUE(log.OpenFile(path.string()));
    // Three frames pass before the first event and none after it, so the last record must carry
    // frame 3 and the engine's current game time.
    engine.StepFrames(3, kGameFrame);
    engine.Get<Analytics>().LevelStarted(1);
    engine.Get<Analytics>().CustomEvent("gate_upgraded", 2,
                                        {{"toLevel", 3.0}, {"area", std::string("gate")}});
    engine.Get<Attribution>().TrackEvent("ab12CD");
    engine.Get<SecondaryAnalytics>().LogEvent(
        "ad_impression",
        {{"ad_source", std::string("net")}, {"value", 0.02}, {"currency", std::string("USD")}});
    engine.Get<Analytics>().LevelCompleted(1);
    engine.Get<Analytics>().LevelFailed(2);

    // A reference into the log, which must not be used after this block ends. The size check comes
    // first because the lines below index up to 5.
    const auto& records = log.Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].kind, AnalyticsKind::LevelStarted);
    EXPECT_EQ(records[0].level, 1);
    EXPECT_EQ(records[1].name, "gate_upgraded");
    EXPECT_EQ(records[1].params, (AnalyticsParams{{"toLevel", 3.0}, {"area", std::string("gate")}}));
    EXPECT_EQ(records[2].kind, AnalyticsKind::Attribution);
    EXPECT_EQ(records[2].name, "ab12CD");
    EXPECT_FALSE(records[2].level.has_value());
    // Index 1 is the second of the three parameters passed, so the caller's order has been kept.
    EXPECT_EQ(records[3].params[1].name, "value");
    EXPECT_EQ(log.Count(AnalyticsKind::LevelFailed, "level_failed"), 1u);
    EXPECT_EQ(records[5].frame, 3u);
    EXPECT_DOUBLE_EQ(records[5].game_time, engine.GameTime());
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  // parse throws on a malformed line, so reaching the checks below already proves that the lines
  // are valid JSON.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1]["event"], "gate_upgraded");
  EXPECT_EQ(lines[1]["level"], 2);
  // Parameters are written as an array of name and value pairs. An nlohmann::json object would
  // sort its keys and put area before toLevel.
  EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([["toLevel", 3.0], ["area", "gate"]])"));
  EXPECT_EQ(lines[2]["service"], "attribution");
  EXPECT_EQ(lines[3]["service"], "secondary_analytics");
  EXPECT_EQ(lines[5]["kind"], "level_failed");
  std::filesystem::remove(path);
}

// Names and texts come from authored keys and ad networks: whatever they hold, each event stays one
// line of valid JSON with its parameters in order.
TEST(Analytics, EveryEventIsOneValidJsonLineWhateverItsTextsHold) {
  // The text with the nul is given its length, 20, because a plain literal would end after the
  // first four characters. The order matters: index 4 is the invalid UTF-8 that the checks below
  // treat separately.
  const std::string nasty[] = {
      "quote \" and backslash \\",
      "line\nbreak and\r\ncarriage return",
      std::string("nul \0 and \x01 controls", 20),
      "tab\there",
      "bad utf-8 \xff\xfe end",
      "unicode \xc4\xb0 \xf0\x9f\x8e\xaf",
  };
  AnalyticsRecord record;
  record.kind = AnalyticsKind::Custom;
  record.name = "area_unlocked_" + nasty[0];
  record.level = 2;
  // The same text serves as name and value, so both positions have to be escaped.
  for (const std::string& text : nasty) record.params.push_back({text, text});
  record.params.push_back({"value", std::numeric_limits<double>::quiet_NaN()});
  record.params.push_back({"value_2", 0.1});

  const std::string line = AnalyticsLog::ToJsonLine(record);
  // Line breaks inside the texts must appear as escapes, since a raw one would split the record
  // for a reader that goes line by line.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  const nlohmann::json parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["event"], record.name);
  const auto& params = parsed["params"];
  ASSERT_EQ(params.size(), record.params.size());
  // Stops before index 4, whose invalid bytes cannot come back unchanged: the two bytes ff and fe
  // each turn into the three-byte replacement character.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(params[i], nlohmann::json::array({nasty[i], nasty[i]})) << "param " << i;
  }
  EXPECT_EQ(params[4][1], "bad utf-8 \xef\xbf\xbd\xef\xbf\xbd end") << "replaced, never thrown";
  EXPECT_EQ(params[5][1], nasty[5]);
  EXPECT_TRUE(params[6][1].is_null()) << "JSON has no NaN";
  EXPECT_EQ(params[7], nlohmann::json::array({"value_2", 0.1}));
}

TEST(Analytics, AttributionTokensMustBeSixLettersOrDigits) {
  struct Case {
    std::string token;
    // What TrackEvent has to return; a sent token also adds a record.
    bool sent;
    // Separate from sent because an empty token is neither sent nor complained about.
    bool warns;
  };
  // The last token is split into two literals because a hex escape takes in all the hex digits
  // that follow, so the letters abcd would otherwise become part of it.
  const Case cases[] = {
      {"a1b2c3", true, false},
      {"ZZZZZZ", true, false},
      {"", false, false},  // a level without an event of its own: no event, not a mistake
      {"a1b2c", false, true},
      {"a1b2c3d", false, true},
      {"a1b2-3", false, true},
      {"ab cd1", false, true},
      {"\xc3\xa9"
       "abcd",
       false, true},  // six bytes, five letters
  };
  Engine engine;
  for (const Case& c : cases) {
    // Without this, a warning from an earlier case would still be found for a token that should
    // give none.
    DevLog::Clear();
    EXPECT_EQ(engine.Get<Attribution>().TrackEvent(c.token), c.sent) << c.token;
    EXPECT_EQ(DevLog::Contains("is not six letters or digits"), c.warns) << c.token;
  }
  // The two valid tokens at the top of the table; the refused ones and the empty one leave no
  // record.
  EXPECT_EQ(engine.Get<AnalyticsLog>().Records().size(), 2u);
}

TEST(Analytics, SecondServiceCollectionSwitchNamesAndDependencyCheck) {
  Engine engine;
  SecondaryAnalytics& second = engine.Get<SecondaryAnalytics>();
  AnalyticsLog& log = engine.Get<AnalyticsLog>();
  second.SetCollectionEnabled(false);
  second.LogEvent("ad_impression");
  // An event logged while collection is off is counted as dropped and not kept for later: the
  // single record checked below is a different event.
  EXPECT_EQ(second.DroppedEventCount(), 1u);
  second.SetCollectionEnabled(true);
  second.LogEvent("custom_ad_impression");
  DevLog::Clear();
  second.LogEvent("rewarded tapped");  // a space: the service refuses it
  // One bad parameter name, here starting with a digit, refuses the whole event and not just that
  // parameter.
  second.LogEvent("ok", {{"1st", 1.0}});
  EXPECT_TRUE(DevLog::Contains("'rewarded tapped'"));
  EXPECT_TRUE(DevLog::Contains("parameter named '1st'"));
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].name, "custom_ad_impression");

  // The answer comes on a later frame, never inside the call.
  std::vector<std::pair<int, std::uint64_t>> answers;
  // Asked at frame 0 with a delay of 2, the check stays silent in frame 1 and answers status 0 in
  // frame 2.
  second.SetDependencyCheckFrames(2);
  second.CheckAndFixDependencies([&](int status) { answers.push_back({status, engine.FrameCount()}); });
  EXPECT_TRUE(answers.empty());
  engine.Step(kGameFrame);
  EXPECT_TRUE(answers.empty());
  engine.Step(kGameFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (std::pair<int, std::uint64_t>{0, 2}));
  EXPECT_TRUE(second.DefaultAppAvailable());

  Engine other;
  other.Get<SecondaryAnalytics>().SetDependencyStatus(2);
  // Starts at a value the check is not set to give, so a callback that never ran cannot pass for
  // status 2.
  int status = -1;
  other.Get<SecondaryAnalytics>().CheckAndFixDependencies([&](int s) { status = s; });
  other.StepFrames(3, kGameFrame);
  EXPECT_EQ(status, 2);
  // A status other than 0 is passed on to the caller and leaves the default app unavailable.
  EXPECT_FALSE(other.Get<SecondaryAnalytics>().DefaultAppAvailable());
}

}  // namespace
}  // namespace garrison
