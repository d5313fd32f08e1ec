/*
 * Owns the entities, services, scenes and sequences of a running program and drives them frame by
 * frame. Step advances time and then runs first ticks, physics steps, input, ticks, sequences,
 * tweens, late ticks and end-of-frame work in a fixed order. Components join the hook lists at
 * their first tick and leave them when stopped. Destroys and scene loads asked for by running code
 * are queued, then carried out at the end of the frame or when the outermost HoldWork is released.
 * Sequences are coroutines that register a wait and are resumed by the matching pass.
 */
#include "platform/engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/dev_log.h"
#include "platform/effects.h"
#include "platform/input.h"
#include "platform/pathfinding.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace garrison {

// ---- internal state ---------------------------------------------------------------------------

namespace {

// A list of components that take one per-frame hook. Removal leaves a hole that is compacted
// before the next pass, so a pass never shifts entries under its own feet; entries appended
// during a pass wait for the next one.
class HookList {
 public:
  // The slot lives in the component and holds its index here, so removal needs no search. A
  // component may be on a list only once: a second Add would overwrite the slot and strand the
  // first entry.
  void Add(Component* component, std::int32_t& slot) {
    slot = static_cast<std::int32_t>(entries_.size());
    entries_.push_back(component);
  }
  void Remove(std::int32_t& slot) {
    // A negative slot means the component is not on this list, so callers can remove from all
    // lists without checking which ones it joined.
    if (slot < 0) return;
    entries_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  // Called between passes: squeezes out the holes and renumbers the slots.
  template <class SlotOf>
  void Compact(SlotOf slot_of) {
    // Moves entries down in order and rewrites their slots: with [A, hole, C], C moves from slot 2
    // to 1. It must not run during a pass, since the pass walks by index.
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Component* component : entries_) {
      if (!component) continue;
      slot_of(*component) = static_cast<std::int32_t>(kept);
      entries_[kept++] = component;
    }
    entries_.resize(kept);
    holes_ = 0;
  }
  const std::vector<Component*>& Entries() const { return entries_; }

 private:
  std::vector<Component*> entries_;
  std::size_t holes_ = 0;
};

// The time is game time, so the wait stretches with the time scale and stands still at scale 0. An
// entity destroyed earlier by other means leaves a dead handle, which the flush skips.
struct TimedDestroy {
  Handle<Entity> entity;
  double at = 0.0;
};

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

}  // namespace

struct Engine::SequenceSlot {
  detail::SequenceRecord record;
  Handle<Component> owner;
};

struct Engine::Impl {
  // Owns the entities. Each one is allocated on its own, so its address, also the key, stays the
  // same while the map grows.
  std::unordered_map<Entity*, std::unique_ptr<Entity>> entities;
  HookList ticks;
  HookList late_ticks;
  HookList physics_steps;
  std::vector<Handle<Component>> first_ticks;
  std::vector<Handle<Component>> spare_first_ticks;  // an empty list with room, see RunFirstTicks
  std::vector<Handle<Entity>> entity_destroys;
  std::vector<Handle<Component>> component_destroys;
  std::vector<TimedDestroy> timed_destroys;
  std::vector<std::unique_ptr<SequenceSlot>> sequences;
  // Finished slots stay in the list until a pass ends; this count tells the pass when tidying up
  // is worthwhile.
  std::size_t dead_sequences = 0;
  // Slots of finished sequences, kept for the next ones: starting a sequence is frequent work.
  std::vector<std::unique_ptr<SequenceSlot>> spare_sequence_slots;
  std::uint64_t next_sequence_id = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services;
  // The services that take each per-frame hook, in creation order.
  std::vector<EngineService*> physics_step_services;
  std::vector<EngineService*> input_services;
  std::vector<EngineService*> advance_services;
  std::vector<EngineService*> late_tick_services;
  std::vector<EngineService*> end_of_frame_services;
  std::unordered_map<int, SceneEntry> scenes;
  std::unordered_map<std::string, TemplateBuilder> templates;
  std::vector<std::shared_ptr<AsyncSceneLoad>> async_loads;
  // Negative means no load is waiting. There is room for one index, so a later request replaces an
  // earlier one.
  int pending_scene = -1;
};

namespace detail {

// The sequence being resumed at the moment, or null. This is how a wait deep inside a coroutine
// finds its record without being handed one.
SequenceRecord*& CurrentSequence() {
  static SequenceRecord* current = nullptr;
  return current;
}

void RegisterWait(WaitKind kind, double seconds, std::function<bool()> condition,
                  std::coroutine_handle<> handle) {
  SequenceRecord* record = CurrentSequence();
  if (!record) {
    DevLog::Error("A sequence waited outside the engine's scheduler; start it with StartSequence");
    return;
  }
  // The waiting coroutine may not be the root one, so its handle is stored separately; the root is
  // still what tells whether the sequence has finished.
  record->resume_point = handle;
  record->wait = kind;
  record->condition = std::move(condition);
  record->engine->PrepareWait(*record, seconds);
}

}  // namespace detail

void Sequence::promise_type::unhandled_exception() {
  // Rethrows to get at the active exception. Returning normally from here sends the coroutine to
  // its final suspend point, so the error is logged and does not escape into the frame loop.
  try {
    throw;
  } catch (const std::exception& error) {
    DevLog::Error(std::string("A sequence stopped on an error: ") + error.what());
  } catch (...) {
    DevLog::Error("A sequence stopped on an unknown error");
  }
}

// ---- construction -----------------------------------------------------------------------------

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      impl_(std::make_unique<Impl>()),
      active_scene_(std::make_unique<Scene>()),
      survivor_scene_(std::make_unique<Scene>()) {
  active_scene_->name_ = "Untitled";
  survivor_scene_->name_ = "Survivors";
  CreateFrameServices();
}

// The order documented in engine.h.
void Engine::CreateFrameServices() {
  // Get creates each service here, and the order matters twice: per-frame hooks run in creation
  // order and the destructor takes services down in reverse.
  Get<Random>();
  Get<Input>();
  Get<UiEvents>();
  Get<Physics>();
  Get<Pathfinding>();
  Get<Tweens>();
  Get<Animation>();
  Get<ParticleSimulation>();
  Get<Pool>();
  Get<CameraBrain>();
}

Engine::~Engine() {
  // Never released: what teardown hooks ask for is swept up by the loop below, and no scene is
  // built any more.
  ++hold_depth_;
  // Entities first: their OnDisabled/OnDestroyed may still talk to services and sequences.
  for (Scene* scene : {active_scene_.get(), survivor_scene_.get()}) {
    while (scene->HasRoots()) DestroyNow(scene->LastRoot());
  }
  // Coroutines that are still suspended are destroyed by hand before their records go; dead
  // records freed theirs when they were retired.
  for (auto& slot : impl_->sequences) {
    if (!slot->record.dead && slot->record.root) slot->record.root.destroy();
  }
  impl_->sequences.clear();
  // Services in reverse order of creation: later ones may use earlier ones.
  while (!impl_->services.empty()) impl_->services.pop_back();
}

// ---- frame loop -------------------------------------------------------------------------------

void Engine::Step(float frame_time) {
  // While this is set, releasing a HoldWork starts no held work, so hooks within the frame cannot
  // trigger a scene load under the loops below.
  in_frame_ = true;
  ++frame_;

  // 1. Time.
  unscaled_delta_ = frame_time >= 0.0f ? frame_time : 0.0f;  // negative or NaN: no time passes
  // Only game time is scaled. Real time moves on at scale 0, so RealSeconds waits still end in a
  // paused game.
  delta_ = unscaled_delta_ * time_scale_;
  game_time_ += delta_;
  real_time_ += unscaled_delta_;

  // 2. First ticks.
  RunFirstTicks();

  // 3. Physics steps.
  physics_accumulator_ += delta_;
  const double step = settings_.physics_step;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short. With a step
  // of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over to the next frame.
  while (physics_accumulator_ + 1e-9 >= step && steps < settings_.max_physics_steps_per_frame) {
    physics_accumulator_ -= step;
    ++steps;
    ++physics_steps_;
    in_physics_step_ = true;
    impl_->physics_steps.Compact([](Component& c) -> std::int32_t& { return c.physics_slot_; });
    const auto& list = impl_->physics_steps.Entries();
    // The length is read before the loop, so components added by a hook wait for the next pass.
    // Walking by index stays valid if such an addition moves the vector's storage, and removed
    // components read as null.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
      if (Component* component = list[i]) component->OnPhysicsStep();
    }
    for (std::size_t i = 0; i < impl_->services.size(); ++i)
      impl_->services[i].second->PhysicsStep(settings_.physics_step);
    in_physics_step_ = false;
    RunSequencesWhere(detail::WaitKind::PhysicsStep);
  }
  // A frame longer than the step cap drops the time it could not simulate.
  if (steps == settings_.max_physics_steps_per_frame && physics_accumulator_ >= step) {
    physics_accumulator_ = 0.0;
  }

  // 4. Input.
  for (std::size_t i = 0; i < impl_->input_services.size(); ++i) impl_->input_services[i]->SampleInput();

  // 5. Ticks.
  impl_->ticks.Compact([](Component& c) -> std::int32_t& { return c.tick_slot_; });
  {
    const auto& list = impl_->ticks.Entries();
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
      if (Component* component = list[i]) component->OnTick();
    }
  }

  // 6. Sequences, then timers and tweens.
  RunSequencesWhere(detail::WaitKind::Seconds);
  // Also walked by index because a hook may create a service, which can grow the list in mid-loop.
  // The size is read again each turn, so a newly added one joins this pass.
  for (std::size_t i = 0; i < impl_->advance_services.size(); ++i) {
    impl_->advance_services[i]->Advance(delta_, unscaled_delta_);
  }

  // 7. Late ticks.
  impl_->late_ticks.Compact([](Component& c) -> std::int32_t& { return c.late_tick_slot_; });
  {
    const auto& list = impl_->late_ticks.Entries();
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
      if (Component* component = list[i]) component->OnLateTick();
    }
  }
  // Services follow the components, so the camera brain sees where its targets ended up after
  // their own late ticks.
  for (std::size_t i = 0; i < impl_->late_tick_services.size(); ++i) impl_->late_tick_services[i]->LateTick();

  // 8. End of frame.
  RunSequencesWhere(detail::WaitKind::EndOfFrame);
  for (std::size_t i = 0; i < impl_->end_of_frame_services.size(); ++i) {
    impl_->end_of_frame_services[i]->EndOfFrame();
  }
  // Entities marked during the frame exist up to this point, so pointers to them held by the hooks
  // above stay usable until the frame's work is done.
  FlushDestroys();
  // This only picks the next scene; the load itself happens below, once the frame has been closed.
  AdvanceAsyncLoads();
  in_frame_ = false;
  // The destroy queues were emptied above, so only a scene load can be waiting. If a caller of
  // Step holds work, the load is left for that hold's release.
  if (impl_->pending_scene >= 0 && hold_depth_ == 0) RunHeldWork();
}

Engine::HoldWork::~HoldWork() {
  // Holds nest by counting, and only the outermost release outside a frame runs the queue. Inside
  // a frame the end of Step does it.
  if (--engine_.hold_depth_ == 0 && !engine_.in_frame_) engine_.RunHeldWork();
}

void Engine::RunHeldWork() {
  // Held open by hand (a HoldWork would call back in here): what this work's hooks ask for
  // joins the loop instead.
  ++hold_depth_;
  for (;;) {
    // Destroys go before a scene load, and both are tested again each turn because the hooks they
    // run may ask for more of either.
    if (!impl_->component_destroys.empty() || !impl_->entity_destroys.empty()) {
      FlushDestroys();
    } else if (impl_->pending_scene >= 0) {
      // The request is cleared before the load starts, so one made by the scene's own builder is
      // kept and handled on the next turn.
      PerformSceneLoad(std::exchange(impl_->pending_scene, -1));
    } else {
      break;
    }
  }
  --hold_depth_;
}

void Engine::RunFirstTicks() {
  // Components enabled by another's OnFirstTick get theirs in the same pass.
  while (!impl_->first_ticks.empty()) {
    // The batch takes the spare list's room and gives its own back, so that pooled units coming
    // into play every frame allocate nothing once warm.
    std::vector<Handle<Component>> batch = std::move(impl_->spare_first_ticks);
    batch.clear();
    batch.swap(impl_->first_ticks);
    for (const Handle<Component>& handle : batch) {
      Component* component = handle.Get();
      if (!component) continue;
      // Cleared before the tests below, so a component that was stopped while waiting can be
      // queued again when it is next enabled.
      component->first_tick_queued_ = false;
      if (!component->running_ || component->first_tick_done_) continue;
      // Marked done and listed before the hook runs. If OnFirstTick disables the component, the
      // list entries are there to be removed, and enabling it again puts it straight back on the
      // lists.
      component->first_tick_done_ = true;
      AddToHookLists(*component);
      component->OnFirstTick();
    }
    batch.clear();
    impl_->spare_first_ticks = std::move(batch);
  }
}

void Engine::Quit() {
  // Keeps destroys and scene loads requested by the quit hooks waiting until both loops are done,
  // as the first one walks plain pointers.
  const HoldWork hold(*this);
  for (Component* component : FindAll<Component>(true)) {
    // Components whose entity was never active have not been created, so they hear nothing about
    // quitting. Services are told last, after the components that may use them.
    if (component->created_) component->OnApplicationQuit();
  }
  for (std::size_t i = 0; i < impl_->services.size(); ++i) impl_->services[i].second->ApplicationQuit();
}

// ---- activation -------------------------------------------------------------------------------

void Engine::ActivateHierarchy(Entity& entity) {
  const HoldWork hold(*this);
  entity.active_in_hierarchy_ = true;
  find_cache_.SubtreeChanged(entity);
  // Hooks may switch this entity off or destroy it. The handle shows whether it still exists, and
  // must be tested before the entity is touched again after each callback.
  const Handle<Entity> guard(entity);
  for (std::size_t i = 0; i < entity.components_.size(); ++i) {
    Component& component = *entity.components_[i];
    if (component.destroy_pending_) continue;
    // Each component is created and then enabled before the next one is reached, so a component
    // cannot count on later siblings having run OnCreated.
    component.RunCreated();
    if (!guard || !entity.active_in_hierarchy_) return;
    // OnCreated may already have enabled the component through SetEnabled, so running_ is tested
    // to avoid a second OnEnabled.
    if (component.enabled_ && !component.running_) component.RunEnabled();
    if (!guard || !entity.active_in_hierarchy_) return;
  }
  for (std::size_t i = 0; i < entity.children_.size(); ++i) {
    Entity& child = *entity.children_[i];
    // Children that a hook has already activated are passed over, as are those switched off on
    // their own account or about to be destroyed.
    if (child.active_self_ && !child.active_in_hierarchy_ && !child.destroy_pending_)
      ActivateHierarchy(child);
    if (!guard || !entity.active_in_hierarchy_) return;
  }
}

void Engine::DeactivateHierarchy(Entity& entity) {
  const HoldWork hold(*this);
  // Cleared before any hook, so code running in OnDisabled sees the entity as inactive and
  // SetEnabled there only stores the flag.
  entity.active_in_hierarchy_ = false;
  find_cache_.SubtreeChanged(entity);
  for (std::size_t i = 0; i < entity.components_.size(); ++i) {
    Component& component = *entity.components_[i];
    // Leaving the active hierarchy ends the component's sequences, enabled or not.
    component.StopAllSequences();
    // This ends the running state but leaves the component's enabled flag alone, so activating the
    // entity again brings the same components back.
    if (component.running_) component.RunDisabled();
    if (entity.active_in_hierarchy_) return;  // a callback switched it back on
  }
  // A child may move itself elsewhere from its OnDisabled: walk the children as they were, and
  // leave any that no longer hang under this entity to their new parent.
  std::vector<Handle<Entity>> children(entity.children_.begin(), entity.children_.end());
  for (const Handle<Entity>& handle : children) {
    Entity* child = handle.Get();
    if (child != nullptr && child->parent_ == &entity && child->active_in_hierarchy_)
      DeactivateHierarchy(*child);
  }
}

void Engine::OnComponentRunning(Component& component) {
  // Until its first tick has run, a component stays off the hook lists; RunFirstTicks adds it.
  if (component.first_tick_done_) {
    AddToHookLists(component);
  } else if (!component.first_tick_queued_) {
    // A component toggled off and on before its first tick is queued once, not once per toggle.
    component.first_tick_queued_ = true;
    impl_->first_ticks.emplace_back(component);
  }
}

void Engine::AddToHookLists(Component& component) {
  if (component.traits_.tick) impl_->ticks.Add(&component, component.tick_slot_);
  if (component.traits_.late_tick) impl_->late_ticks.Add(&component, component.late_tick_slot_);
  if (component.traits_.physics_step) impl_->physics_steps.Add(&component, component.physics_slot_);
}

void Engine::OnComponentStopped(Component& component) {
  impl_->ticks.Remove(component.tick_slot_);
  impl_->late_ticks.Remove(component.late_tick_slot_);
  impl_->physics_steps.Remove(component.physics_slot_);
}

// ---- entities ---------------------------------------------------------------------------------

Entity& Engine::CreateEntity(std::string name, Entity* parent, bool active) {
  auto owned = std::unique_ptr<Entity>(new Entity(*this, std::move(name)));
  // The reference is taken before ownership moves into the map; the entity itself does not move.
  Entity& entity = *owned;
  impl_->entities.emplace(&entity, std::move(owned));
  entity.active_self_ = active;
  if (parent) {
    entity.parent_ = parent;
    parent->children_.push_back(&entity);
  } else {
    // Only roots are entered in a scene's list. A child is held by its parent's list instead, and
    // DestroyNow unlinks it the same way.
    entity.scene_ = active_scene_.get();
    active_scene_->AddRoot(entity);
  }
  const bool parent_active = parent ? parent->active_in_hierarchy_ : true;
  // Activation comes last, when parent and scene links are in place, so creation hooks can already
  // look around the hierarchy. An entity under an inactive parent waits for that parent.
  if (active && parent_active) ActivateHierarchy(entity);
  return entity;
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  impl_->templates[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const {
  return impl_->templates.contains(name);
}

Entity* Engine::Instantiate(const std::string& template_name, glm::vec3 position, glm::quat rotation,
                            Entity* parent) {
  const auto found = impl_->templates.find(template_name);
  if (found == impl_->templates.end()) {
    DevLog::Error("No template named \"" + template_name + "\"");
    return nullptr;
  }
  const HoldWork hold(*this);
  // Created inactive so that the builder can add all components and children, and the position is
  // set, before any hook runs. SetActive below then starts the finished object.
  Entity& root = CreateEntity(template_name, parent, false);
  root.SetPositionAndRotation(position, rotation);
  const TemplateBuilder builder = found->second;  // a builder may register templates itself
  builder(root);
  root.SetActive(true);
  return &root;
}

void Engine::Destroy(Entity& entity, float delay) {
  if (entity.destroy_pending_) return;
  // A delayed destroy only notes the time and leaves the entity unmarked, so it can still be found
  // and used. Several delays may be pending for one entity; the earliest takes effect.
  if (delay > 0.0f) {
    impl_->timed_destroys.push_back({Handle<Entity>(entity), game_time_ + delay});
    return;
  }
  // Marked at once even if the removal waits, so repeated requests are ignored and searches such
  // as RootEntities leave the entity out.
  entity.destroy_pending_ = true;
  find_cache_.SubtreeChanged(entity);
  impl_->entity_destroys.emplace_back(entity);
  if (!Deferring()) FlushDestroys();
}

void Engine::Destroy(Component& component) {
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  find_cache_.ComponentChanged(component);
  impl_->component_destroys.emplace_back(component);
  if (!Deferring()) FlushDestroys();
}

void Engine::MarkSurvivesLoad(Entity& entity) {
  if (entity.parent_) {
    DevLog::Warning("Only root entities survive scene loads; \"" + entity.Name() +
                    "\" was detached from its parent");
    entity.SetParent(nullptr, true);
  }
  if (entity.scene_ == survivor_scene_.get()) return;
  // Moving the root to the survivors' list is what saves it, as PerformSceneLoad empties only the
  // active scene.
  if (entity.scene_) entity.scene_->RemoveRoot(entity);
  entity.scene_ = survivor_scene_.get();
  entity.survives_load_ = true;
  survivor_scene_->AddRoot(entity);
  find_cache_.SubtreeChanged(entity);
}

void Engine::FlushDestroys() {
  const HoldWork hold(*this);
  // Read once, so the due test uses the same time for the entire list.
  const double now = game_time_;
  auto& timed = impl_->timed_destroys;
  for (std::size_t i = 0; i < timed.size();) {
    if (timed[i].at <= now) {
      if (Entity* entity = timed[i].entity.Get(); entity && !entity->destroy_pending_) {
        entity->destroy_pending_ = true;
        find_cache_.SubtreeChanged(*entity);
        impl_->entity_destroys.emplace_back(*entity);
      }
      // The last entry fills the gap and i stays put, so the moved entry is examined next. Order
      // is lost, which does not matter for the due test.
      timed[i] = timed.back();
      timed.pop_back();
    } else {
      ++i;
    }
  }
  // Destroy hooks may ask for more destroys; those happen in this same flush.
  while (!impl_->component_destroys.empty() || !impl_->entity_destroys.empty()) {
    std::vector<Handle<Component>> components;
    // The queue is swapped out before walking because hooks may append to it. Handles skip
    // components that an earlier hook in the batch has already removed.
    components.swap(impl_->component_destroys);
    for (const auto& handle : components) {
      if (Component* component = handle.Get()) DestroyComponentNow(*component);
    }
    std::vector<Handle<Entity>> entities;
    entities.swap(impl_->entity_destroys);
    for (const auto& handle : entities) {
      if (Entity* entity = handle.Get()) DestroyNow(*entity);
    }
  }
}

void Engine::DestroyComponentNow(Component& component) {
  component.destroy_pending_ = true;
  find_cache_.ComponentChanged(component);
  Handle<Component> handle(component);
  // OnDisabled comes before OnDestroyed, and each runs only if its counterpart has run, so hooks
  // stay paired.
  if (component.running_) component.RunDisabled();
  if (handle && component.created_) component.OnDestroyed();
  // A hook may have led to this component's removal already; going on would touch freed memory.
  if (!handle) return;
  StopSequencesOf(component);
  Entity& entity = component.GetEntity();
  auto& list = entity.components_;
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  // The list owns the component, so erasing the entry frees it and the reference must not be used
  // afterwards.
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(Entity& entity) {
  entity.destroy_pending_ = true;
  find_cache_.SubtreeChanged(entity);
  if (entity.active_in_hierarchy_) DeactivateHierarchy(entity);
  // Children go before their parent, so no entity outlives the one holding it.
  while (!entity.children_.empty()) DestroyNow(*entity.children_.back());
  // Two passes over the components: all are stopped before the first OnDestroyed runs, so that
  // hook can still reach its siblings. The running_ test here covers components that a callback
  // switched back on while the entity was being deactivated.
  for (auto& component : entity.components_) {
    component->destroy_pending_ = true;
    find_cache_.ComponentChanged(*component);
    if (component->running_) component->RunDisabled();
  }
  for (auto& component : entity.components_) {
    if (component->created_) component->OnDestroyed();
    StopSequencesOf(*component);
  }
  // Unlinked from parent or scene only after the hooks, which can therefore still see the entity
  // in its place.
  if (entity.parent_) {
    auto& siblings = entity.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &entity));
  } else if (entity.scene_) {
    entity.scene_->RemoveRoot(entity);
  }
  // Frees the entity and the components it owns. The caller's reference is dead from here on.
  impl_->entities.erase(&entity);
}

Entity* Engine::FindEntity(const std::string& name) const {
  for (Entity* root : RootEntities()) {
    // Depends on the order of RootEntities: the active scene is searched before the survivors, and
    // a root's own name is tested before its children. With duplicate names the first one met is
    // returned.
    if (root->Name() == name) return root;
    if (Entity* found = root->FindChild(name)) return found;
  }
  return nullptr;
}

std::vector<Entity*> Engine::RootEntities() const {
  std::vector<Entity*> roots = active_scene_->Roots();
  roots.insert(roots.end(), survivor_scene_->Roots().begin(), survivor_scene_->Roots().end());
  std::erase_if(roots, [](Entity* e) { return e->IsDestroyPending(); });
  return roots;
}

// ---- scenes -----------------------------------------------------------------------------------

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder) {
  impl_->scenes[index] = SceneEntry{std::move(name), std::move(builder)};
}

bool Engine::HasScene(int index) const {
  return impl_->scenes.contains(index);
}

void Engine::LoadScene(int index) {
  if (!HasScene(index)) {
    DevLog::Error("No scene with index " + std::to_string(index));
    return;
  }
  if (Deferring()) {
    // While work is deferred only the index is noted, so of several requests made in one frame the
    // last one is loaded.
    impl_->pending_scene = index;
  } else {
    PerformSceneLoad(index);
  }
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(int index) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->index_ = index;
  if (!HasScene(index)) {
    DevLog::Error("No scene with index " + std::to_string(index));
    // For an unknown index the caller still gets an object, not null, but it is not queued, so it
    // makes no progress.
    return load;
  }
  impl_->async_loads.push_back(load);
  return load;
}

void Engine::AdvanceAsyncLoads() {
  auto& loads = impl_->async_loads;
  // At least one frame is needed, which also keeps the division below from dividing by zero.
  const int frames_needed = std::max(1, settings_.async_load_frames);
  for (std::size_t i = 0; i < loads.size();) {
    AsyncSceneLoad& load = *loads[i];
    load.frames_loaded_ = std::min(load.frames_loaded_ + 1, frames_needed);
    // A fully loaded scene reads exactly 0.9: callers wait for "progress >= 0.9", and
    // 0.9f * 3 / 3 rounds to 0.8999999.
    load.progress_ = load.frames_loaded_ >= frames_needed
                         ? 0.9f
                         : 0.9f * static_cast<float>(load.frames_loaded_) / static_cast<float>(frames_needed);
    // A load without may_activate stays at 0.9 until that is set. Only one scene can be pending,
    // so another load that is ready waits for a later frame.
    if (load.frames_loaded_ >= frames_needed && load.may_activate && impl_->pending_scene < 0) {
      impl_->pending_scene = load.index_;
      load.progress_ = 1.0f;
      load.done_ = true;
      loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void Engine::PerformSceneLoad(int index) {
  const auto found = impl_->scenes.find(index);
  if (found == impl_->scenes.end()) return;
  // Destroys and loads requested by teardown hooks or by the builder wait until the new scene has
  // been built.
  const HoldWork hold(*this);
  // Services are told while the old entities still exist, so they can let go of them in good
  // order.
  for (std::size_t i = 0; i < impl_->services.size(); ++i) impl_->services[i].second->SceneUnloading();
  while (active_scene_->HasRoots()) DestroyNow(active_scene_->LastRoot());
  // The same Scene object is reused for each scene: it is emptied, relabelled and filled again,
  // and survivors are untouched.
  active_scene_->index_ = index;
  active_scene_->name_ = found->second.name;
  // Copied because the builder may register scenes itself, even under its own index, which would
  // replace the function while it runs.
  const SceneBuilder builder = found->second.builder;
  builder(*this, *active_scene_);
}

// ---- services ---------------------------------------------------------------------------------

EngineService* Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service,
                                  ServiceHooks hooks) {
  // The plain pointer is taken before ownership moves into the list. The per-hook lists hold such
  // pointers, which is sound because services are removed only in the destructor.
  EngineService* added = service.get();
  impl_->services.emplace_back(type, std::move(service));
  if (hooks.physics_step) impl_->physics_step_services.push_back(added);
  if (hooks.sample_input) impl_->input_services.push_back(added);
  if (hooks.advance) impl_->advance_services.push_back(added);
  if (hooks.late_tick) impl_->late_tick_services.push_back(added);
  if (hooks.end_of_frame) impl_->end_of_frame_services.push_back(added);
  return added;
}

EngineService* Engine::RefuseService(std::type_index type, const char* type_name) {
  // The existing service stays because other code may already hold pointers to it. The caller gets
  // that one back.
  DevLog::Error(std::string("A service that already exists was not replaced: ") + type_name);
  return FindService(type);
}

EngineService* Engine::FindService(std::type_index type) const {
  for (const auto& [existing_type, existing] : impl_->services) {
    if (existing_type == type) return existing.get();
  }
  return nullptr;
}

EngineService* Engine::MissingService(const char* type_name) {
  throw std::logic_error(std::string("engine service was never provided: ") + type_name);
}

// ---- sequences --------------------------------------------------------------------------------

std::uint64_t Engine::StartSequence(Component& owner, Sequence sequence) {
  // Zero means nothing was started. Real ids begin at 1, so passing 0 to StopSequence matches
  // nothing.
  if (!sequence.Valid()) return 0;
  if (!owner.entity_ || !owner.entity_->ActiveInHierarchy() || owner.destroy_pending_) {
    DevLog::Warning("A sequence could not be started because \"" +
                    (owner.entity_ ? owner.entity_->Name() : std::string("?")) + "\" is inactive");
    return 0;
  }
  std::unique_ptr<SequenceSlot> slot;
  if (impl_->spare_sequence_slots.empty()) {
    slot = std::make_unique<SequenceSlot>();
  } else {
    slot = std::move(impl_->spare_sequence_slots.back());
    impl_->spare_sequence_slots.pop_back();
  }
  SequenceSlot& ref = *slot;
  ref.record.id = impl_->next_sequence_id++;
  ref.record.engine = this;
  ref.record.root = sequence.Release();
  // The first resume enters at the root; later waits move the resume point.
  ref.record.resume_point = ref.record.root;
  ref.owner = Handle<Component>(owner);
  ++owner.sequence_count_;
  // Puts the record at the head of the owner's linked list, so StopSequencesOf need not search the
  // sequences of other components.
  ref.record.owner_next = owner.sequences_;
  if (owner.sequences_) owner.sequences_->owner_prev = &ref.record;
  owner.sequences_ = &ref.record;
  impl_->sequences.push_back(std::move(slot));
  // Read before the resume, which runs the body up to its first wait and may already finish and
  // retire it.
  const std::uint64_t id = ref.record.id;
  ResumeSequence(ref);
  return id;
}

// Stamps the record with the current frame, physics step and pass. RunSequencesWhere compares
// these, so a wait cannot end in the same pass that began it.
void Engine::PrepareWait(detail::SequenceRecord& record, double seconds) {
  record.wait_frame = frame_;
  record.wait_physics = physics_steps_;
  record.wait_pass = resume_pass_;
  if (record.wait == detail::WaitKind::Seconds) record.wait_until = game_time_ + seconds;
  if (record.wait == detail::WaitKind::RealSeconds) record.wait_until = real_time_ + seconds;
}

void Engine::ResumeSequence(SequenceSlot& slot) {
  detail::SequenceRecord& record = slot.record;
  // Saved and restored because a sequence may start another from its body; without this, the outer
  // one's next wait would have no record to go to.
  detail::SequenceRecord* previous = detail::CurrentSequence();
  detail::CurrentSequence() = &record;
  // Reset so that a coroutine which suspends without registering a wait can be told apart
  // afterwards. It is stopped, as no pass would ever resume it.
  record.wait = detail::WaitKind::None;
  record.condition = nullptr;
  record.running = true;
  record.resume_point.resume();
  record.running = false;
  detail::CurrentSequence() = previous;
  const bool finished = record.root.done();
  if (!finished && !record.stop_requested && record.wait == detail::WaitKind::None) {
    DevLog::Error("A sequence suspended without a wait and was stopped");
  }
  if (finished || record.stop_requested || record.wait == detail::WaitKind::None) {
    // The owner is looked up only now, since the body may have destroyed it while running.
    RetireSequence(record, slot.owner.Get());
  }
}

// Frees the coroutine and takes the record off its owner's list (`owner` null once it is gone;
// its other sequences were stopped with it, so no neighbour still points at a freed owner).
void Engine::RetireSequence(detail::SequenceRecord& record, Component* owner) {
  record.root.destroy();
  record.root = {};
  record.dead = true;
  // The slot itself stays in the list, marked dead, because a pass may be walking that list at
  // this moment.
  ++impl_->dead_sequences;
  if (record.owner_prev) record.owner_prev->owner_next = record.owner_next;
  if (record.owner_next) record.owner_next->owner_prev = record.owner_prev;
  if (owner) {
    if (owner->sequences_ == &record) owner->sequences_ = record.owner_next;
    --owner->sequence_count_;
  }
  record.owner_prev = nullptr;
  record.owner_next = nullptr;
}

// A sequence that is running right now stops at its next wait instead of under its own feet.
void Engine::StopRecord(detail::SequenceRecord& record, Component* owner) {
  if (record.dead) return;
  if (record.running) {
    record.stop_requested = true;
    return;
  }
  RetireSequence(record, owner);
}

void Engine::RunSequencesWhere(detail::WaitKind phase) {
  ++resume_pass_;
  auto& slots = impl_->sequences;
  // Sequences started during the pass are appended beyond this count. They have already run to
  // their first wait and are considered from the next pass on.
  const std::size_t count = slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Slots are allocated one by one, so this reference stays good even if a resumed sequence
    // starts others and the vector grows.
    SequenceSlot& slot = *slots[i];
    if (slot.record.dead) continue;
    const detail::SequenceRecord& r = slot.record;
    bool ready = false;
    switch (phase) {
      case detail::WaitKind::PhysicsStep:
        ready = r.wait == detail::WaitKind::PhysicsStep && r.wait_physics < physics_steps_;
        break;
      case detail::WaitKind::EndOfFrame:
        // Compares passes, not frames: a wait made earlier in this frame is met now, while one
        // made during this pass has the same number and waits for the next frame.
        ready = r.wait == detail::WaitKind::EndOfFrame && r.wait_pass < resume_pass_;
        break;
      default:  // the resume point after the ticks
        // A wait made in this frame never ends in it, so even a wait of 0 seconds lasts until the
        // next frame.
        if (r.wait_frame >= frame_) break;
        switch (r.wait) {
          case detail::WaitKind::Seconds:
            ready = game_time_ >= r.wait_until;
            break;
          case detail::WaitKind::RealSeconds:
            ready = real_time_ >= r.wait_until;
            break;
          case detail::WaitKind::NextFrame:
            ready = true;
            break;
          case detail::WaitKind::Until:
            // A missing condition counts as met, so the sequence goes on instead of waiting
            // forever.
            ready = !r.condition || r.condition();
            break;
          default:
            break;
        }
    }
    // The condition is caller code and may have stopped this very sequence, so dead is tested
    // again before the resume.
    if (ready && !slot.record.dead) ResumeSequence(*slots[i]);
  }
  // Finished sequences are dropped between passes, never during one.
  if (impl_->dead_sequences > 64 || impl_->dead_sequences * 2 > slots.size()) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!slots[i]->record.dead) {
        if (kept != i) slots[kept] = std::move(slots[i]);
        ++kept;
        continue;
      }
      *slots[i] = SequenceSlot{};
      // The slot was reset to a fresh state above, dropping its condition and owner handle, so
      // StartSequence can reuse it as if it were new.
      impl_->spare_sequence_slots.push_back(std::move(slots[i]));
    }
    slots.resize(kept);
    impl_->dead_sequences = 0;
  }
}

void Engine::StopSequence(std::uint64_t id) {
  for (auto& slot : impl_->sequences) {
    // Ids come from a counter that only goes up, so an old id cannot hit a newer sequence; one
    // that has ended is ignored.
    if (slot->record.dead || slot->record.id != id) continue;
    StopRecord(slot->record, slot->owner.Get());
    return;
  }
}

void Engine::StopSequencesOf(Component& owner) {
  for (detail::SequenceRecord* record = owner.sequences_; record;) {
    detail::SequenceRecord* next = record->owner_next;  // stopping takes the record off the list
    // A sequence that is running now, for example one that stops its own component's sequences, is
    // only flagged and retires when it next suspends.
    StopRecord(*record, &owner);
    record = next;
  }
}

std::size_t Engine::RunningSequenceCount() const {
  // Dead slots can remain in the list after a pass, so its size alone would give too high a count.
  return static_cast<std::size_t>(std::count_if(impl_->sequences.begin(), impl_->sequences.end(),
                                                [](const auto& s) { return !s->record.dead; }));
}

}  // namespace garrison
