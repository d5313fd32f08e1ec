// Whole content sets: the game refuses to start on broken content and says what is wrong.
#include <filesystem>

#include "content_fixture.h"
#include "core/asset_registry.h"
#include "game.h"
#include "game_content.h"

namespace garrison::content::testing {
namespace {

// A small valid set; each case below breaks one thing in it.
const char* kValues = R"({"kind": "int_ref", "assets": [{"id": "level", "value": 1}]})";
const char* kTransforms = R"({"kind": "transform_ref", "assets": [{"id": "player_t"}, {"id": "way"}]})";
const char* kEvents = R"({"kind": "game_event", "assets": [{"id": "unlocked"}]})";
const char* kBoot =
    R"({"kind": "boot", "assets": [{"id": "boot", "loading_min_wait_time": 2, "current_base_level": "level"}]})";
const char* kPlayer = R"({"kind": "player_template", "assets": [
  {"id": "player", "walk_speed": 5, "player_transform": "player_t", "active_base_way_point": "way"}]})";

std::string World(int number, int bases = 5, const std::string& extra = "") {
  std::string list;
  for (int i = 0; i < bases; ++i) {
    list += std::string(i ? "," : "") + R"({"position": [)" + std::to_string(i * 50) +
            R"(, 0, 0], "size": [40, 40], "spawn_point": [0, 0, -12]})";
  }
  return R"({"kind": "world", "assets": [{"id": "world_)" + std::to_string(number) + R"(", "number": )" +
         std::to_string(number) + R"(, "current_base_level": "level", "player_transform": "player_t",
         "active_base_way_point": "way", "new_base_unlocked": "unlocked", "player_template": "player",
         "bases": [)" +
         list + "]" + extra + "}]}";
}

// The world text with `fields` put at the front of its first base.
std::string InFirstBase(std::string world, const std::string& fields) {
  const std::string first_base = R"({"position": [0, 0, 0])";
  world.replace(world.find(first_base), 1, "{" + fields);
  return world;
}

void WriteValidSet(const ScratchFolder& folder) {
  folder.Write("values.json", kValues);
  folder.Write("transforms.json", kTransforms);
  folder.Write("events.json", kEvents);
  folder.Write("boot.json", kBoot);
  folder.Write("player.json", kPlayer);
  folder.Write("worlds/world_1.json", World(1));
}

ContentErrors Load(const ScratchFolder& folder) {
  ContentErrors errors;
  auto game = Game::Create({.seed = 1, .data_directory = folder.Path()}, errors);
  EXPECT_EQ(game == nullptr, !errors.Empty()) << "a game exists exactly when the content is sound";
  return errors;
}

TEST(ContentLoading, ASmallValidSetStartsAGame) {
  ScratchFolder folder;
  WriteValidSet(folder);
  const ContentErrors errors = Load(folder);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
}

TEST(ContentLoading, BrokenSetsAreRefusedWithMessagesNamingTheProblem) {
  struct Case {
    const char* why;
    std::string file;  // written over the valid set ("" removes nothing, "-name" removes name)
    std::string text;
    std::string expected;  // a part of the report
  };
  const std::string w1 = "worlds/world_1.json";
  const std::vector<Case> cases = {
      {"a dangling id between files", "player.json",
       R"({"kind": "player_template", "assets": [{"id": "player", "walk_speed": 5, "player_transform": "player_x",
          "active_base_way_point": "way"}]})",
       "player.json: asset \"player\", field \"player_transform\": no transform_ref asset has the id "
       "\"player_x\""},
      {"an id of the wrong kind", "boot.json",
       R"({"kind": "boot", "assets": [{"id": "boot", "loading_min_wait_time": 2, "current_base_level": "way"}]})",
       "boot.json: asset \"boot\", field \"current_base_level\": no int_ref asset has the id \"way\""},
      {"one id in two files", "more_values.json", R"({"kind": "int_ref", "assets": [{"id": "level"}]})",
       "values.json: asset \"level\", field \"id\": another asset (int_ref or another kind) has the same id"},
      {"an unknown kind of file", "turrets.json", R"({"kind": "turret", "assets": []})",
       "turrets.json, field \"kind\": unknown kind \"turret\""},
      {"malformed JSON", "events.json", R"({"kind": "game_event", "assets": [{"id": "unlocked"})",
       "events.json: parse error at line 1"},
      {"a world without five bases", w1, World(1, 4),
       "world_1.json: asset \"world_1\", field \"bases\": a world has 5 bases, found 4"},
      {"an unknown field in a world", w1, World(1, 5, R"(, "weather": "rain")"),
       "world_1.json: asset \"world_1\", field \"weather\": unknown field"},
      {"an unknown field in one base (a typo of a designer)", w1,
       InFirstBase(World(1), R"("spawn_pont": [0, 0, 1], )"),
       "world_1.json: asset \"world_1\", field \"bases[0].spawn_pont\": unknown field"},
      {"a wrong type", "player.json",
       R"({"kind": "player_template", "assets": [{"id": "player", "walk_speed": "fast", "player_transform": "player_t",
          "active_base_way_point": "way"}]})",
       "player.json: asset \"player\", field \"walk_speed\": expected a number"},
      {"a wrong type inside a base", w1, InFirstBase(World(1), R"("name": 7, )"),
       "world_1.json: asset \"world_1\", field \"bases[0].name\": expected a string"},
      {"a missing required value", "player.json",
       R"({"kind": "player_template", "assets": [{"id": "player", "player_transform": "player_t",
          "active_base_way_point": "way"}]})",
       "player.json: asset \"player\", field \"walk_speed\": missing required value (expected a number)"},
      {"a missing id", "events.json", R"({"kind": "game_event", "assets": [{"id": "unlocked"}, {}]})",
       "events.json, field \"assets[1].id\": missing required value (expected a string)"},
      // The base levels of world n run up to 5 n: a number past the int range must be refused
      // before those levels are worked out, not overflow while they are.
      {"a world number too large for its base levels", w1, World(2147483647),
       "world_1.json: asset \"world_2147483647\", field \"number\": must be at most 429496729"},
      {"worlds with a gap", "worlds/world_3.json", World(3),
       "worlds are numbered from 1 without gaps; expected 2, found 3"},
      {"no boot asset", "-boot.json", "", "no boot asset: the game cannot start"},
      {"no world", "-" + w1, "", "no world asset: the game has nothing to play"},
      {"a negative wait", "boot.json",
       R"({"kind": "boot", "assets": [{"id": "boot", "loading_min_wait_time": -1, "current_base_level": "level"}]})",
       "boot.json: asset \"boot\", field \"loading_min_wait_time\": must be at least 0"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteValidSet(folder);
    if (c.file.starts_with("-")) {
      std::filesystem::remove(folder.Path(c.file.substr(1)));
    } else {
      folder.Write(c.file, c.text);
    }
    const ContentErrors errors = Load(folder);
    EXPECT_NE(errors.Report().find(c.expected), std::string::npos) << c.why << "\n" << errors.Report();
  }
}

TEST(ContentLoading, AMissingFolderIsAProblemNotACrash) {
  ContentErrors errors;
  EXPECT_EQ(Game::Create({.seed = 1, .data_directory = "/nonexistent/garrison"}, errors), nullptr);
  EXPECT_NE(errors.Report().find("the content folder does not exist"), std::string::npos) << errors.Report();
}

}  // namespace
}  // namespace garrison::content::testing
