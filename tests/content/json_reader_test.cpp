/*
 * Turns JSON text into typed fields and pins down what is reported when the text is wrong.
 * ReadThings takes one text through parsing, reading asset by asset and a final check of
 * references, gathering problems in one ContentErrors instead of stopping at the first bad field.
 * File wraps asset text in a valid header, so a case spells out just the part it breaks. The tests
 * then compare the filled Things, the error text with its file, asset and field, or the shortened
 * report.
 */
#include "json_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace garrison::content {
namespace {

// Reads a file of "thing" assets with every field kind the reader offers, the way a content kind does.
struct Thing {
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string label;
  glm::vec3 position{0.0f};
  std::vector<int> levels;
};

// A text that does not parse yields a single error and returns early, because there is no tree to
// read fields from. The out pointer may be null: the refusal cases look at the errors alone.
ContentErrors ReadThings(const std::string& text, std::vector<Thing>* out = nullptr) {
  ContentErrors errors;
  ContentReferences references;
  const JsonParseResult parsed = ParseJson(text);
  if (!parsed.ok) {
    errors.Add({"things.json", "", "", parsed.error});
    return errors;
  }
  // The callback runs once per asset and keeps going after a bad field, which is how one asset can
  // give several errors. The references gathered on the way are judged after the read.
  ReadDataFile(parsed.value, "things.json", "thing", errors, references,
               [&](const std::string&, ObjectReader& r) {
                 Thing thing;
                 // Int reports a wrong type and AtLeast reports the bound, both under the same
                 // field name. The value -1 reads well and is refused by AtLeast, while "1" must
                 // give just the type error, so what Int hands back after a failure has to pass
                 // the bound of 0.
                 thing.count = r.AtLeast("count", r.Int("count"), 0);
                 // A read with a default makes the field optional; without one, as for count and
                 // label, a missing value is an error. The default differs from the 0.0f in Thing,
                 // so the test can tell that it came from the reader.
                 thing.speed = r.Float("speed", 1.0f);
                 thing.flag = r.Bool("flag", false);
                 thing.label = r.String("label");
                 thing.position = r.Vec3("position", glm::vec3(0.0f));
                 // The Has check makes the list optional: an asset without levels keeps an empty
                 // vector and gets no error.
                 if (r.Has("levels")) thing.levels = r.Ints("levels");
                 // Each nested reader is finished here, after its fields have been asked for. The
                 // outer reader gets no such call in the callback, yet its unknown fields are
                 // reported too.
                 for (ObjectReader& part : r.Objects("parts")) {
                   // Whether the target exists is settled by references.Check below, so an asset
                   // may name itself, as "a" does in the good file.
                   part.Ref("target", "thing");
                   part.Finish();
                 }
                 if (out) out->push_back(thing);
               });
  // The lookup takes the place of a registry: the thing "a" exists and no other id does, whatever
  // the text defined. That makes "zz" a dangling id.
  references.Check(
      [](const std::string& kind, const std::string& id) { return kind == "thing" && id == "a"; }, errors);
  return errors;
}

// Takes the asset objects without the surrounding brackets, so several assets go into one string
// separated by commas.
std::string File(const std::string& assets) {
  return R"({"kind": "thing", "assets": [)" + assets + "]}";
}

// The second asset leaves out speed, flag, position and levels, so it passes only if each of these
// is optional.
TEST(JsonReader, AGoodFileReadsEveryFieldAndDefaults) {
  std::vector<Thing> things;
  const ContentErrors errors = ReadThings(
      File(R"({"id": "a", "count": 3, "speed": 2, "flag": true, "label": "x", "position": [1, 2.5, -3],
               "levels": [2, 3], "parts": [{"target": "a"}]},
              {"id": "b", "count": 0, "label": "y", "parts": []})"),
      &things);
  ASSERT_TRUE(errors.Empty()) << errors.Report();
  ASSERT_EQ(things.size(), 2u);
  EXPECT_EQ(things[0].count, 3);
  EXPECT_FLOAT_EQ(things[0].speed, 2.0f) << "an integer is a valid number";
  EXPECT_TRUE(things[0].flag);
  EXPECT_EQ(things[0].position, glm::vec3(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(things[0].levels, (std::vector<int>{2, 3}));
  EXPECT_FLOAT_EQ(things[1].speed, 1.0f) << "an absent optional field takes its default";
}

// Each text has one fault and must give exactly one error, so a fault that sets off follow-up
// errors fails as well.
TEST(JsonReader, BrokenFilesAreRefusedNamingFileAssetAndField) {
  struct Case {
    const char* why;
    std::string text;
    std::string expected;  // the one error's text
  };
  // In the malformed text the third line is "assets": [,] and its comma is the twelfth character,
  // hence column 12. The text with count written twice also lacks a label, but gives one error
  // because parsing fails before any field is read. 99999999999 is a valid JSON integer that does
  // not fit an int, whose largest value is 2147483647.
  const std::vector<Case> cases = {
      {"an unknown field (a typo) is not silently ignored",
       File(R"({"id": "a", "count": 1, "label": "x", "parts": [], "sped": 2})"),
       R"(things.json: asset "a", field "sped": unknown field)"},
      {"a wrong type", File(R"({"id": "a", "count": "1", "label": "x", "parts": []})"),
       R"(things.json: asset "a", field "count": expected an integer, found a string)"},
      {"a fraction where an integer is expected",
       File(R"({"id": "a", "count": 1.5, "label": "x", "parts": []})"),
       R"(things.json: asset "a", field "count": expected an integer, found a number)"},
      {"a missing required value", File(R"({"id": "a", "count": 1, "parts": []})"),
       R"(things.json: asset "a", field "label": missing required value (expected a string))"},
      {"a dangling id in a nested object",
       File(R"({"id": "a", "count": 1, "label": "x", "parts": [{"target": "a"}, {"target": "zz"}]})"),
       R"(things.json: asset "a", field "parts[1].target": no thing asset has the id "zz")"},
      {"an unknown field in a nested object",
       File(R"({"id": "a", "count": 1, "label": "x", "parts": [{"target": "a", "colour": 1}]})"),
       R"(things.json: asset "a", field "parts[0].colour": unknown field)"},
      {"a vector with the wrong length",
       File(R"({"id": "a", "count": 1, "label": "x", "parts": [], "position": [1, 2]})"),
       R"(things.json: asset "a", field "position": expected an array of three numbers [x, y, z], found an array of 2)"},
      {"a wrong type inside a vector",
       File(R"({"id": "a", "count": 1, "label": "x", "parts": [], "position": [1, "2", 3]})"),
       R"(things.json: asset "a", field "position[1]": expected a number, found a string)"},
      {"a value outside its range", File(R"({"id": "a", "count": -1, "label": "x", "parts": []})"),
       R"(things.json: asset "a", field "count": must be at least 0, found -1)"},
      {"an integer too large for the game",
       File(R"({"id": "a", "count": 99999999999, "label": "x", "parts": []})"),
       R"(things.json: asset "a", field "count": integer 99999999999 is out of range)"},
      {"two assets with one id",
       File(
           R"({"id": "a", "count": 1, "label": "x", "parts": []}, {"id": "a", "count": 1, "label": "x", "parts": []})"),
       R"(things.json: asset "a", field "id": another thing asset in this file has the same id)"},
      {"an asset without an id", File(R"({"count": 1, "label": "x", "parts": []})"),
       R"(things.json, field "assets[0].id": missing required value (expected a string))"},
      {"a file of another kind", R"({"kind": "world", "assets": []})",
       R"(things.json, field "kind": expected "thing", found "world")"},
      {"an unknown top-level field", R"({"kind": "thing", "assets": [], "asets": []})",
       R"(things.json, field "asets": unknown field)"},
      {"a key written twice in one object", File(R"({"id": "a", "count": 1, "count": 2})"),
       "things.json: the key \"count\" appears twice in one object"},
      {"malformed JSON names the line", "{\n\"kind\": \"thing\",\n\"assets\": [,]}",
       "things.json: parse error at line 3, column 12"},
      {"nesting far deeper than any data file is refused, not followed until the stack runs out",
       std::string(1'000'000, '[') + std::string(1'000'000, ']'),
       "things.json: nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    const ContentErrors errors = ReadThings(c.text);
    // This has to be an ASSERT: with no error in the list, All()[0] below would read past its end.
    ASSERT_EQ(errors.Count(), 1u) << c.why << "\n" << errors.Report();
    // Just the start of the text is compared, so a message may go on after the expected part, as a
    // parse error can with the parser's own detail.
    EXPECT_EQ(errors.All()[0].Text().substr(0, c.expected.size()), c.expected) << c.why;
  }
}

// Three problems in "a" do not keep "b" from being read, so an author sees the faults of both
// assets in one run.
TEST(JsonReader, EveryProblemOfAFileIsReportedAtOnce) {
  const ContentErrors errors = ReadThings(
      File(R"({"id": "a", "count": "x", "parts": [], "extra": 1}, {"id": "b", "label": 3, "parts": []})"));
  EXPECT_EQ(errors.Count(), 5u)
      << errors.Report();  // a: count, label missing, extra; b: count missing, label
}

// A file wrong everywhere (100,000 unknown fields) is summed up, so the other files' problems
// stay in sight; the count still says how many there were.
TEST(JsonReader, TheReportShowsAFewProblemsPerFileAndCountsTheRest) {
  std::string fields;
  // The names must differ, since a repeated key would fail the parse and leave one error in place
  // of 100,000. The fields land in the asset's object, which is still open at this point and is
  // closed by the brace added below.
  for (int i = 0; i < 100000; ++i) fields += ", \"field_" + std::to_string(i) + "\": 1";
  ContentErrors errors =
      ReadThings(File(R"({"id": "a", "count": 1, "label": "x", "parts": [])" + fields + "}"));
  errors.Add({"other.json", "", "", "one problem of another file"});
  const std::string report = errors.Report();
  const auto lines = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
  EXPECT_EQ(errors.Count(), 100001u);
  // One line for each problem shown from things.json, one that counts the rest, and one for
  // other.json make the maximum plus two.
  EXPECT_EQ(lines, ContentErrors::MAX_REPORTED_PER_FILE + 2) << report.substr(0, 400);
  EXPECT_NE(report.find("things.json: asset \"a\", field \"field_0\": unknown field\n"), std::string::npos);
  // Numbering starts at 0, so the last field shown is the maximum minus one and the field numbered
  // with the maximum itself must be absent. The closing quote keeps longer numbers from matching.
  EXPECT_EQ(report.find("field_" + std::to_string(ContentErrors::MAX_REPORTED_PER_FILE) + "\""),
            std::string::npos);
  EXPECT_NE(report.find("other.json: one problem of another file\n"), std::string::npos);
  EXPECT_NE(report.find("things.json: " + std::to_string(100000 - ContentErrors::MAX_REPORTED_PER_FILE) +
                        " more problems not shown\n"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace garrison::content
