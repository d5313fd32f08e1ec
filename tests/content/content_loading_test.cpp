// Whole content sets: the game refuses to start on broken content and says what is wrong, and a
// sound set builds the entities it describes.
#include <functional>

#include "content/content_fixture.h"
#include "core/asset_registry.h"
#include "platform/save_store.h"
#include "progression/base_level_check.h"
#include "progression/base_level_provider.h"
#include "progression/previous_base_exit_door_controller.h"
#include "session/game.h"

namespace garrison::content::testing {
namespace {

// A small valid set; each case below breaks one thing in it.
const char* kValues = R"({"kind": "int_ref", "assets": [{"id": "level", "value": 1}]})";
// Nothing in the valid set refers to "way". It exists for the case that points CurrentBaseLevel at
// an asset of the wrong kind.
const char* kTransforms = R"({"kind": "transform_ref", "assets": [{"id": "way"}]})";
// "level" is defined in another file, values.json, so loading this also shows that asset ids
// resolve across files.
const char* kBoot = R"({"kind": "boot", "assets": [{"id": "boot", "current_base_level": "level"}]})";
const char* kStartup = R"({"kind": "scene", "index": 0, "name": "Start-up", "entities": [
  {"name": "Loading Screen", "components": [{"component": "LoadingScreen", "MinWaitTime": 2}]}]})";
// Index 1 is left out and the set is still valid; worlds are looked for from index 3 on.
const char* kTransition =
    R"({"kind": "scene", "index": 2, "name": "Transition", "entities": [{"name": "T"}]})";
// Paths inside a template start at its root: "" is the door itself and "Exit Wall" its child. The
// wall starts inactive, which means an open exit, and CloseExit switches it on.
const char* kDoor = R"({"kind": "template", "id": "door", "root": {"name": "Exit Door",
  "components": [
    {"component": "PreviousBaseExitDoorController", "BaseIndex": 1, "WallObject": "Exit Wall"},
    {"component": "BaseLevelCheck", "CurrentBaseLevel": "level", "RequiredBaseLevelReached": [
      {"entity": "", "component": "PreviousBaseExitDoorController", "operation": "CloseExit"}]}],
  "children": [{"name": "Exit Wall", "active": false}]}})";
// Places the door template twice. The first instance keeps the template's name and BaseIndex 1 and
// gets a position; the second is renamed and overrides BaseIndex to 2. The tests compare the two
// to see what belongs to the template and what to an instance. The guard is overridden as well, so
// that the second base has a boss of its own level with its own save key.
const char* kWorld = R"({"kind": "scene", "index": 3, "name": "World 1", "entities": [
  {"name": "World 1", "children": [
    {"name": "Base 1", "components": [{"component": "BaseLevelProvider", "BaseLevel": 1}],
     "children": [{"template": "door", "position": [20, 0, 0]}, {"template": "guard"}]},
    {"name": "Base 2", "components": [{"component": "BaseLevelProvider", "BaseLevel": 2}],
     "children": [{"template": "door", "name": "Second Door", "overrides": [
       {"entity": "", "component": "PreviousBaseExitDoorController", "BaseIndex": 2}]},
       {"template": "guard", "overrides": [{"entity": "Boss", "component": "BossHealth", "BaseLevel": 2, "SaveKey": "Boss_2"}]}]}]},
  {"name": "Base Controller", "components": [{"component": "BaseEnabler",
    "BaseEntities": ["World 1/Base 1", "World 1/Base 2"], "BaseLevel": "level"}]}]})";

// What makes a base winnable to the content check: a boss of its level and waves that come, both
// switched off here (this set tests loading, not fighting).
const char* kGuard = R"({"kind": "template", "id": "guard", "root": {"name": "Guard", "children": [
  {"name": "Boss", "active": false, "components": [{"component": "BossHealth", "BaseLevel": 1, "SaveKey": "Boss_1"}]},
  {"name": "Spawn Point"},
  {"name": "Spawner", "active": false, "components": [{"component": "EnemySpawner",
    "EnemyTemplates": ["door"], "EnemyWeights": [1], "SpawnPoints": ["Spawn Point"]}]}]}})";

// The paths matter to the broken cases, which overwrite or remove a file by the same name. A file
// renamed here but not there would leave the valid one in place beside the broken one.
void WriteValidSet(const ScratchFolder& folder) {
  folder.Write("templates/guard.json", kGuard);
  folder.Write("values.json", kValues);
  folder.Write("transforms.json", kTransforms);
  folder.Write("boot.json", kBoot);
  folder.Write("scenes/startup.json", kStartup);
  folder.Write("scenes/transition.json", kTransition);
  folder.Write("templates/door.json", kDoor);
  folder.Write("scenes/world_1.json", kWorld);
}

// Checks in both directions that a null game and a non-empty error list go together. The broken
// cases discard the returned game, so this is where their refusal is verified; the loop there
// looks only at the message. The fixed seed keeps runs alike.
std::unique_ptr<session::Game> Load(const ScratchFolder& folder, ContentErrors& errors) {
  auto game = session::Game::Create({.seed = 1, .data_directory = folder.Path()}, errors);
  EXPECT_EQ(game == nullptr, !errors.Empty()) << "a game exists exactly when the content is sound";
  return game;
}

TEST(ContentLoading, ASmallValidSetStartsAGame) {
  ScratchFolder folder;
  WriteValidSet(folder);
  ContentErrors errors;
  auto game = Load(folder, errors);
  EXPECT_TRUE(errors.Empty()) << errors.Report();
  ASSERT_TRUE(game);
  // Three scenes are loaded, but the start-up scene (0) and the transition (2) do not count as
  // worlds, which leaves index 3.
  EXPECT_EQ(game->WorldCount(), 1);
}

TEST(ContentLoading, BrokenSetsAreRefusedWithMessagesNamingFileOwnerEntityComponentAndField) {
  // One broken set: what to change in the valid files and what the report must then say. `why` is
  // shown only when the check fails.
  struct Case {
    const char* why;
    std::string file;  // written over the valid set; "-name" removes the file
    std::string text;
    std::string expected;  // a part of the report
  };
  const std::string startup = "scenes/startup.json";
  const std::string door = "templates/door.json";
  const std::string world = "scenes/world_1.json";
  // Most texts are made with With, which replaces the first match only, so each search string has
  // to be long enough to hit the intended spot. For example, "template": "door" is searched
  // together with "position" to pick the first door, the one that has a position. The unknown
  // template is expected at "World 1/Base 1/", with nothing after the slash, because that instance
  // has no name of its own.
  const std::vector<Case> cases = {
      {"a field renamed in code but not in data", startup, With(kStartup, "MinWaitTime", "MinWaitTim"),
       "startup.json: scene \"Start-up\", entity \"Loading Screen\", component LoadingScreen, field "
       "\"MinWaitTim\": unknown field"},
      {"a value of the wrong type", startup, With(kStartup, "\"MinWaitTime\": 2", "\"MinWaitTime\": \"two\""),
       "field \"MinWaitTime\": expected a number, found a string"},
      {"a value outside its range", startup, With(kStartup, "\"MinWaitTime\": 2", "\"MinWaitTime\": -1"),
       "field \"MinWaitTime\": must be at least 0, found -1"},
      {"an asset id that names nothing", door,
       With(kDoor, "\"CurrentBaseLevel\": \"level\"", "\"CurrentBaseLevel\": \"levle\""),
       "door.json: template \"door\", entity \"Exit Door\", component BaseLevelCheck, field "
       "\"CurrentBaseLevel\": no asset has the id \"levle\""},
      {"an asset of another kind", door,
       With(kDoor, "\"CurrentBaseLevel\": \"level\"", "\"CurrentBaseLevel\": \"way\""),
       "the asset \"way\" is a transform_ref, not a int_ref"},
      {"an entity path that leads nowhere", door,
       With(kDoor, "\"WallObject\": \"Exit Wall\"", "\"WallObject\": \"Exit Wal\""),
       "component PreviousBaseExitDoorController, field \"WallObject\": no entity at the path \"Exit Wal\""},
      {"an action naming an operation the kind lacks", door, With(kDoor, "CloseExit", "CloseExits"),
       "field \"RequiredBaseLevelReached[0]\": PreviousBaseExitDoorController has no operation "
       "\"CloseExits\" "
       "(operations: CloseExit)"},
      {"an action on an entity without that component", door,
       With(kDoor, R"({"entity": "", "component")", R"({"entity": "Exit Wall", "component")"),
       "the entity \"Exit Wall\" has no PreviousBaseExitDoorController"},
      {"an unknown component kind", startup, With(kStartup, "\"LoadingScreen\"", "\"LoadingScren\""),
       "unknown component kind \"LoadingScren\""},
      {"an enum value that is not one of its names", startup,
       With(
           kStartup, R"({"component": "LoadingScreen", "MinWaitTime": 2})",
           R"({"component": "LoadingScreen", "MinWaitTime": 2}, {"component": "ValueSetter", "SetOn": "Creatd"})"),
       "component ValueSetter, field \"SetOn\": \"Creatd\" is not one of: Created, Enabled, FirstTick"},
      {"a component field given a number", door,
       With(kDoor, R"("BaseIndex": 1,)", R"("BaseIndex": 1, "TriggerControl": 3,)"),
       "field \"TriggerControl\": expected an entity path, found an integer"},
      {"an unknown template", world,
       With(kWorld, R"("template": "door", "position")", R"("template": "dor", "position")"),
       "world_1.json: scene \"World 1\", entity \"World 1/Base 1/\", field \"template\": no template has the "
       "id "
       "\"dor\""},
      {"an override of a component the instance lacks", world,
       With(kWorld, R"("component": "PreviousBaseExitDoorController", "BaseIndex": 2)",
            R"("component": "BaseLevelProvider", "BaseLevel": 2)"),
       "the entity \"\" of the instance has no BaseLevelProvider"},
      {"an override with a field the kind lacks", world, With(kWorld, "\"BaseIndex\": 2", "\"BaseIndx\": 2"),
       "entity \"World 1/Base 2/Second Door\", component PreviousBaseExitDoorController, field \"BaseIndx\": "
       "unknown field"},
      {"a template that contains itself", door,
       With(kDoor, R"("children": [{"name": "Exit Wall", "active": false}])",
            R"("children": [{"name": "Exit Wall", "active": false}, {"template": "door"}])"),
       "template \"door\": the template contains itself (door > door)"},
      {"a template root placed by its data", door,
       With(kDoor, R"("name": "Exit Door",)", R"("name": "Exit Door", "position": [1, 2, 3],)"),
       "field \"root.position\": a template's root is placed where the template is instantiated"},
      {"an asset field the kind lacks", "values.json",
       R"({"kind": "int_ref", "assets": [{"id": "level", "valu": 1}]})",
       "values.json: asset \"level\", field \"valu\": unknown field"},
      {"a list element of the wrong type", world,
       With(kWorld, R"(["World 1/Base 1", "World 1/Base 2"])", R"(["World 1/Base 1", 2])"),
       "field \"BaseEntities[1]\": expected an entity path, found an integer"},
      {"no start-up scene", "-" + startup, "", "no start-up scene (index 0): the game cannot start"},
      {"a gap in the worlds", world, With(kWorld, "\"index\": 3", "\"index\": 4"),
       "no world scene (index 3): the game has nothing to play"},
      {"an unknown kind of file", "extra.json", R"({"kind": "int_reff", "assets": []})",
       "extra.json, field \"kind\": unknown kind \"int_reff\" (one of: template, scene, bool_ref"},
  };
  for (const Case& c : cases) {
    // Each case starts again from the full valid set, so the one change is the only thing wrong
    // and an earlier case's damage cannot carry over.
    ScratchFolder folder;
    WriteValidSet(folder);
    if (c.file.starts_with("-")) {
      // Drops the marker to get the real path: "-scenes/startup.json" removes scenes/startup.json.
      std::filesystem::remove(folder.Path(c.file.substr(1)));
    } else {
      // Replaces the whole file when the name is in the valid set. "extra.json" is not, so that
      // case adds a file instead.
      folder.Write(c.file, c.text);
    }
    ContentErrors errors;
    Load(folder, errors);
    // Looks for a fragment, so the report may hold further messages and the list of known kinds
    // can grow without breaking a case.
    EXPECT_NE(errors.Report().find(c.expected), std::string::npos)
        << c.why << "\nexpected: " << c.expected << "\nreport:\n"
        << errors.Report();
  }
}

// Keeps everything a built world depends on together for one test. Members are destroyed in
// reverse order, so the game goes first, while its folder and error list still exist; keep `game`
// last.
struct BuiltWorld {
  ScratchFolder folder;
  ContentErrors errors;
  std::unique_ptr<session::Game> game;
  // Walks a slash-separated path one name at a time: the first name is searched in the engine,
  // each later one among the children of the entity just found. For "World 1/Base 2" the steps are
  // characters 0 to 6, then 8 to 13, after which start is 15, past the size of 14, and the loop
  // ends. Returns null at the first name that is not found.
  Entity* Find(const std::string& path) {
    Entity* entity = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
      // On the last name find returns npos, and min turns that into the end of the string, so the
      // final step needs no special case.
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string step = path.substr(start, slash - start);
      entity = entity ? entity->FindChild(step) : game->GetEngine().FindEntity(step);
      if (entity == nullptr) return nullptr;
      start = slash + 1;
    }
    return entity;
  }
};

// Builds the valid set's world; `before` runs on the engine before the scene is built.
void BuildWorld(BuiltWorld& world, const std::function<void(Engine&)>& before = {}) {
  WriteValidSet(world.folder);
  world.game = Load(world.folder, world.errors);
  // ASSERT_TRUE works only in a function returning void, which is why the result is handed back
  // through `world`.
  ASSERT_TRUE(world.game) << world.errors.Report();
  // The default is an empty std::function, and calling one throws, hence the test.
  if (before) before(world.game->GetEngine());
  // 3 is the "index" in kWorld. Creating the game does not build this scene, which is what leaves
  // room for `before` to prepare saved values.
  world.game->GetEngine().LoadScene(3);
}

TEST(ContentBuilding, OverridesApplyAfterTheTemplatesValuesAndBeforeAnyHookRuns) {
  BuiltWorld world;
  // The second door reads its saved key when it is enabled: it can only find it closed if its
  // overridden index was in place by then.
  BuildWorld(world, [](Engine& engine) { engine.Get<SaveStore>().SetBool("PreviouslyBaseExitDoor2", true); });
  // Both controllers come from the same template, so any difference between them below is the work
  // of the override or of the saved key.
  auto* first =
      world.Find("World 1/Base 1/Exit Door")->GetComponent<progression::PreviousBaseExitDoorController>();
  auto* second =
      world.Find("World 1/Base 2/Second Door")->GetComponent<progression::PreviousBaseExitDoorController>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->BaseIndex, 1) << "the template's value";
  EXPECT_EQ(second->BaseIndex, 2) << "the instance's override";
  // Only the key ending in 2 was saved, so the first door, with index 1, finds nothing and its
  // wall stays off.
  EXPECT_FALSE(world.Find("World 1/Base 1/Exit Door/Exit Wall")->ActiveSelf());
  EXPECT_TRUE(world.Find("World 1/Base 2/Second Door/Exit Wall")->ActiveSelf()) << "closed when enabled";
  // The position is written on the instance in kWorld, not in the template, and is relative to the
  // parent, Base 1.
  EXPECT_EQ(world.Find("World 1/Base 1/Exit Door")->LocalPosition(), glm::vec3(20, 0, 0));
}

// Both doors are built from the same text with the same path "Exit Wall". If it were resolved once
// for the template, or by name across the scene, the two would share a wall and one of the parent
// checks would fail.
TEST(ContentBuilding, PathsInsideAnInstanceLeadToThatInstancesOwnEntities) {
  BuiltWorld world;
  BuildWorld(world);
  for (const std::string door : {"World 1/Base 1/Exit Door", "World 1/Base 2/Second Door"}) {
    Entity* entity = world.Find(door);
    ASSERT_NE(entity, nullptr) << door;
    auto* controller = entity->GetComponent<progression::PreviousBaseExitDoorController>();
    // Has to hold before the next line follows the handle to the wall.
    ASSERT_TRUE(controller->WallObject) << door;
    EXPECT_EQ(controller->WallObject->Parent(), entity) << door;
  }
}

TEST(ContentBuilding, AnActionListCallsTheOperationOfItsOwnInstance) {
  BuiltWorld world;
  BuildWorld(world);
  // The same asset that CurrentBaseLevel names in the door template, so setting it here changes
  // what the check reads.
  auto* level = world.game->GetEngine().Get<core::AssetRegistry>().Find<core::IntRef>("level");
  level->SetValue(2);
  auto* check = world.Find("World 1/Base 1/Exit Door")->GetComponent<progression::BaseLevelCheck>();
  ASSERT_NE(check, nullptr);
  check->CheckIfReached();  // base 1 < level 2: not reached
  EXPECT_FALSE(world.Find("World 1/Base 1/Exit Door/Exit Wall")->ActiveSelf());
  // Now the level equals that of Base 1, the door's own base, so the check runs its
  // RequiredBaseLevelReached list and CloseExit switches the wall on.
  level->SetValue(1);
  check->CheckIfReached();
  EXPECT_TRUE(world.Find("World 1/Base 1/Exit Door/Exit Wall")->ActiveSelf());
  // The second door has the same action with the same empty path. Its wall staying off shows that
  // "" was bound to the instance holding the list.
  EXPECT_FALSE(world.Find("World 1/Base 2/Second Door/Exit Wall")->ActiveSelf())
      << "the other door stays open";
}

}  // namespace
}  // namespace garrison::content::testing
