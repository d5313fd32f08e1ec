// Action lists in data: operations with and without an argument, bound at build time to the
// component of the instance they name, and refused at load when the argument does not fit.
#include "content/content_fixture.h"
#include "core/core_kinds.h"
#include "game_content.h"

namespace garrison::content::testing {
namespace {

// Gives data one operation of each form to drive: one taking an integer, one taking text and one
// taking nothing. Each leaves its mark in Level or Label, so a test that invokes OnFire can tell
// from those two fields which calls ran and in what order.
class Switchboard : public Component {
 public:
  int Level = 0;
  std::string Label;
  ActionList OnFire;

  // The strings here are the names the JSON uses, and the expected messages quote some of them
  // ("SetLevel", "OnFire[0]"), so renaming one means changing the scene text and the cases with
  // it.
  void Describe(FieldVisitor& v) override {
    v.Field("Level", Level);
    v.Field("Label", Label);
    v.Field("OnFire", OnFire);
    // No argument type is spelled out; it comes from the member function's signature. The int
    // parameter is why the loader asks for "an integer", and Bump's empty parameter list is why it
    // refuses an argument.
    v.Operation("SetLevel", &Switchboard::SetLevel);
    v.Operation("SetLabel", &Switchboard::SetLabel);
    v.Operation("Bump", &Switchboard::Bump);
  }
  void SetLevel(int level) { Level = level; }
  void SetLabel(const std::string& label) { Label = label; }
  void Bump() { ++Level; }
};

core::KindRegistry SwitchboardKinds() {
  core::KindRegistry kinds;
  core::RegisterCoreKinds(kinds);
  kinds.AddComponent<Switchboard>("Switchboard");
  return kinds;
}

// `actions` is pasted in as raw JSON, so the caller supplies the whole array with its brackets.
// Lamp starts inactive so that an Activate action has something visible to change.
std::string SwitchboardScene(const std::string& actions) {
  // Paths in a scene start at its top level: "Board", "Board/Lamp".
  return R"({"kind": "scene", "index": 0, "name": "Board", "entities": [
    {"name": "Board", "components": [{"component": "Switchboard", "OnFire": )" +
         actions + R"(}],
     "children": [{"name": "Lamp", "active": false}]}]})";
}

TEST(ActionBinding, OperationsWithArgumentsAreBoundToTypedCalls) {
  ScratchFolder folder;
  // SetLevel before Bump gives 3 + 1 = 4; the reverse order would end at 3. The last action names
  // no component, so its operation belongs to the entity itself.
  folder.Write("board.json", SwitchboardScene(R"([
      {"entity": "Board", "component": "Switchboard", "operation": "SetLevel", "argument": 3},
      {"entity": "Board", "component": "Switchboard", "operation": "Bump"},
      {"entity": "Board", "component": "Switchboard", "operation": "SetLabel", "argument": "armed"},
      {"entity": "Board/Lamp", "operation": "Activate"}])"));
  const core::KindRegistry kinds = SwitchboardKinds();
  Engine engine;
  core::AssetRegistry assets;
  ContentErrors errors;
  auto content = GameContent::Load(folder.Path(), kinds, assets, errors);
  ASSERT_TRUE(errors.Empty()) << errors.Report();
  // Must come before LoadScene, which asks the engine for the scene whose "index" is 0 in
  // SwitchboardScene.
  content->RegisterWith(engine);
  engine.LoadScene(0);
  Entity* board = engine.FindEntity("Board");
  ASSERT_NE(board, nullptr);
  auto* switchboard = board->GetComponent<Switchboard>();
  EXPECT_EQ(switchboard->OnFire.Size(), 4u);
  switchboard->OnFire.Invoke();
  EXPECT_EQ(switchboard->Level, 4) << "set to 3, then bumped, in the authored order";
  EXPECT_EQ(switchboard->Label, "armed");
  EXPECT_TRUE(board->FindChild("Lamp")->ActiveSelf());
}

TEST(ActionBinding, AnArgumentThatDoesNotFitItsOperationIsAContentError) {
  // Each pair is one action and a fragment of the message it must cause: wrong argument type,
  // missing argument, unwanted argument, unknown entity operation, unknown member.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"entity": "Board", "component": "Switchboard", "operation": "SetLevel", "argument": "three"})",
       "the operation \"SetLevel\" takes an \"argument\": an integer"},
      {R"({"entity": "Board", "component": "Switchboard", "operation": "SetLevel"})",
       "the operation \"SetLevel\" takes an \"argument\": an integer"},
      {R"({"entity": "Board", "component": "Switchboard", "operation": "Bump", "argument": 1})",
       "the operation \"Bump\" takes no argument"},
      {R"({"entity": "Board", "operation": "Explode"})", "an entity has no operation \"Explode\""},
      {R"({"entity": "Board", "component": "Switchboard", "operation": "Bump", "when": 1})",
       "unknown member \"when\" of an action"},
  };
  const core::KindRegistry kinds = SwitchboardKinds();
  for (const auto& [action, expected] : cases) {
    // The folder's path comes from the test's name, so each round reuses the same directory;
    // constructing it inside the loop empties it between cases.
    ScratchFolder folder;
    // The single action is wrapped in brackets to make a list of one, hence the index 0 in the
    // "OnFire[0]" expected below.
    folder.Write("board.json", SwitchboardScene("[" + action + "]"));
    core::AssetRegistry assets;
    ContentErrors errors;
    GameContent::Load(folder.Path(), kinds, assets, errors);
    EXPECT_NE(errors.Report().find(expected), std::string::npos) << action << "\n" << errors.Report();
    EXPECT_NE(errors.Report().find("field \"OnFire[0]\""), std::string::npos) << errors.Report();
  }
}

}  // namespace
}  // namespace garrison::content::testing
