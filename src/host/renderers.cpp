/*
 * Holds the material slots that renderers share, a library of materials by id, and the point lists
 * behind lines and trails. Slots refer to shared materials until GetMaterial swaps in a private
 * copy for one renderer. A line's points are set by its caller, while a trail gathers its own from
 * the entity's position on each late tick.
 */
#include "platform/renderers.h"

#include "platform/describe.h"
#include "platform/entity.h"

namespace garrison {

void TrailRenderer::Describe(FieldVisitor& v) {
  v.Field("Time", time, Range::AtLeast(0));
  v.Field("MinVertexDistance", min_vertex_distance, Range::AtLeast(0));
  v.Field("Emitting", emitting);
}

void LineRenderer::Describe(FieldVisitor& v) {
  v.Field("UseWorldSpace", use_world_space);
  v.Field("StartWidth", start_width, Range::AtLeast(0));
  v.Field("EndWidth", end_width, Range::AtLeast(0));
  v.Field("StartColor", start_color);
  v.Field("EndColor", end_color);
}

MaterialRef MaterialLibrary::Register(Material material) {
  auto shared = std::make_shared<Material>(std::move(material));
  // Registering an id again replaces the library's entry; holders of the earlier reference keep
  // the old material.
  materials_[shared->id] = shared;
  return shared;
}

MaterialRef MaterialLibrary::Find(const std::string& id) const {
  auto found = materials_.find(id);
  return found == materials_.end() ? nullptr : found->second;
}

MaterialRef Renderer::SharedMaterial(std::size_t slot) const {
  return slot < shared_materials.size() ? shared_materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(MaterialRef material, std::size_t slot) {
  if (slot >= shared_materials.size()) shared_materials.resize(slot + 1);
  shared_materials[slot] = std::move(material);
}

void Renderer::SetAllMaterials(const MaterialRef& material) {
  if (shared_materials.empty()) shared_materials.resize(1);
  for (MaterialRef& slot : shared_materials) slot = material;
}

// Copies the slot's material on first use, so edits through the result do not reach other
// renderers. Later calls return that same copy until another material is put in the slot, which no
// longer matches `own_copies_` and is copied in turn.
MaterialRef Renderer::GetMaterial(std::size_t slot) {
  if (slot >= shared_materials.size() || !shared_materials[slot]) return nullptr;
  if (own_copies_.size() < shared_materials.size()) own_copies_.resize(shared_materials.size());
  if (own_copies_[slot].lock() == shared_materials[slot]) return shared_materials[slot];
  auto copy = std::make_shared<Material>(*shared_materials[slot]);
  shared_materials[slot] = copy;
  own_copies_[slot] = copy;
  return copy;
}

void LineRenderer::SetPositionCount(std::size_t count) {
  // Added points repeat the last one: growing [a, b] to four gives [a, b, b, b].
  const glm::vec3 fill = positions_.empty() ? glm::vec3(0.0f) : positions_.back();
  positions_.resize(count, fill);
}

void LineRenderer::SetPosition(std::size_t index, glm::vec3 position) {
  if (index < positions_.size()) positions_[index] = position;
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const {
  return index < positions_.size() ? positions_[index] : glm::vec3(0.0f);
}

void TrailRenderer::OnLateTick() {
  const double now = GetEngine().GameTime();
  // Expiry comes before the emitting check, so a trail that stopped emitting still fades away.
  std::erase_if(points_, [&](const Point& point) { return now - point.time > static_cast<double>(time); });
  if (!emitting) return;
  const glm::vec3 position = GetEntity().Position();
  // Compares squared lengths to avoid a square root. With a minimum of 0.5 the limit is 0.25, so a
  // move of 0.4 (0.16) adds nothing.
  if (points_.empty() || glm::dot(points_.back().position - position, points_.back().position - position) >=
                             min_vertex_distance * min_vertex_distance) {
    points_.push_back({position, now});
  }
}

}  // namespace garrison
