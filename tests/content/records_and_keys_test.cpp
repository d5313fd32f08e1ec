// Records nested in a kind's fields (a curve, a list of gates), doubles, checks beyond one field
// and save keys: read from data exactly, and refused with a message naming file and field.
#include "content/content_fixture.h"
#include "core/core_kinds.h"
#include "game_content.h"

namespace garrison::content::testing {
namespace {

// A plain struct rather than an Asset: a Describe method is all it adds to its data to be read as
// a record, alone or in a list. Price may be left out, as the gate {"Level": 3} does, and then
// stays 0.0.
struct Gate {
  int Level = 0;
  double Price = 0.0;
  void Describe(FieldVisitor& v) {
    v.Field("Level", Level, Range::AtLeast(1));
    v.Field("Price", Price);
  }
};

// Describe ties each member to its name in the data and to its rule, so a new member is not read
// until it is listed there.
class Tariff : public Asset {
 public:
  std::string Key;
  double Base = 0.0;
  Gate First;
  std::vector<Gate> Gates;
  std::vector<double> Steps;

  void Describe(FieldVisitor& v) override {
    // The braces in the pattern stand for the authored key: "Speed" is written as "Speed_Level".
    // Clashes are judged on that whole key, not on the authored part.
    v.SaveKeyField("Key", Key, "{}_Level");
    v.Field("Base", Base, Range::AtLeast(0));
    v.Field("First", First);
    v.Field("Gates", Gates);
    v.Field("Steps", Steps);
    // This must come after the Steps field: the condition is worked out on the spot from the
    // member, which is still empty until that field has been read.
    v.Require(!Steps.empty(), "Steps", "a tariff needs at least one step");
  }
};

class Switch : public Component {
 public:
  std::string Key;
  // There is no pattern here, so the authored text is the whole save key.
  void Describe(FieldVisitor& v) override { v.SaveKeyField("Key", Key); }
};

// Gives the core kinds plus the two kinds of this test. One registry serves every case, since
// loading does not change it.
core::KindRegistry TariffAndSwitchKinds() {
  core::KindRegistry kinds;
  core::RegisterCoreKinds(kinds);
  kinds.AddAsset<Tariff>("tariff");
  kinds.AddComponent<Switch>("Switch");
  return kinds;
}

// The refusal cases swap pieces of this text by quoting them, so a change of wording or spacing
// here must be carried over to them.
const char* kTariff = R"({"kind": "tariff", "assets": [{"id": "speed", "Key": "Speed", "Base": 0.1,
  "First": {"Level": 2, "Price": 12345678.9}, "Gates": [{"Level": 3}, {"Level": 5, "Price": 2.5}],
  "Steps": [1e15, 0.3]}]})";

TEST(RecordsAndKeys, RecordsListsOfRecordsAndDoublesAreReadExactly) {
  ScratchFolder folder;
  folder.Write("tariffs.json", kTariff);
  const core::KindRegistry kinds = TariffAndSwitchKinds();
  core::AssetRegistry assets;
  ContentErrors errors;
  GameContent::Load(folder.Path(), kinds, assets, errors);
  ASSERT_TRUE(errors.Empty()) << errors.Report();
  const Tariff* tariff = assets.Find<Tariff>("speed");
  ASSERT_NE(tariff, nullptr);
  EXPECT_EQ(tariff->Key, "Speed");
  // Exact comparison is right here: the text and the literal both give the double nearest to 0.1,
  // while a detour through float would give about 0.1000000015.
  EXPECT_EQ(tariff->Base, 0.1) << "a double, not a float's approximation";
  EXPECT_EQ(tariff->First.Level, 2);
  // A float has 24 bits for its digits and would turn this price into 12345679.
  EXPECT_EQ(tariff->First.Price, 12345678.9);
  ASSERT_EQ(tariff->Gates.size(), 2u);
  EXPECT_EQ(tariff->Gates[0].Level, 3);
  EXPECT_EQ(tariff->Gates[0].Price, 0.0);
  EXPECT_EQ(tariff->Gates[1].Price, 2.5);
  ASSERT_EQ(tariff->Steps.size(), 2u);
  EXPECT_EQ(tariff->Steps[0], 1e15) << "beyond a float's range of exact integers";
}

// The expected text may stand anywhere in the report, and each case loads through GameContent, so
// checks across assets and scenes are covered as well.
TEST(RecordsAndKeys, BrokenRecordsFailedChecksAndRepeatedSaveKeysAreRefused) {
  // The component spells out "Speed_Level" in full, which is what the tariff's "Speed" becomes
  // through its pattern, so two different authored texts collide.
  const std::string scene_with_key = R"({"kind": "scene", "index": 0, "name": "Panel", "entities": [
    {"name": "Music", "components": [{"component": "Switch", "Key": "Speed_Level"}]}]})";
  struct Case {
    const char* why;
    std::string tariffs;
    std::string scene;  // empty: no scene file
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"an unknown field inside a record", With(kTariff, "\"Level\": 2", "\"Levl\": 2"), "",
       "tariffs.json: asset \"speed\", field \"First.Levl\": unknown field"},
      {"a value out of range inside a list of records", With(kTariff, "{\"Level\": 3}", "{\"Level\": 0}"), "",
       "field \"Gates[0].Level\": must be at least 1, found 0"},
      {"a record given a number", With(kTariff, R"({"Level": 2, "Price": 12345678.9})", "7"), "",
       "field \"First\": expected an object of fields, found an integer"},
      {"a check that fails", With(kTariff, "[1e15, 0.3]", "[]"), "",
       "tariffs.json: asset \"speed\", field \"Steps\": a tariff needs at least one step"},
      {"an empty save key", With(kTariff, "\"Key\": \"Speed\"", "\"Key\": \"\""), "",
       "field \"Key\": a save key must not be empty"},
      {"two assets with one key",
       With(kTariff, "}]}", R"(}, {"id": "speed2", "Key": "Speed", "Steps": [1]}]})"), "",
       "asset \"speed2\", field \"Key\": the save key \"Speed_Level\" is also written by "},
      {"an asset and a component giving the same whole key", kTariff, scene_with_key,
       "field \"Key\": the save key \"Speed_Level\" is also written by "},
  };
  const core::KindRegistry kinds = TariffAndSwitchKinds();
  for (const Case& c : cases) {
    // A new folder, registry and error list for each case keep one case's files and assets out of
    // the next.
    ScratchFolder folder;
    folder.Write("tariffs.json", c.tariffs);
    if (!c.scene.empty()) folder.Write("panel.json", c.scene);
    core::AssetRegistry assets;
    ContentErrors errors;
    GameContent::Load(folder.Path(), kinds, assets, errors);
    EXPECT_NE(errors.Report().find(c.expected), std::string::npos)
        << c.why << "\nexpected: " << c.expected << "\nreport:\n"
        << errors.Report();
  }
}

}  // namespace
}  // namespace garrison::content::testing
