// The newest transform version tells a cache of many transforms whether any of them moved.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace garrison {
namespace {

TEST(TransformVersion, TheLatestMovesWithAnyTransformChangeAndOnlyThen) {
  Engine engine;
  Entity& parent = engine.CreateEntity("parent");
  Entity& child = engine.CreateEntity("child", &parent);
  std::uint64_t latest = Entity::LatestTransformVersion();
  EXPECT_GE(latest, child.TransformVersion());
  (void)child.Position();  // reading changes nothing
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Entity::LatestTransformVersion(), latest);

  parent.SetLocalPosition({1.0f, 0.0f, 0.0f});
  EXPECT_GT(Entity::LatestTransformVersion(), latest);
  EXPECT_EQ(child.TransformVersion(), Entity::LatestTransformVersion());  // reaches the child
  latest = Entity::LatestTransformVersion();
  child.SetParent(nullptr);
  EXPECT_GT(Entity::LatestTransformVersion(), latest);
}

}  // namespace
}  // namespace garrison
