#pragma once
// Scene entities: a name, an active flag, a place in the hierarchy, a transform, a layer and the
// components that give it behaviour. Entities are created and owned by the Engine.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace garrison {

class Engine;
class Scene;

class Entity final : public Object {
 public:
  // Configuration -----------------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer & 31; }
  // Tag used by content to find entities (e.g. "Player"); empty by default.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Activation --------------------------------------------------------------------------------
  bool ActiveSelf() const { return active_self_; }
  // It and all of its parents are active.
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  // Runs OnCreated/OnEnabled or OnDisabled on this entity's subtree at once.
  void SetActive(bool active);

  // Hierarchy ---------------------------------------------------------------------------------
  Entity* Parent() const { return parent_; }
  const std::vector<Entity*>& Children() const { return children_; }
  Entity* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  std::size_t ChildCount() const { return children_.size(); }
  // Re-parents; with keep_world the world position, rotation and scale are kept.
  void SetParent(Entity* parent, bool keep_world = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // First descendant (depth first) or direct child with this name.
  Entity* FindChild(const std::string& name) const;
  bool IsChildOf(const Entity& ancestor) const;
  Entity& Root();
  // The scene of this entity's root.
  Scene* GetScene() const;

  // Transform ---------------------------------------------------------------------------------
  glm::vec3 LocalPosition() const { return local_position_; }
  glm::quat LocalRotation() const { return local_rotation_; }
  glm::vec3 LocalScale() const { return local_scale_; }
  // The local setters are inline: tweens and bodies set them on many entities every frame.
  void SetLocalPosition(glm::vec3 position) {
    local_position_ = position;
    MarkTransformChanged();
  }
  void SetLocalRotation(glm::quat rotation) {
    local_rotation_ = glm::normalize(rotation);
    MarkTransformChanged();
  }
  void SetLocalScale(glm::vec3 scale) {
    local_scale_ = scale;
    MarkTransformChanged();
  }
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalEulerAngles() const;

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 WorldScale() const;
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  void SetForward(glm::vec3 direction);
  void LookAt(glm::vec3 point, glm::vec3 up = {0, 1, 0});
  void Translate(glm::vec3 delta) { SetPosition(Position() + delta); }

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }
  // Increases on every change of this transform or a parent's; lets caches notice moves.
  std::uint64_t TransformVersion() const;
  // The newest transform version of any entity: while it stays the same, no transform anywhere
  // changed, so a cache of many transforms can skip checking them one by one.
  static std::uint64_t LatestTransformVersion();
  // Increases whenever any entity changes parent: while it stays the same, whatever a cache found
  // by walking up parent chains (the body a collider belongs to) still holds.
  static std::uint64_t HierarchyVersion();

  // Components --------------------------------------------------------------------------------
  // Adds a component. `configure` sets its authored fields before OnCreated can run. A component
  // that destroys itself in OnCreated between frames is gone by the time this returns.
  template <class T, class Configure>
  T& AddComponent(Configure&& configure);
  template <class T>
  T& AddComponent() {
    return AddComponent<T>([](T&) {});
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This entity first, then descendants depth first; inactive entities only when asked.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // Calls `visit(T&)` in the order of GetComponentsInChildren without making the list; `visit`
  // must not add, remove or move entities or components.
  template <class T, class Visit>
  void ForEachInChildren(Visit&& visit, bool include_inactive = false) const {
    VisitInChildren<T>(*this, include_inactive, visit);
  }
  // This entity first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }

  Engine& GetEngine() const { return *engine_; }
  Handle<Entity> GetHandle() { return Handle<Entity>(this); }
  bool IsDestroyPending() const { return destroy_pending_; }
  bool SurvivesSceneLoad() const { return survives_load_; }

  ~Entity() override;

 private:
  friend class Engine;
  friend class Component;
  friend class Scene;
  Entity(Engine& engine, std::string name);

  template <class T, class Visit>
  static void VisitInChildren(const Entity& entity, bool include_inactive, Visit& visit);
  void AttachComponent(std::unique_ptr<Component> component, const ComponentTraits& traits);
  void RefreshActiveInHierarchy(bool parent_active);
  void MarkTransformChanged();

  Engine* engine_;
  Scene* scene_ = nullptr;
  std::size_t root_index_ = 0;  // place in scene_'s root list while a root
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // becomes true once the engine places it
  bool destroy_pending_ = false;
  bool survives_load_ = false;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  std::uint64_t local_version_ = 0;
  mutable std::uint64_t world_cache_version_ = 0;
  mutable glm::mat4 world_cache_{1.0f};
};

// ---- templates ------------------------------------------------------------------------------

template <class T, class Configure>
T& Entity::AddComponent(Configure&& configure) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>();
  T& ref = *component;
  configure(ref);
  AttachComponent(std::move(component), ComponentTraits::Of<T>());
  return ref;
}

template <class T>
T* Entity::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroy_pending_) continue;
    if (auto* typed = ComponentAs<T>(*component)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
  std::vector<T*> out;
  for (const auto& component : components_) {
    if (component->destroy_pending_) continue;
    if (auto* typed = ComponentAs<T>(*component)) out.push_back(typed);
  }
  return out;
}

template <class T, class Visit>
void Entity::VisitInChildren(const Entity& entity, bool include_inactive, Visit& visit) {
  if (!include_inactive && !entity.ActiveInHierarchy()) return;
  for (const auto& component : entity.components_) {
    if (component->destroy_pending_) continue;
    if (auto* typed = ComponentAs<T>(*component)) visit(*typed);
  }
  for (const Entity* child : entity.children_) VisitInChildren<T>(*child, include_inactive, visit);
}

template <class T>
T* Entity::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const Entity* child : children_) {
    if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  ForEachInChildren<T>([&out](T& found) { out.push_back(&found); }, include_inactive);
  return out;
}

template <class T>
T* Entity::GetComponentInParent(bool include_inactive) const {
  for (const Entity* entity = this; entity != nullptr; entity = entity->parent_) {
    if (!include_inactive && !entity->ActiveInHierarchy()) continue;
    if (T* found = entity->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace garrison
