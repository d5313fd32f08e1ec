#pragma once
// Materials and renderers. Headless they hold what the viewer draws: which materials sit in a
// renderer's slots and their colours, whether the renderer is shown, a line's points, a trail's
// recent positions.
//
// Materials are shared: a renderer's slot points at a material that other renderers may use too,
// so changing its colour changes all of them. `Renderer::GetMaterial(slot)` gives the renderer its
// own copy first (the usual way to tint one object without tinting the others).

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace garrison {

struct Material {
  std::string id;  // the content's name for it; copies keep the id of their source
  Color color = Color::White();
  glm::vec2 main_texture_offset{0.0f};
  glm::vec2 main_texture_scale{1.0f};
};
using MaterialRef = std::shared_ptr<Material>;

// The content's materials by id, so templates and code can swap "DeadMaterial" for "AliveMaterial".
class MaterialLibrary final : public EngineService {
 public:
  explicit MaterialLibrary(Engine&) {}
  // Registers (or replaces) a material under its id and returns it.
  MaterialRef Register(Material material);
  // The material registered under `id`, or none.
  MaterialRef Find(const std::string& id) const;

 private:
  std::map<std::string, MaterialRef, std::less<>> materials_;
};

// The base of everything drawn in the world. Shown while the component is enabled and its entity
// is active (SetEnabled hides and shows it).
class Renderer : public Component {
 public:
  // Material slots, shared with other renderers.
  std::vector<MaterialRef> shared_materials;

  std::size_t MaterialCount() const { return shared_materials.size(); }
  // The slot's shared material, or none.
  MaterialRef SharedMaterial(std::size_t slot = 0) const;
  // Puts `material` in the slot (grows the slots when the index is past the end).
  void SetSharedMaterial(MaterialRef material, std::size_t slot = 0);
  // Puts `material` in every slot (one slot when there are none).
  void SetAllMaterials(const MaterialRef& material);
  // This renderer's own copy of the slot's material (made on first use, then kept); none when the
  // slot is empty.
  MaterialRef GetMaterial(std::size_t slot = 0);
  bool IsVisible() const { return IsActiveAndEnabled(); }

 private:
  std::vector<std::weak_ptr<Material>> own_copies_;  // per slot: the copy GetMaterial made
};

class MeshRenderer : public Renderer {
 public:
  std::string mesh;  // mesh id in the content
};

class SkinnedMeshRenderer : public Renderer {
 public:
  std::string mesh;
  Handle<Entity> root_bone;
};

// A polyline through its points.
class LineRenderer : public Renderer {
 public:
  bool use_world_space = true;  // otherwise the points are in this entity's local space
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::White();
  Color end_color = Color::White();

  std::size_t PositionCount() const { return positions_.size(); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(std::size_t count);
  // Out-of-range indices are ignored / read as the origin.
  void SetPosition(std::size_t index, glm::vec3 position);
  glm::vec3 GetPosition(std::size_t index) const;
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  const std::vector<glm::vec3>& Positions() const { return positions_; }

  // Content sets the look ("UseWorldSpace", "StartWidth", "EndWidth", "StartColor", "EndColor").
  void Describe(FieldVisitor& v) override;

 private:
  std::vector<glm::vec3> positions_;
};

// A trail behind a moving entity: the positions it passed through in the last `time` seconds of
// game time, recorded after the frame's ticks while it is shown and emitting.
class TrailRenderer : public Renderer {
 public:
  float time = 0.3f;                 // seconds a point stays
  float min_vertex_distance = 0.1f;  // a new point once the entity moved this far
  bool emitting = true;
  float start_width = 0.1f;
  float end_width = 0.0f;

  void Describe(FieldVisitor& v) override;

  struct Point {
    glm::vec3 position;
    double time;  // game time it was recorded
  };
  const std::vector<Point>& Points() const { return points_; }
  std::size_t PositionCount() const { return points_.size(); }
  // Removes every point: a pooled projectile does this so its trail does not streak from its last
  // place to its new one.
  void Clear() { points_.clear(); }

  void OnLateTick() override;

 private:
  std::vector<Point> points_;
};

}  // namespace garrison
