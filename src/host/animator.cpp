/*
 * Drives animation as timed events rather than poses: triggers start clips whose events wait in
 * pending_, and looping clips raise theirs while a bool parameter is true. Animation::Advance
 * walks the enabled animators and passes each its scaled or unscaled delta. UpdateAnimator then
 * ages pending events, takes triggers, advances loops, and raises the due events before the IK
 * pass. Handlers can switch off or destroy animators, so lists are copied before calling out and
 * the state is checked again afterwards. AnimatorControllerAsset turns authored data into the
 * controller that BindController reads.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/describe.h"
#include "platform/dev_log.h"
#include "platform/entity.h"

namespace garrison {

namespace {

// Loops with more passes than this in one update (a huge frame) raise only the last ones.
constexpr int MAX_LOOPS_PER_UPDATE = 16;
// Shorter loops raise nothing; the length is a divisor in AdvanceClips, and a tiny one would give
// huge pass numbers.
constexpr float MIN_LOOP_LENGTH = 0.01f;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// A unit marked for destruction this frame is gone for the game, though it is freed only at the
// end of the frame: its clips raise nothing more (a dead unit's swing must not land its blow).
bool BeingDestroyed(const Component& component) {
  if (component.IsDestroyPending()) return true;
  // A pending ancestor counts as well, even when the component itself carries no mark.
  for (const Entity* entity = &component.GetEntity(); entity != nullptr; entity = entity->Parent()) {
    if (entity->IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

// ---- Parameters -----------------------------------------------------------------------------

Animator::Parameter* Animator::Find(std::string_view name) {
  for (const auto& [key, parameter] : lookup_) {
    if (key == name) return parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  return const_cast<Animator*>(this)->Find(name);
}

Animator::Parameter* Animator::Add(std::string_view name, Parameter parameter) {
  auto [entry, added] = parameters_.emplace(std::string(name), parameter);
  // lookup_ points into parameters_, so entries there must keep their address; no method here
  // erases one. A duplicate name leaves the first parameter as it was.
  if (added) lookup_.emplace_back(entry->first, &entry->second);
  return &entry->second;
}

Animator::Parameter* Animator::FindOrAdd(std::string_view name, AnimatorParameterType type) {
  // Binding first lets the controller's types win; otherwise a set call made before the first
  // update could create the parameter with another type.
  BindController();
  if (Parameter* existing = Find(name)) {
    if (existing->type == type) return existing;
    DevLog::Warning("Animator on '" + GetEntity().Name() + "': parameter '" + std::string(name) + "' is a " +
                    TypeName(existing->type) + ", not a " + TypeName(type));
    // Null tells the setters to leave the parameter untouched.
    return nullptr;
  }
  return Add(name, Parameter{type, 0.0f, false});
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = FindOrAdd(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = FindOrAdd(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = FindOrAdd(name, AnimatorParameterType::Float)) p->value = value;
}

void Animator::SetTrigger(std::string_view name) {
  Parameter* p = FindOrAdd(name, AnimatorParameterType::Trigger);
  // A trigger set twice before it is taken still counts once, so its name is queued a single time.
  if (p == nullptr || p->trigger_set) return;
  p->trigger_set = true;
  set_triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  Parameter* p = Find(name);
  if (p == nullptr || p->type != AnimatorParameterType::Trigger) return;
  p->trigger_set = false;
  std::erase(set_triggers_, name);
}

void Animator::ResetAllTriggers() {
  for (auto& [name, p] : parameters_) p.trigger_set = false;
  set_triggers_.clear();
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  // A missing parameter or one of another type reads as false, and in the number getters below as
  // zero, without a warning.
  return p != nullptr && p->type == AnimatorParameterType::Bool && p->value != 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr && p->type == AnimatorParameterType::Int ? static_cast<int>(p->value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr && p->type == AnimatorParameterType::Float ? p->value : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p != nullptr && p->type == AnimatorParameterType::Trigger && p->trigger_set;
}

bool Animator::HasParameter(std::string_view name) const {
  return Find(name) != nullptr;
}

std::vector<std::string> Animator::ParameterNames(AnimatorParameterType type) const {
  std::vector<std::string> names;
  for (const auto& [name, p] : parameters_) {
    if (p.type == type) names.push_back(name);
  }
  return names;
}

void Animator::BindController() {
  // Returning early for an unchanged controller keeps this cheap enough to call from FindOrAdd and
  // each update.
  if (bound_ == controller) return;
  bound_ = controller;
  loops_.clear();
  if (!controller) return;
  for (const AnimatorController::Parameter& authored : controller->parameters) {
    // Values the game set before a controller came, or under an earlier one, are kept with their
    // type.
    if (Find(authored.name) != nullptr) continue;
    const bool flag = authored.default_value != 0.0f;
    Parameter p{authored.type, authored.default_value, false};
    // Defaults are brought into the stored form: a bool of 0.5 becomes 1, an int of 2.7 becomes 2,
    // and a trigger starts unset.
    if (authored.type == AnimatorParameterType::Bool) p.value = flag ? 1.0f : 0.0f;
    if (authored.type == AnimatorParameterType::Int) p.value = std::trunc(authored.default_value);
    if (authored.type == AnimatorParameterType::Trigger) p.value = 0.0f;
    Add(authored.name, p);
  }
  for (const AnimatorController::LoopingClip& clip : controller->looping_clips) {
    loops_.push_back(Loop{clip, 0.0, false});
  }
}

// ---- Events ---------------------------------------------------------------------------------

void Animator::AddEventHandler(std::string_view event, const Object& owner, std::function<void()> handler) {
  auto found = handlers_.find(event);
  if (found == handlers_.end()) found = handlers_.emplace(std::string(event), CallbackList<>{}).first;
  found->second.Add(owner, std::move(handler));
}

void Animator::RaiseEvent(std::string_view event) {
  auto found = handlers_.find(event);
  if (found == handlers_.end() || found->second.Empty()) {
    DevLog::Warning("Animation event '" + std::string(event) + "' on '" + GetEntity().Name() +
                    "' has no receiver");
    return;
  }
  found->second.Invoke();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).position_weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotation_weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- Update ---------------------------------------------------------------------------------

void Animator::UpdateAnimator(float clip_delta) {
  BindController();
  if (!(clip_delta > 0.0f)) clip_delta = 0.0f;  // no backwards playback of events; NaN stands still
  // A handler may destroy this animator; the handle shows that before any member is read again.
  Handle<Animator> self(this);

  // Clips already running advance first; clips started now begin at their time 0.
  for (Pending& pending : pending_) pending.remaining -= clip_delta;
  TakeTriggers();

  // Due events leave pending_ before the first is raised, because a handler can change that list,
  // for instance by deactivating the entity and so reaching ClearPlayback. With times left of 0.1
  // and 0.3 and a delta of 0.2, the first becomes -0.1 and is due, while the second waits with
  // 0.1.
  std::vector<std::string> due;
  // The stable sort raises overdue events in time order and keeps queue order for ties.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.remaining < b.remaining; });
  while (!pending_.empty() && pending_.front().remaining <= 0.0f) {
    due.push_back(std::move(pending_.front().event));
    pending_.erase(pending_.begin());
  }
  AdvanceClips(clip_delta);  // appends the looping clips' events to `due_loops_`

  for (const std::string& event : due) {
    RaiseEvent(event);
    if (!self || !IsActiveAndEnabled() || BeingDestroyed(*this)) return;  // a handler switched it off
  }
  std::vector<std::string> loop_events;
  loop_events.swap(due_loops_);
  for (const std::string& event : loop_events) {
    RaiseEvent(event);
    if (!self || !IsActiveAndEnabled() || BeingDestroyed(*this)) return;
  }
  RunIKPass();
}

void Animator::TakeTriggers() {
  // Both lists keep their room from frame to frame: setting a trigger allocates nothing once warm.
  std::vector<std::string>& taken = taking_triggers_;
  // Triggers that event handlers set during this update land in set_triggers_ and wait for the
  // next one.
  taken.swap(set_triggers_);
  set_triggers_.clear();
  for (const std::string& name : taken) {
    Parameter* p = Find(name);
    if (p == nullptr || !p->trigger_set) continue;
    // The trigger is used up even when no clip answers it.
    p->trigger_set = false;
    if (!controller) continue;
    for (const AnimatorController::TriggeredClip& clip : controller->triggered_clips) {
      if (clip.trigger != name) continue;
      // A new clip cuts off what its layer still had pending, while other layers play on. If one
      // trigger names two clips on the same layer, the later entry replaces the first.
      std::erase_if(pending_, [&](const Pending& pending) { return pending.layer == clip.layer; });
      for (const AnimatorController::ClipEvent& event : clip.events) {
        // An event at time 0 is due in this same update, since UpdateAnimator collects due events
        // after taking triggers.
        pending_.push_back(Pending{event.event, std::max(0.0f, event.time), clip.layer});
      }
    }
  }
  taken.clear();
}

void Animator::AdvanceClips(float clip_delta) {
  for (Loop& loop : loops_) {
    const float length = loop.clip.length;
    // The negated comparison also turns away a NaN length. Once stopped, a loop starts from 0 the
    // next time its bool is true.
    if (!GetBool(loop.clip.while_bool) || !(length >= MIN_LOOP_LENGTH)) {
      loop.playing = false;
      continue;
    }
    double previous;
    if (!loop.playing) {
      loop.playing = true;
      loop.clip_time = 0.0;
      previous = -1e-9;  // events at time 0 belong to the start
    } else {
      previous = loop.clip_time;
      // clip_time is not wrapped at the end of a pass, so its quotient by the length gives the
      // pass number.
      loop.clip_time += clip_delta;
    }
    const double now = loop.clip_time;
    // Caps catching up: if the clip went from pass 20 to pass 100, first is max(20, 100 - 16 + 1)
    // = 85, and the 16 passes 85 to 100 are raised.
    const long first = std::max(static_cast<long>(std::floor(previous / length)),
                                static_cast<long>(std::floor(now / length)) - MAX_LOOPS_PER_UPDATE + 1);
    const long last = static_cast<long>(std::floor(now / length));
    for (long pass = first; pass <= last; ++pass) {
      std::vector<const AnimatorController::ClipEvent*> events;
      for (const AnimatorController::ClipEvent& event : loop.clip.events) events.push_back(&event);
      std::stable_sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->time < b->time; });
      for (const AnimatorController::ClipEvent* event : events) {
        const double at = static_cast<double>(pass) * length + event->time;
        // The half-open interval raises an event once even when an update ends exactly on it. With
        // length 1, an event at 0.4 and time moving from 0.9 to 2.5, passes 1 and 2 give 1.4 and
        // 2.4, while 0.4 is already past.
        if (at > previous && at <= now) due_loops_.push_back(event->event);
      }
    }
  }
}

void Animator::RunIKPass() {
  if (OnAnimatorIK.Empty()) return;
  // Weights start from zero on each pass, so a handler must set the ones it wants every update.
  for (IKGoalState& goal : goals_) goal.position_weight = goal.rotation_weight = 0.0f;
  OnAnimatorIK.Invoke(*this);
}

// Loops restart from time 0 and triggers are dropped, but bool, int and float parameters keep
// their values.
void Animator::ClearPlayback() {
  pending_.clear();
  due_loops_.clear();
  for (Loop& loop : loops_) loop.playing = false;
  ResetAllTriggers();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void AnimatorControllerAsset::ClipEventEntry::Describe(FieldVisitor& v) {
  v.Field("Event", Event);
  v.Field("Time", Time, Range::AtLeast(0));
  v.Require(!Event.empty(), "Event", "a clip event needs a name");
}

void AnimatorControllerAsset::TriggeredClipEntry::Describe(FieldVisitor& v) {
  v.Field("Trigger", Trigger);
  v.Field("Layer", Layer, Range::AtLeast(0));
  v.Field("Events", Events);
}

void AnimatorControllerAsset::Describe(FieldVisitor& v) {
  v.Field("FloatParameters", FloatParameters);
  v.Field("IntParameters", IntParameters);
  v.Field("BoolParameters", BoolParameters);
  v.Field("TriggerParameters", TriggerParameters);
  v.Field("TriggeredClips", TriggeredClips);
  // A clip started by a trigger the controller does not have would never play, and its events
  // (a boss's melee impact) would silently never come.
  for (const TriggeredClipEntry& clip : TriggeredClips) {
    const bool known = std::find(TriggerParameters.begin(), TriggerParameters.end(), clip.Trigger) !=
                       TriggerParameters.end();
    v.Require(known, "TriggeredClips",
              "the clip's trigger \"" + clip.Trigger + "\" is not a trigger parameter");
  }
}

std::shared_ptr<const AnimatorController> AnimatorControllerAsset::Controller() {
  // The controller is built once and shared by the animators using this asset; later edits to the
  // asset's fields do not reach it.
  if (built_) return built_;
  auto built = std::make_shared<AnimatorController>();
  built->name = AssetId();
  const auto add = [&](const std::vector<std::string>& names, AnimatorParameterType type) {
    for (const std::string& name : names) built->parameters.push_back({name, type, 0.0f});
  };
  add(FloatParameters, AnimatorParameterType::Float);
  add(IntParameters, AnimatorParameterType::Int);
  add(BoolParameters, AnimatorParameterType::Bool);
  add(TriggerParameters, AnimatorParameterType::Trigger);
  for (const TriggeredClipEntry& clip : TriggeredClips) {
    AnimatorController::TriggeredClip built_clip{clip.Trigger, clip.Layer, {}};
    for (const ClipEventEntry& event : clip.Events) built_clip.events.push_back({event.Event, event.Time});
    built->triggered_clips.push_back(std::move(built_clip));
  }
  built_ = std::move(built);
  return built_;
}

void Animator::Describe(FieldVisitor& v) {
  v.Field("Controller", controller_asset);
  v.Field("Speed", speed, Range::AtLeast(0));
}

void Animator::OnCreated() {
  // A controller assigned in code takes precedence over the asset.
  if (!controller && controller_asset != nullptr) controller = controller_asset->Controller();
  BindController();
}

void Animator::OnEnabled() {
  GetEngine().Get<Animation>().animators_.push_back(this);
}

void Animator::OnDisabled() {
  // The Animation service may not be found, in which case there is no list to leave.
  if (auto* animation = GetEngine().Find<Animation>()) {
    std::erase_if(animation->animators_, [this](const Handle<Animator>& h) { return !h || h.Get() == this; });
  }
  // Switching only the animator off pauses it; taking its entity out of the scene (a pooled unit
  // returning to its pool) ends what it was playing, so nothing carries over into its next life.
  if (!GetEntity().ActiveInHierarchy()) ClearPlayback();
}

void Animation::Advance(float scaled_delta, float unscaled_delta) {
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
  advancing_.assign(animators_.begin(), animators_.end());  // handlers may enable or disable others
  for (const Handle<Animator>& handle : advancing_) {
    Animator* animator = handle.Get();
    // An animator enabled by a handler waits for the next Advance, since it is missing from the
    // copy; one disabled or destroyed earlier in this pass is skipped here.
    if (animator == nullptr || !animator->IsActiveAndEnabled() || BeingDestroyed(*animator)) continue;
    const float delta =
        animator->update_mode == AnimatorUpdateMode::UnscaledTime ? unscaled_delta : scaled_delta;
    animator->UpdateAnimator(delta * animator->speed);
  }
}

}  // namespace garrison
