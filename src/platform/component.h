#pragma once
// The base of every behaviour. A component overrides only the hooks it needs; the engine finds out
// at compile time which per-frame hooks a kind overrides, so a kind without OnTick costs nothing
// per frame.
//
// Guarantees of the hooks:
//   OnCreated     once, the first time the entity is active in hierarchy; other components of the
//                 entity may not have been created yet. Runs even when the component is disabled.
//   OnEnabled     each time the component becomes enabled while its entity is active in hierarchy.
//   OnFirstTick   once, before the first frame tick after the component was first enabled; every
//                 component created in the same frame has had OnCreated by then.
//   OnTick / OnLateTick / OnPhysicsStep   every frame / after the frame's tick / each physics step,
//                 while enabled and active in hierarchy.
//   OnDisabled    when it stops being enabled-and-active, also just before destruction.
//   OnDestroyed   once, at the end of the frame that asked for destruction, if OnCreated ran.

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/assert.h"
#include "platform/object.h"

namespace garrison {

class Entity;
class Engine;
class Collider;
struct Collision;
class Sequence;
class FieldVisitor;
namespace detail {
struct SequenceRecord;
}

// Numbers the concrete component kinds densely (0, 1, 2, ... in the order of their first use).
std::uint32_t NextComponentKind();

// Which per-frame hooks a component kind overrides, and the kind's number.
struct ComponentTraits {
  bool tick = false;
  bool late_tick = false;
  bool physics_step = false;
  std::uint32_t kind = 0;  // the same for every component of one concrete class
  template <class T>
  static ComponentTraits Of();
};

class Component : public Object {
 public:
  ~Component() override;

  // Only once the component is on an entity: not from its constructor.
  Entity& GetEntity() const {
    GARRISON_ASSERT(entity_, "a component asked for its entity before it was added to one");
    return *entity_;
  }
  Engine& GetEngine() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its entity is active in hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  bool IsDestroyPending() const { return destroy_pending_; }
  // The number of this component's concrete class (see ComponentTraits).
  std::uint32_t Kind() const { return traits_.kind; }

  // Lifecycle hooks (see the guarantees above).
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstTick() {}
  virtual void OnTick() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateTick() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationQuit() {}

  // Names the kind's authored fields and callable operations (see platform/describe.h); a kind
  // with nothing to author keeps this empty default.
  virtual void Describe(FieldVisitor&) {}

  // Timed sequences owned by this component. Starting runs the sequence up to its first wait.
  // They stop when the component is destroyed or its entity leaves the active hierarchy; disabling
  // only the component does not stop them. Returns 0 when the entity is inactive (nothing runs).
  std::uint64_t StartSequence(Sequence sequence);
  void StopSequence(std::uint64_t id);
  void StopAllSequences();

 private:
  friend class Entity;
  friend class Engine;
  void RunCreated();
  void RunEnabled();
  void RunDisabled();

  Entity* entity_ = nullptr;
  ComponentTraits traits_;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool first_tick_done_ = false;
  bool first_tick_queued_ = false;
  bool destroy_pending_ = false;
  std::int32_t tick_slot_ = -1;
  std::int32_t late_tick_slot_ = -1;
  std::int32_t physics_slot_ = -1;
  std::uint32_t sequence_count_ = 0;             // lets StopAllSequences skip the scan when there are none
  detail::SequenceRecord* sequences_ = nullptr;  // first of this component's live sequences
};

template <class T>
ComponentTraits ComponentTraits::Of() {
  // A hook that T does not override is found in Component, so its member pointer has
  // Component as its class; an override anywhere below Component changes that type.
  using Plain = void (Component::*)();
  static const std::uint32_t kind = NextComponentKind();
  return ComponentTraits{
      .tick = !std::is_same_v<decltype(&T::OnTick), Plain>,
      .late_tick = !std::is_same_v<decltype(&T::OnLateTick), Plain>,
      .physics_step = !std::is_same_v<decltype(&T::OnPhysicsStep), Plain>,
      .kind = kind,
  };
}

// The component as a T, or null: what dynamic_cast<T*> gives. Whether a component is a T depends
// only on its concrete class, so the answer is remembered per kind: the searches for components
// by type (FindAll, GetComponent) test thousands of components a frame, and a failed
// dynamic_cast walks the class tree comparing type names as strings.
template <class T>
T* ComponentAs(Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return &component;
  } else {
    thread_local std::vector<std::int8_t> answers;  // by kind: 0 not asked yet, 1 a T, -1 not a T
    const std::uint32_t kind = component.Kind();
    if (kind >= answers.size()) answers.resize(kind + 1, 0);
    std::int8_t& answer = answers[kind];
    if (answer == 0) answer = dynamic_cast<T*>(&component) != nullptr ? 1 : -1;
    if (answer < 0) return nullptr;
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
      return static_cast<T*>(&component);
    } else {
      return dynamic_cast<T*>(&component);  // T is an interface beside Component
    }
  }
}

}  // namespace garrison
