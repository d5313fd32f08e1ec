// The content check that every base can be won: a small sound world passes, each broken copy of
// it fails with a message naming the base and the rule, and the game's own worlds pass.
#include "session/winnability.h"

#include <gtest/gtest.h>

#include "content/content_fixture.h"
#include "core/asset_registry.h"
#include "session/game.h"
#include "session/game_kinds.h"

namespace garrison::session::testing {
namespace {

using content::ContentErrors;
using content::GameContent;
using content::testing::ScratchFolder;

// Writes a tiny content set from JSON strings to a scratch folder, loads it through the game's
// loader and runs the winnability check over the result. The strings form one sound world: a base
// with an enemy spawner, three unlock areas and a boss. The broken copies are made from those same
// strings, by swapping a snippet or leaving the spawner out, so a copy differs from the sound
// world only where its rule needs it. Check turns each run into text, which is empty for a sound
// world and is otherwise searched for the expected message. The last test sends the game's default
// data directory through the same load and check.
const char* kAssets = R"({"kind": "resource", "assets": [
  {"id": "money", "SaveKey": "Money"}, {"id": "gem", "SaveKey": "Gem"}]})";
// Base 1 yields 120 enemies in 15 minutes (8 a minute) × 3 banknotes × 5 = 1800 money.
const char* kRecords = R"({"kind": "unlockable", "assets": [
  {"id": "slot_record", "SaveKey": "Slot", "ResourceType": "money", "UnlockCost": 1000},
  {"id": "gem_record", "SaveKey": "GemSlot", "ResourceType": "gem", "UnlockCost": 10},
  {"id": "later_record", "SaveKey": "Later", "ResourceType": "money", "UnlockCost": 100}]})";
// The BoxCollider on "Thing" is what makes this area unlock something. A case below takes it away,
// leaving "Unlocked" with no component beneath it, and expects the area to be reported.
const char* kSlot = R"({"kind": "template", "id": "slot", "root": {"name": "Slot",
  "components": [{"component": "UnlockArea", "Data": "slot_record", "MoneyResource": "money", "GemResource": "gem",
                  "UnlockedStateObjects": ["Unlocked"]}],
  "children": [{"name": "Unlocked", "active": false, "children": [
    {"name": "Thing", "components": [{"component": "BoxCollider"}]}]}]}})";
// Ends in a comma after the spawn point, and kSpawner ends in one too, so the tail can follow
// either piece. That lets the case without a spawner join head and tail and still be valid JSON.
const char* kWorldHead = R"({"kind": "scene", "index": 3, "name": "World 1", "entities": [
  {"name": "World 1", "children": [
    {"name": "Base 1", "components": [{"component": "BaseLevelProvider", "BaseLevel": 1}], "children": [
      {"name": "Spawn Point"},)";
// The counts and durations give the rate: 6 + 2 enemies over 30 + 30 seconds is 8 a minute, or 120
// in 15 minutes. Changing any of them moves the 1800 money that the price cases are built around.
const char* kSpawner = R"(
      {"name": "Enemy Spawner", "components": [{"component": "EnemySpawner",
        "EnemyTemplates": ["foe"], "EnemyWeights": [1], "SpawnPoints": ["World 1/Base 1/Spawn Point"],
        "TotalSpawnDurationOnAction": 30, "TotalSpawnCountOnAction": 6,
        "TotalSpawnDurationOnRest": 30, "TotalSpawnCountOnRest": 2}]},)";
// The first slot keeps the template's slot_record and the other two override it, so the three
// areas use three different records. The boss stands beside the base, not under it, and is matched
// to it by BaseLevel 1.
const char* kWorldTail = R"(
      {"template": "slot", "name": "Turret Slot"},
      {"template": "slot", "name": "Gem Slot", "overrides": [
        {"entity": "", "component": "UnlockArea", "Data": "gem_record"}]},
      {"template": "slot", "name": "Video Slot", "overrides": [
        {"entity": "", "component": "UnlockArea", "Data": "later_record", "PayType": "Rewarded"}]}]},
    {"name": "Boss", "active": false, "components": [{"component": "BossHealth", "BaseLevel": 1, "SaveKey": "Boss_1"}]}]}]})";
const std::string kWorld = std::string(kWorldHead) + kSpawner + kWorldTail;

// `text` with the first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
  // Only the first match changes, so a snippet must be long enough to pick its spot.
  // `"UnlockCost": 100}` with its brace skips the price 1000 and hits later_record; `"BaseLevel":
  // 1, "SaveKey"` skips the base's own level and hits the boss.
  const std::size_t at = text.find(from);
  // A snippet that is no longer in the text fails the test here. Without this, an edit to the
  // strings above would leave a case running on the sound world. The failure is not fatal, so the
  // text comes back unchanged and the run goes on.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The report of loading and checking a content set: the loader's problems, else the check's.
std::string Check(const std::string& records, const std::string& slot, const std::string& world) {
  ScratchFolder folder;
  folder.Write("resources.json", kAssets);
  folder.Write("unlockables.json", records);
  folder.Write("templates/slot.json", slot);
  folder.Write("scenes/world_1.json", world);
  core::AssetRegistry assets;
  ContentErrors errors;
  auto content = GameContent::Load(folder.Path(), GameKinds(), assets, errors);
  // The content is dereferenced only when loading left no errors. The lead-in words keep a
  // loader's refusal apart from a finding of the check when a report is printed.
  if (!errors.Empty()) return "the loader refused it: " + errors.Report();
  CheckWinnability(*content, errors);
  return errors.Report();
}

TEST(Winnability, ASoundBasePasses) {
  // Only the Turret Slot counts against the money here: 1000 of the 1800 the waves yield. The Gem
  // Slot is priced in gems and the Video Slot is rewarded.
  EXPECT_EQ(Check(kRecords, kSlot, kWorld), "");
  // A rewarded-only area needs no money, however dear its record.
  EXPECT_EQ(Check(With(kRecords, R"("UnlockCost": 100})", R"("UnlockCost": 100000})"), kSlot, kWorld), "");
}

TEST(Winnability, EachBrokenRuleNamesTheBaseAndWhatIsWrong) {
  // Stops inside the quoted entity path. A case about the base itself closes the quote at once,
  // and one about a child first goes on with "/Enemy Spawner" or a slot's name.
  const std::string prefix = "world_1.json: scene \"World 1\", entity \"World 1/Base 1";
  struct Case {
    std::string why, records, slot, world, expected;
  };
  // The price cases sit just past the limit. One area at 1801 is a single coin over 1800; in the
  // next case 900 and 950 would each fit alone but make 1850 together, once the Video Slot loses
  // its "Rewarded" and has to be paid for.
  const Case cases[] = {
      {"no boss of its level", kRecords, kSlot,
       With(kWorld, R"("BaseLevel": 1, "SaveKey")", R"("BaseLevel": 2, "SaveKey")"),
       prefix + "\", component BossHealth: base 1 cannot be won: no boss guards it (a BossHealth with "
                "BaseLevel 1)"},
      {"no enemy spawner", kRecords, kSlot, std::string(kWorldHead) + kWorldTail,
       prefix + "\", component EnemySpawner: base 1 cannot be won: it has no enemy spawner: no waves come"},
      {"a spawner without enemies", kRecords, kSlot,
       With(kWorld, R"("EnemyTemplates": ["foe"], "EnemyWeights": [1])",
            R"("EnemyTemplates": [], "EnemyWeights": [])"),
       prefix + "/Enemy Spawner\", component EnemySpawner: base 1 cannot be won: its enemy spawner has no "
                "enemy template"},
      {"a spawner without spawn points", kRecords, kSlot,
       With(kWorld, R"("SpawnPoints": ["World 1/Base 1/Spawn Point"])", R"("SpawnPoints": [])"),
       prefix + "/Enemy Spawner\", component EnemySpawner: base 1 cannot be won: its enemy spawner has no "
                "spawn point"},
      {"prices beyond what the waves yield", With(kRecords, R"("UnlockCost": 1000)", R"("UnlockCost": 1801)"),
       kSlot, kWorld,
       prefix + "\", component UnlockArea: base 1 cannot be won: its areas cost 1801 money in all, but its "
                "waves yield "
                "about 1800 in 15 game minutes (120 enemies × 3 banknotes × 5)"},
      {"prices that add up beyond the yield",
       With(With(kRecords, R"("UnlockCost": 1000)", R"("UnlockCost": 900)"), R"("UnlockCost": 100})",
            R"("UnlockCost": 950})"),
       kSlot, With(kWorld, R"("Data": "later_record", "PayType": "Rewarded")", R"("Data": "later_record")"),
       prefix + "\", component UnlockArea: base 1 cannot be won: its areas cost 1850 money in all"},
      {"an area that unlocks nothing", kRecords,
       With(kSlot, R"({"name": "Thing", "components": [{"component": "BoxCollider"}]})",
            R"({"name": "Thing"})"),
       kWorld,
       prefix +
           "/Turret Slot\", component UnlockArea: base 1 cannot be won: the area (record \"slot_record\") "
           "unlocks nothing: what it shows holds no component"},
      {"two areas on one record", kRecords, kSlot,
       With(kWorld, R"("Data": "gem_record")", R"("Data": "slot_record")"),
       prefix +
           "/Gem Slot\", component UnlockArea: base 1 cannot be won: the area shares its unlock record "
           "\"slot_record\" (save key Slot) with \"World 1/Base 1/Turret Slot\": buying one would buy both"},
      {"a gem price in front of further areas", kRecords, kSlot,
       With(kWorld, R"({"entity": "", "component": "UnlockArea", "Data": "gem_record"}]})",
            R"({"entity": "", "component": "UnlockArea", "Data": "gem_record",
                "UnlockedStateObjects": ["World 1/Base 1/Gem Slot/Unlocked", "World 1/Base 1/Gem Slot/Behind"]}],
               "children": [{"template": "slot", "name": "Behind", "overrides": [
                 {"entity": "", "component": "UnlockArea", "Data": "later_record"}]}]})"),
       prefix + "/Gem Slot\", component UnlockArea: base 1 cannot be won: a dead end: the area costs 20 "
                "gems, which "
                "the base does not yield, and \"World 1/Base 1/Gem Slot/Behind\" waits behind it"},
  };
  for (const Case& c : cases) {
    const std::string report = Check(c.records, c.slot, c.world);
    // Looks for the message anywhere in the report, so a case may break a second rule as well. The
    // area "Behind", for one, uses later_record, which the Video Slot already holds.
    EXPECT_NE(report.find(c.expected), std::string::npos)
        << c.why << "\nexpected: " << c.expected << "\nreport:\n"
        << report;
  }
}

TEST(Winnability, TheGamesOwnWorldsCanBeWon) {
  core::AssetRegistry assets;
  ContentErrors errors;
  auto content = GameContent::Load(Game::DefaultDataDirectory(), GameKinds(), assets, errors);
  // Fatal on purpose: the next line dereferences the content, which is only relied on after a load
  // without errors.
  ASSERT_TRUE(errors.Empty()) << errors.Report();
  CheckWinnability(*content, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
}

}  // namespace
}  // namespace garrison::session::testing
