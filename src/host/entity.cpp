/*
 * Keeps a tree of entities with their active state, transforms and components. Structure changes
 * go through SetParent and SetSiblingIndex, which also tell the engine's find cache. Transform
 * setters store values relative to the parent, while world values are worked out on demand by
 * walking up the parents. A global counter stamps transform changes, so LocalToWorld can tell
 * whether its cached matrix still holds. Activation and deactivation are handed to the engine when
 * the effective state differs from the stored one.
 */
#include "platform/entity.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"
#include "platform/math.h"

namespace garrison {
namespace {

// Every change of any transform takes the next number, so the largest number along a parent
// chain tells whether anything in the chain moved since a cache was filled.
std::uint64_t next_transform_version = 0;
// SetParent advances this before it moves anything; SetSiblingIndex leaves it alone.
std::uint64_t hierarchy_version = 0;

}  // namespace

Entity::Entity(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), local_version_(++next_transform_version) {}

Entity::~Entity() {
  // Components go first: they may still look at the entity while they are freed.
  components_.clear();
}

// Walks to the root because SetParent clears scene_ on a root that gains a parent.
Scene* Entity::GetScene() const {
  const Entity* entity = this;
  while (entity->parent_) entity = entity->parent_;
  return entity->scene_;
}

void Entity::SetActive(bool active) {
  if (active_self_ == active) return;
  // Stored even under an inactive parent, so the choice takes effect when RefreshActiveInHierarchy
  // later runs with an active one.
  active_self_ = active;
  const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  const bool now = active && parent_active && !destroy_pending_;
  if (now == active_in_hierarchy_) return;
  if (now) {
    engine_->ActivateHierarchy(*this);
  } else {
    engine_->DeactivateHierarchy(*this);
  }
}

void Entity::RefreshActiveInHierarchy(bool parent_active) {
  const bool now = active_self_ && parent_active;
  if (now == active_in_hierarchy_) return;
  if (now) {
    engine_->ActivateHierarchy(*this);
  } else {
    engine_->DeactivateHierarchy(*this);
  }
}

void Entity::SetParent(Entity* parent, bool keep_world) {
  // Taking itself or a descendant as parent would close a loop, and the walks up parent_ would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  ++hierarchy_version;
  // World pose and scene must be read before the links change, as all of them depend on the old
  // parent chain.
  const glm::vec3 world_position = Position();
  const glm::quat world_rotation = Rotation();
  const glm::vec3 world_scale = WorldScale();
  Scene* scene = GetScene();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else if (scene_) {
    scene_->RemoveRoot(*this);
    scene_ = nullptr;
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene_ = scene ? scene : engine_->ActiveScene();
    if (scene_) scene_->AddRoot(*this);
  }
  engine_->find_cache_.SubtreeChanged(*this);
  if (keep_world) {
    SetPosition(world_position);
    SetRotation(world_rotation);
    const glm::vec3 parent_scale = parent_ ? parent_->WorldScale() : glm::vec3(1.0f);
    // Divides by the size of the parent scale and puts its sign back: world 6 under parent -2
    // gives 6 / 2 * -1 = -3. The floor avoids dividing by zero; a zero parent axis yields 0
    // through sign.
    local_scale_ = world_scale / glm::max(glm::abs(parent_scale), glm::vec3(1e-6f)) * glm::sign(parent_scale);
  }
  // Needed even if no local value changed: with a shared grandparent at version 9 and both parents
  // lower, the chain maximum stays 9 and the old matrix would be reused.
  MarkTransformChanged();
  RefreshActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

std::size_t Entity::SiblingIndex() const {
  if (parent_ == nullptr) return scene_ ? scene_->RootIndex(*this) : 0;
  const auto& list = parent_->children_;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin());
}

void Entity::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) {
    if (scene_) scene_->MoveRoot(*this, index);
  } else {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts places after removal. In A, B, C, moving A to 2 gives B, C, A; larger
    // values are clamped to the end.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
  }
  engine_->find_cache_.SubtreeChanged(*this);
}

// Checks all direct children before descending, then searches each child's subtree in order. The
// entity itself is not tested, and no match gives null.
Entity* Entity::FindChild(const std::string& name) const {
  for (Entity* child : children_) {
    if (child->name_ == name) return child;
  }
  for (Entity* child : children_) {
    if (Entity* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

bool Entity::IsChildOf(const Entity& ancestor) const {
  for (const Entity* entity = parent_; entity; entity = entity->parent_) {
    if (entity == &ancestor) return true;
  }
  return false;
}

Entity& Entity::Root() {
  Entity* entity = this;
  while (entity->parent_) entity = entity->parent_;
  return *entity;
}

// ---- transform --------------------------------------------------------------------------------

void Entity::MarkTransformChanged() {
  local_version_ = ++next_transform_version;
}

std::uint64_t Entity::LatestTransformVersion() {
  return next_transform_version;
}

std::uint64_t Entity::HierarchyVersion() {
  return hierarchy_version;
}

// The maximum suffices because new stamps exceed all older ones: with child 5 and parent 7 it is
// 7, and moving the parent at stamp 12 makes it 12.
std::uint64_t Entity::TransformVersion() const {
  std::uint64_t version = local_version_;
  for (const Entity* entity = parent_; entity; entity = entity->parent_) {
    version = std::max(version, entity->local_version_);
  }
  return version;
}

void Entity::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(Euler(degrees));
}
glm::vec3 Entity::LocalEulerAngles() const {
  return garrison::EulerAngles(local_rotation_);
}

glm::mat4 Entity::LocalToWorld() const {
  const std::uint64_t version = TransformVersion();
  if (version != world_cache_version_) {
    // Applies scale, then rotation, then translation: with scale 2, no rotation and x position 5,
    // local x 1 becomes 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                      glm::scale(glm::mat4(1.0f), local_scale_);
    world_cache_ = parent_ ? parent_->LocalToWorld() * local : local;
    world_cache_version_ = version;
  }
  return world_cache_;
}

glm::vec3 Entity::Position() const {
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(local_position_, 1.0f)) : local_position_;
}

glm::quat Entity::Rotation() const {
  return parent_ ? parent_->Rotation() * local_rotation_ : local_rotation_;
}

// Multiplies per axis and ignores rotation, so a parent scale of (2, 1, 1) reads the same on a
// unit-scale child however it is turned.
glm::vec3 Entity::WorldScale() const {
  return parent_ ? parent_->WorldScale() * local_scale_ : local_scale_;
}

void Entity::SetPosition(glm::vec3 position) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Entity::SetRotation(glm::quat rotation) {
  // Cancels the parent's rotation first: parent 30 degrees and target 90 about the same axis store
  // 60.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Entity::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Entity::EulerAngles() const {
  return garrison::EulerAngles(Rotation());
}
void Entity::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(Euler(degrees));
}

void Entity::SetForward(glm::vec3 direction) {
  // Directions shorter than about 1e-6 have no usable heading, so the current rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction));
}

void Entity::LookAt(glm::vec3 point, glm::vec3 up) {
  const glm::vec3 direction = point - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, up));
}

glm::vec3 Entity::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Entity::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// ---- components -------------------------------------------------------------------------------

void Entity::AttachComponent(std::unique_ptr<Component> component, const ComponentTraits& traits) {
  // The reference stays valid after the move below, since only ownership of the heap object
  // changes hands.
  Component& added = *component;
  added.entity_ = this;
  added.traits_ = traits;
  components_.push_back(std::move(component));
  engine_->find_cache_.ComponentChanged(added);
  if (!active_in_hierarchy_) return;
  const Engine::HoldWork hold(*engine_);  // OnCreated may ask to destroy what is being added
  added.RunCreated();
  // Tested after RunCreated because that callback can change these flags; the running_ check
  // prevents enabling twice.
  if (added.enabled_ && active_in_hierarchy_ && !added.running_) added.RunEnabled();
}

}  // namespace garrison
