// The inspector lists every field a kind describes with the value it holds now, references by
// what they name, and a list's elements one level deeper.
#include "viewer/field_rows.h"

#include <gtest/gtest.h>

#include "core/ref_value.h"
#include "core/value_setter.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace garrison::viewer {
namespace {

// Puts one field of each sort on a test component and compares the rows the inspector makes of it
// with a written-out table. Sampler names its fields to a visitor in Describe, and DescribeAsRows
// turns that walk into rows of name, value and depth. A second test checks the names given to
// component kinds.
enum class Mood : int { Calm = 0, Angry = 3 };
// Angry has the value 3 but sits at index 1, so finding its name takes a search by value, not an
// index into the table.
constexpr EnumEntry MOOD_ENTRIES[] = {{"Calm", 0}, {"Angry", 3}};
// The argument is unnamed because only its type matters: it picks this table for Mood.
std::span<const EnumEntry> EnumEntries(Mood) {
  return MOOD_ENTRIES;
}

class Sampler : public Component {
 public:
  bool Flag = true;
  int Count = 7;
  float Speed = 2.5f;
  std::string Label = "gate";
  glm::vec3 Offset{1, 2, 3};
  Mood Temper = Mood::Angry;
  core::IntRef* Level = nullptr;
  Handle<Entity> Target;
  Handle<BoxCollider> Blocker;
  std::vector<int> Prices{10, 20};
  ActionList OnDone;

  // The order of these calls is the order of the rows, so the expected table must follow it.
  void Describe(FieldVisitor& v) override {
    v.Field("Flag", Flag);
    v.Field("Count", Count);
    v.Field("Speed", Speed);
    v.Field("Label", Label);
    v.Field("Offset", Offset);
    v.Field("Temper", Temper);
    v.Field("Level", Level);
    v.Field("Target", Target);
    v.Field("Blocker", Blocker);
    v.Field("Prices", Prices);
    v.Field("OnDone", OnDone);
  }
};

TEST(FieldRowsTest, EveryDescribedFieldIsListedWithItsCurrentValue) {
  Engine engine;
  Entity& world = engine.CreateEntity("World");
  Entity& gate = engine.CreateEntity("Gate", &world);
  BoxCollider& box = gate.AddComponent<BoxCollider>();
  Sampler& sampler = engine.CreateEntity("Sampler").AddComponent<Sampler>();
  // Target and Blocker point at the same gate in two ways: an entity shows as its path, a
  // component as its type followed by "on" and that path.
  sampler.Target = &gate;
  sampler.Blocker = &box;
  sampler.OnDone.Add([] {});
  sampler.Count = 9;  // live: the rows show what the field holds now

  const std::vector<FieldRow> rows = DescribeAsRows(sampler);
  // Prices takes three rows, a count at depth 0 and its two elements at depth 1. Level is left
  // null and reads "none".
  const std::vector<FieldRow> expected = {
      {"Flag", "true", 0},
      {"Count", "9", 0},
      {"Speed", "2.5", 0},
      {"Label", "\"gate\"", 0},
      {"Offset", "(1, 2, 3)", 0},
      {"Temper", "Angry", 0},
      {"Level", "none", 0},
      {"Target", "World/Gate", 0},
      {"Blocker", "BoxCollider on World/Gate", 0},
      {"Prices", "2 items", 0},
      {"[0]", "10", 1},
      {"[1]", "20", 1},
      {"OnDone", "1 action", 0},
  };
  // Fatal, since the loop indexes both lists by the same position.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_EQ(rows[i].value, expected[i].value) << i;
    EXPECT_EQ(rows[i].depth, expected[i].depth) << i;
  }
}

TEST(FieldRowsTest, KindsAreNamedAsTheContentNamesThem) {
  Engine engine;
  Entity& entity = engine.CreateEntity("E");
  EXPECT_EQ(KindName(entity.AddComponent<core::ValueSetter>()), "ValueSetter");  // registered by core
  EXPECT_EQ(KindName(entity.AddComponent<BoxCollider>()), "BoxCollider");        // a host kind: its type
  EXPECT_EQ(KindName(entity.AddComponent<Sampler>()), "Sampler");
}

}  // namespace
}  // namespace garrison::viewer
