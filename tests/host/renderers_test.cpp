/*
 * Checks the state that renderers keep for drawing: material slots, line points and trail points.
 * Materials are shared through MaterialLibrary until a renderer is asked for its own copy. Lines
 * change only through their setters, whereas a trail samples its entity's position as the engine
 * steps, so that test must move the entity before each step.
 */
#include "platform/renderers.h"

#include <gtest/gtest.h>

#include "frame_times.h"
#include "platform/engine.h"

namespace garrison {
namespace {

TEST(Renderer, SharedMaterialsSwapsAndOwnCopies) {
  Engine engine;
  auto& library = engine.Get<MaterialLibrary>();
  MaterialRef alive = library.Register({.id = "AliveMaterial", .color = Color::White()});
  MaterialRef dead = library.Register({.id = "DeadMaterial", .color = Color{0.3f, 0.3f, 0.3f, 1}});
  // Lookup returns the registered object itself, and null for an unknown id.
  EXPECT_EQ(library.Find("DeadMaterial"), dead);
  EXPECT_EQ(library.Find("Nope"), nullptr);

  auto& first = engine.CreateEntity("Enemy A").AddComponent<SkinnedMeshRenderer>();
  auto& second = engine.CreateEntity("Enemy B").AddComponent<SkinnedMeshRenderer>();
  first.SetSharedMaterial(alive);
  second.SetSharedMaterial(alive);

  // Tinting one enemy's own copy leaves the shared material and the other enemy alone.
  MaterialRef own = first.GetMaterial();
  own->color = Color::Red();
  EXPECT_EQ(first.GetMaterial(), own) << "the copy is made once";
  EXPECT_EQ(own->id, "AliveMaterial");
  EXPECT_EQ(alive->color, Color::White());
  EXPECT_EQ(second.SharedMaterial(), alive);

  // Death swaps the material; the swap replaces the copy.
  first.SetAllMaterials(library.Find("DeadMaterial"));
  EXPECT_EQ(first.SharedMaterial(), dead);
  EXPECT_NE(first.GetMaterial(), dead) << "asking for its own material copies the new one";
  // Only slot 0 was ever filled, so asking for slot 3 gives null and makes no copy.
  EXPECT_EQ(first.GetMaterial(3), nullptr);

  auto& mesh = engine.CreateEntity("Prop").AddComponent<MeshRenderer>();
  // Setting slot 2 on an empty renderer grows it to three slots, and slot 0 stays null.
  mesh.SetSharedMaterial(dead, 2);
  EXPECT_EQ(mesh.MaterialCount(), 3u);
  EXPECT_EQ(mesh.SharedMaterial(0), nullptr);
  EXPECT_TRUE(mesh.IsVisible());
  mesh.SetEnabled(false);
  EXPECT_FALSE(mesh.IsVisible());
}

TEST(LineRenderer, HoldsItsPoints) {
  Engine engine;
  auto& line = engine.CreateEntity("Laser").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 1, 0});
  line.SetPosition(1, {0, 1, 15});
  line.SetPosition(5, {9, 9, 9});  // ignored
  EXPECT_EQ(line.PositionCount(), 2u);
  EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 1, 15));
  // Reading outside the points gives zero, just as writing outside them changes nothing.
  EXPECT_EQ(line.GetPosition(7), glm::vec3(0));
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(0, 1, 15)) << "grows with copies of the last point";
}

TEST(TrailRenderer, RecordsRecentPositionsAndClears) {
  Engine engine;
  Entity& bullet = engine.CreateEntity("Bullet");
  auto& trail = bullet.AddComponent<TrailRenderer>([](TrailRenderer& t) {
    t.time = 0.3f;
    t.min_vertex_distance = 0.5f;
  });
  // Each move of 1 exceeds the 0.5 minimum, so each step adds a point. With eighth-second frames
  // their ages end at 0.375, 0.25, 0.125 and 0, and only the first is past 0.3.
  for (int i = 0; i < 4; ++i) {
    bullet.SetPosition({0, 0, static_cast<float>(i)});
    engine.Step(kEighthSecondFrame);
  }
  // Points older than 0.3 s are gone: three frames' worth remain.
  ASSERT_EQ(trail.PositionCount(), 3u);
  EXPECT_EQ(trail.Points().back().position, glm::vec3(0, 0, 3));
  bullet.SetPosition({0, 0, 3.1f});
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(trail.Points().back().position, glm::vec3(0, 0, 3)) << "moved less than the vertex distance";
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0u);
  trail.emitting = false;
  // The jump is far beyond the minimum distance, so only the emitting flag can hold the point
  // back.
  bullet.SetPosition({0, 0, 10});
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(trail.PositionCount(), 0u) << "not emitting: no new points";
}

}  // namespace
}  // namespace garrison
