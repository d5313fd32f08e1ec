#pragma once
// The host engine: owns the entities of the loaded scenes, runs the frame loop and hosts the
// engine services (physics, input, tweens, random, ...).
//
// One frame (Engine::Step), in this order:
//   1. Time: unscaled delta = frame time; scaled delta = unscaled x time scale; game time advances.
//   2. OnFirstTick for components enabled since the last frame that have not had it.
//   3. Physics: while the scaled-time accumulator holds a whole physics step (at most
//      max_physics_steps_per_frame of them): OnPhysicsStep on all, services' PhysicsStep
//      (simulation and contacts), then sequences waiting for a physics step resume.
//   4. Services sample this frame's input.
//   5. OnTick on all.
//   6. Timed sequences whose wait is over resume; services advance their timers (tweens, delayed
//      calls) by the scaled and unscaled deltas.
//   7. OnLateTick on all, then the services' late work (cameras).
//   8. End of frame: sequences waiting for it resume; deferred destroys happen; a requested scene
//      load happens.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/entity.h"
#include "platform/find_cache.h"
#include "platform/sequence.h"

namespace garrison {

class Engine;

struct EngineSettings {
  float physics_step = 0.02f;           // seconds of game time per physics step
  int max_physics_steps_per_frame = 8;  // the rest of a long frame's time is dropped
  int target_frame_rate = 60;           // what the game asks the platform for; headless runs ignore it
  std::uint64_t seed = 1;               // seed of the random service
  int async_load_frames = 3;            // frames an asynchronous scene load takes before it is ready
};

// Engine extension: a service that takes part in the frame. Each hook runs once per frame (or per
// physics step) after the components' own hook of that step, in the order the services were created
// (see "Services" below). A service kind overrides only the hooks it needs; the engine finds out at
// compile time which per-frame hooks a kind overrides, so a hook it lacks costs nothing per frame.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void PhysicsStep(float /*step*/) {}
  virtual void SampleInput() {}
  virtual void Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {}
  virtual void LateTick() {}
  virtual void EndOfFrame() {}
  // The active scene is about to be unloaded (its entities are destroyed next).
  virtual void SceneUnloading() {}
  // Engine::Quit, after every component's OnApplicationQuit.
  virtual void ApplicationQuit() {}
};

// Which per-frame hooks a service kind overrides.
struct ServiceHooks {
  bool physics_step = false;
  bool sample_input = false;
  bool advance = false;
  bool late_tick = false;
  bool end_of_frame = false;
  template <class T>
  static ServiceHooks Of();
};

template <class T>
ServiceHooks ServiceHooks::Of() {
  // A hook that T does not override is found in EngineService, so its member pointer has
  // EngineService as its class; an override anywhere below changes that type.
  return ServiceHooks{
      .physics_step = !std::is_same_v<decltype(&T::PhysicsStep), void (EngineService::*)(float)>,
      .sample_input = !std::is_same_v<decltype(&T::SampleInput), void (EngineService::*)()>,
      .advance = !std::is_same_v<decltype(&T::Advance), void (EngineService::*)(float, float)>,
      .late_tick = !std::is_same_v<decltype(&T::LateTick), void (EngineService::*)()>,
      .end_of_frame = !std::is_same_v<decltype(&T::EndOfFrame), void (EngineService::*)()>,
  };
}

class Scene {
 public:
  int Index() const { return index_; }
  const std::string& Name() const { return name_; }
  // The root entities in order.
  const std::vector<Entity*>& Roots() const;

 private:
  friend class Engine;
  friend class Entity;
  // Every root knows its place in the list, so taking one out is constant time: the last one
  // is popped, any other leaves a hole that the next read of the list closes in one pass.
  // Destroying thousands of roots thus costs one pass over the list instead of one per root.
  void AddRoot(Entity& entity);
  void RemoveRoot(Entity& entity);
  std::size_t RootIndex(const Entity& entity) const;
  void MoveRoot(Entity& entity, std::size_t index);
  bool HasRoots() const { return roots_.size() > holes_; }
  Entity& LastRoot() const;
  void CloseHoles() const;

  int index_ = -1;
  std::string name_;
  mutable std::vector<Entity*> roots_;
  mutable std::size_t holes_ = 0;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;
// Builds a template's content under an inactive root entity that the engine then places and activates.
using TemplateBuilder = std::function<void(Entity& root)>;

// An asynchronous scene load: progress climbs to 0.9 while "loading", holds there until activation
// is allowed, then the scene activates at the end of that frame and progress reads 1.
class AsyncSceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool may_activate = true;  // false: the load holds at 0.9 and waits for permission
  int SceneIndex() const { return index_; }

 private:
  friend class Engine;
  int index_ = -1;
  int frames_loaded_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Frame loop ---------------------------------------------------------------------------------
  void Step(float frame_time);
  void StepFrames(int frames, float frame_time) {
    for (int i = 0; i < frames; ++i) Step(frame_time);
  }
  // Calls OnApplicationQuit on every component of the loaded scenes, then the services' ApplicationQuit.
  void Quit();

  // Time ---------------------------------------------------------------------------------------
  // Scaled delta of this frame; the physics step length while a physics step runs.
  float DeltaTime() const { return in_physics_step_ ? settings_.physics_step : delta_; }
  float UnscaledDeltaTime() const { return unscaled_delta_; }
  double GameTime() const { return game_time_; }
  double RealTime() const { return real_time_; }
  float TimeScale() const { return time_scale_; }
  // Negative or NaN scales count as 0 (paused): a broken value must not poison game time.
  void SetTimeScale(float scale) { time_scale_ = scale >= 0.0f ? scale : 0.0f; }
  float PhysicsStepLength() const { return settings_.physics_step; }
  void SetPhysicsStepLength(float step) {
    settings_.physics_step = step > 0.0f ? step : settings_.physics_step;
  }
  int TargetFrameRate() const { return settings_.target_frame_rate; }
  void SetTargetFrameRate(int rate) { settings_.target_frame_rate = rate; }
  std::uint64_t FrameCount() const { return frame_; }
  std::uint64_t PhysicsStepCount() const { return physics_steps_; }
  bool InPhysicsStep() const { return in_physics_step_; }
  const EngineSettings& Settings() const { return settings_; }

  // Entities -----------------------------------------------------------------------------------
  // A new entity in the active scene (or under parent). Created inactive when `active` is false,
  // so a builder can add components and set their fields before any hook runs.
  Entity& CreateEntity(std::string name, Entity* parent = nullptr, bool active = true);
  // Builds a registered template, places it and activates it.
  Entity* Instantiate(const std::string& template_name, glm::vec3 position = {},
                      glm::quat rotation = {1, 0, 0, 0}, Entity* parent = nullptr);
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const;
  // Deferred to the end of the frame (or after `delay` seconds of game time). Between frames it
  // happens at once, unless a hook asks for it while the engine is activating, destroying or
  // building: then it happens as soon as that work is over.
  void Destroy(Entity& entity, float delay = 0.0f);
  void Destroy(Component& component);
  // Moves a root entity out of the active scene so that scene loads keep it.
  void MarkSurvivesLoad(Entity& entity);

  // Components and entities of the loaded scenes (the active one and the survivors), in
  // hierarchy order. FindAll remembers its last list per type until a change touches it
  // (platform/find_cache.h), so asking every frame costs a copy, not a walk.
  template <class T>
  std::vector<T*> FindAll(bool include_inactive = false) const;
  // Calls `visit(T&)` for what FindAll would list, without copying the list; `visit` must not
  // add, remove, switch or move entities or components.
  template <class T, class Visit>
  void ForEachFound(Visit&& visit, bool include_inactive = false) const {
    for (T* found : Found<T>(include_inactive)) visit(*found);
  }
  template <class T>
  T* FindFirst(bool include_inactive = false) const;
  Entity* FindEntity(const std::string& name) const;
  std::vector<Entity*> RootEntities() const;

  // Scenes -------------------------------------------------------------------------------------
  void RegisterScene(int index, std::string name, SceneBuilder builder);
  bool HasScene(int index) const;
  // Unloads the active scene and builds scene `index`: at once when called outside a frame,
  // at the end of the frame when called from inside one, and right after the engine's current
  // work when called from a hook that runs between frames (a scene being built, for one).
  void LoadScene(int index);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);
  Scene* ActiveScene() const { return active_scene_.get(); }
  Scene& SurvivorScene() { return *survivor_scene_; }

  // Services -----------------------------------------------------------------------------------
  // Services' hooks run in the order the services were created. The engine's own frame services
  // are created with the engine, in this fixed order, so their hooks never depend on which
  // component asked first:
  //   1. Random              (no hooks; the others may draw from it)
  //   2. Input               SampleInput
  //   3. UiEvents            SampleInput, after Input's (it reads this frame's input)
  //   4. Physics             PhysicsStep, SceneUnloading
  //   5. Pathfinding         Advance, SceneUnloading
  //   6. Tweens              Advance
  //   7. Animation           Advance
  //   8. ParticleSimulation  Advance
  //   9. Pool                Advance
  //  10. CameraBrain         LateTick
  // Every other service (platform services, game services) comes after these, in the order it was
  // created: the game creates the ones with per-frame hooks at boot (Get or Provide), so that order
  // is fixed too. A service without hooks may be created by its first Get at any time.
  //
  // The service of type T, created on first use with T(Engine&).
  template <class T>
  T& Get();
  template <class T>
  T* Find() const;
  // Installs a specific implementation (e.g. a test double) of T. Refused, with an error in the
  // development log, once a T exists: others may already hold the one there, so it stays.
  template <class T, class Implementation = T>
  T& Provide(std::unique_ptr<Implementation> service);

  // Sequences (used by Component) ---------------------------------------------------------------
  std::uint64_t StartSequence(Component& owner, Sequence sequence);
  void StopSequence(std::uint64_t id);
  void StopSequencesOf(Component& owner);
  std::size_t RunningSequenceCount() const;
  // Stamps a wait with the current frame, physics step and time (used by the sequence awaiters).
  void PrepareWait(detail::SequenceRecord& record, double seconds);

 private:
  friend class Entity;
  friend class Component;
  struct SequenceSlot;
  struct Impl;
  // Held by engine work that runs hooks between frames (activation, destruction, scene builds):
  // destroys and scene loads those hooks ask for wait until the outermost work is over, as they
  // wait for the end of a frame, so no walk over an entity or list sees it freed under its feet.
  class HoldWork {
   public:
    explicit HoldWork(Engine& engine) : engine_(engine) { ++engine_.hold_depth_; }
    ~HoldWork();
    HoldWork(const HoldWork&) = delete;
    HoldWork& operator=(const HoldWork&) = delete;

   private:
    Engine& engine_;
  };
  bool Deferring() const { return in_frame_ || hold_depth_ > 0; }
  void RunHeldWork();

  void ActivateHierarchy(Entity& entity);
  void DeactivateHierarchy(Entity& entity);
  void OnComponentRunning(Component& component);
  void OnComponentStopped(Component& component);
  void AddToHookLists(Component& component);
  void DestroyNow(Entity& entity);
  void DestroyComponentNow(Component& component);
  void RunSequencesWhere(detail::WaitKind kind);
  void ResumeSequence(SequenceSlot& slot);
  void StopRecord(detail::SequenceRecord& record, Component* owner);
  void RetireSequence(detail::SequenceRecord& record, Component* owner);
  void FlushDestroys();
  void PerformSceneLoad(int index);
  void RunFirstTicks();
  void AdvanceAsyncLoads();
  EngineService* AddService(std::type_index type, std::unique_ptr<EngineService> service, ServiceHooks hooks);
  EngineService* RefuseService(std::type_index type, const char* type_name);
  void CreateFrameServices();
  EngineService* FindService(std::type_index type) const;
  [[noreturn]] static EngineService* MissingService(const char* type_name);
  template <class T>
  static void CollectFrom(const std::vector<Entity*>& roots, bool include_inactive, std::vector<T*>& out);
  // The remembered list of FindAll, brought up to date.
  template <class T>
  const std::vector<T*>& Found(bool include_inactive) const;

  EngineSettings settings_;
  // Before impl_: entities freed with it are long out of every list.
  mutable detail::FindCache find_cache_;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Scene> active_scene_;
  std::unique_ptr<Scene> survivor_scene_;
  double game_time_ = 0.0;
  double real_time_ = 0.0;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  float time_scale_ = 1.0f;
  double physics_accumulator_ = 0.0;
  std::uint64_t resume_pass_ =
      0;  // counts sequence resume passes; a wait made during a pass waits for the next
  std::uint64_t frame_ = 0;
  std::uint64_t physics_steps_ = 0;
  bool in_frame_ = false;
  bool in_physics_step_ = false;
  int hold_depth_ = 0;  // HoldWork scopes open
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
void Engine::CollectFrom(const std::vector<Entity*>& roots, bool include_inactive, std::vector<T*>& out) {
  for (Entity* root : roots) {
    if (root->IsDestroyPending()) continue;
    for (T* found : root->GetComponentsInChildren<T>(include_inactive)) out.push_back(found);
  }
}

template <class T>
const std::vector<T*>& Engine::Found(bool include_inactive) const {
  detail::FoundListOf<T>& found = find_cache_.ListFor<T>(include_inactive);
  if (found.stale) {
    found.items.clear();
    if (active_scene_) CollectFrom(active_scene_->Roots(), include_inactive, found.items);
    CollectFrom(survivor_scene_->Roots(), include_inactive, found.items);
    found.stale = false;
  }
  return found.items;
}

template <class T>
std::vector<T*> Engine::FindAll(bool include_inactive) const {
  return Found<T>(include_inactive);
}

template <class T>
T* Engine::FindFirst(bool include_inactive) const {
  const std::vector<T*>& all = Found<T>(include_inactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T& Engine::Get() {
  static_assert(std::is_base_of_v<EngineService, T>, "engine services derive from EngineService");
  if (EngineService* existing = FindService(typeid(T))) return static_cast<T&>(*existing);
  if constexpr (std::is_constructible_v<T, Engine&>) {
    return static_cast<T&>(*AddService(typeid(T), std::make_unique<T>(*this), ServiceHooks::Of<T>()));
  } else {
    return static_cast<T&>(*MissingService(typeid(T).name()));
  }
}

template <class T>
T* Engine::Find() const {
  return static_cast<T*>(FindService(typeid(T)));
}

template <class T, class Implementation>
T& Engine::Provide(std::unique_ptr<Implementation> service) {
  static_assert(std::is_base_of_v<T, Implementation>, "a provided service implements T");
  if (FindService(typeid(T)) != nullptr) return static_cast<T&>(*RefuseService(typeid(T), typeid(T).name()));
  // The hooks are those of the implementation handed over, which may override more than T.
  return static_cast<T&>(*AddService(typeid(T), std::move(service), ServiceHooks::Of<Implementation>()));
}

}  // namespace garrison
