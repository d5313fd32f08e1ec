#pragma once
// The animator: the controller parameters the game writes (bool, int, float, trigger, by name),
// the hand and foot IK goals set in the IK pass, and the animation events that the authored clips
// raise at set moments.
//
// Headless there are no clips to play. What the game relies on is kept exactly:
//   - Parameters are stored and read back. A trigger stays set until the animator's next update
//     takes it (as a transition would) or ResetTrigger clears it first.
//   - Animation events come from the controller asset: "when trigger X is taken, raise event E
//     N seconds of clip time later" (one-shot clips, e.g. the boss's melee impact), and "while bool
//     B is true, raise event E every N seconds" (looping clips, e.g. a mining swing). Clip time runs
//     at the scaled frame time times the playback speed; it stands still while the animator is
//     disabled or its speed is 0, so no event is raised then. A one-shot clip is cut short by the
//     next one-shot clip of the same layer, as a state is left by its next transition. Once the
//     animator or its entity (or a parent) is marked for destruction, no further event is raised.
//   - Events go to the handlers registered on this animator under the event's name (the components
//     of the entity register theirs when created); an event without a handler writes a warning to
//     the development log.
//   - After the events, the IK pass: goal weights drop to 0 and the OnAnimatorIK callbacks set the
//     goals they want for this frame.
// The engine updates animators once per frame after the frame's ticks and timers, before the late
// ticks (the Animation service).

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace garrison {

enum class AnimatorParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// What the authored controller says about parameters and clip events.
struct AnimatorController {
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float default_value = 0.0f;  // bools and triggers: non-zero is true
  };
  struct ClipEvent {
    std::string event;
    float time = 0.0f;  // seconds of clip time from the start of the clip
  };
  // A one-shot clip started when its trigger is taken; it replaces the one-shot clip running on
  // its layer (whose events not yet raised are dropped), also when it has no events itself.
  struct TriggeredClip {
    std::string trigger;
    int layer = 0;
    std::vector<ClipEvent> events;
  };
  // A looping clip that plays while a bool is true, from its start each time the bool turns true.
  struct LoopingClip {
    std::string while_bool;
    float length = 1.0f;            // seconds of clip time per loop; loops shorter than 0.01 s do not play
    std::vector<ClipEvent> events;  // times within one loop
  };
  std::string name;
  std::vector<Parameter> parameters;
  std::vector<TriggeredClip> triggered_clips;
  std::vector<LoopingClip> looping_clips;
};

// An animation controller as content authors it: its parameters by type (defaults 0 / false) and
// the one-shot clips raised by triggers. Clips with looping events stay code-built for now.
class AnimatorControllerAsset : public Asset {
 public:
  // An event of a one-shot clip: its name and its moment in seconds of clip time.
  struct ClipEventEntry {
    std::string Event;
    float Time = 0.0f;
    void Describe(FieldVisitor& v);
  };
  // A one-shot clip started when `Trigger` (one of the trigger parameters) is taken.
  struct TriggeredClipEntry {
    std::string Trigger;
    int Layer = 0;
    std::vector<ClipEventEntry> Events;
    void Describe(FieldVisitor& v);
  };

  std::vector<std::string> FloatParameters;
  std::vector<std::string> IntParameters;
  std::vector<std::string> BoolParameters;
  std::vector<std::string> TriggerParameters;
  std::vector<TriggeredClipEntry> TriggeredClips;

  void Describe(FieldVisitor& v) override;
  // Built once, on first use; every animator naming this asset shares it.
  std::shared_ptr<const AnimatorController> Controller();

 private:
  std::shared_ptr<const AnimatorController> built_;
};

enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

struct IKGoalState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float position_weight = 0.0f;
  float rotation_weight = 0.0f;
};

enum class AnimatorUpdateMode : int { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
 public:
  // Configuration (authored) ------------------------------------------------------------------
  std::shared_ptr<const AnimatorController> controller;  // none: parameters appear as they are set
  AnimatorControllerAsset* controller_asset =
      nullptr;         // content's controller, used when `controller` is none
  float speed = 1.0f;  // playback speed
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::Normal;

  void Describe(FieldVisitor& v) override;

  // Parameters --------------------------------------------------------------------------------
  // Setting a parameter under a name used with another type writes a development-log warning and
  // changes nothing; reading a missing parameter gives 0 / false.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void ResetAllTriggers();
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // Set and not yet taken by an update.
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  std::vector<std::string> ParameterNames(AnimatorParameterType type) const;

  // Animation events --------------------------------------------------------------------------
  // `owner` is the component the handler belongs to; the handler is dropped once it is destroyed.
  void AddEventHandler(std::string_view event, const Object& owner, std::function<void()> handler);
  // Raises an event now, as a clip would (content and tests).
  void RaiseEvent(std::string_view event);
  // One-shot events waiting for their moment.
  std::size_t PendingEventCount() const { return pending_.size(); }

  // IK ----------------------------------------------------------------------------------------
  // Called in every IK pass; set the goals from here.
  CallbackList<Animator&> OnAnimatorIK;
  void SetIKPosition(AvatarIKGoal goal, glm::vec3 position) { Goal(goal).position = position; }
  void SetIKRotation(AvatarIKGoal goal, glm::quat rotation) { Goal(goal).rotation = rotation; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  const IKGoalState& GetIKGoal(AvatarIKGoal goal) const { return goals_[Index(goal)]; }

  // Engine side -------------------------------------------------------------------------------
  // One animator update of `clip_delta` seconds of clip time: triggers are taken, clip time
  // advances, due events are raised, then the IK pass runs.
  void UpdateAnimator(float clip_delta);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    float value;
    bool trigger_set;
  };
  struct Pending {
    std::string event;
    float remaining;  // clip time until it is raised
    int layer;
  };
  struct Loop {
    AnimatorController::LoopingClip clip;
    double clip_time;  // into the current play; restarts when the bool turns true
    bool playing;
  };
  static std::size_t Index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal) & 3u; }
  IKGoalState& Goal(AvatarIKGoal goal) { return goals_[Index(goal)]; }
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  Parameter* FindOrAdd(std::string_view name, AnimatorParameterType type);
  Parameter* Add(std::string_view name, Parameter parameter);
  void BindController();
  void TakeTriggers();
  void AdvanceClips(float clip_delta);
  void RunIKPass();
  void ClearPlayback();

  std::map<std::string, Parameter, std::less<>> parameters_;
  // The parameters again as a flat list of (name, parameter), names pointing into the map's keys
  // (map entries never move and are never removed). Units set a few parameters every frame; a scan
  // of a handful of names that mostly differ in length beats walking the tree's string compares.
  std::vector<std::pair<std::string_view, Parameter*>> lookup_;
  std::map<std::string, CallbackList<>, std::less<>> handlers_;
  std::vector<Pending> pending_;
  std::vector<Loop> loops_;
  std::vector<std::string> due_loops_;        // looping events due in this update
  std::vector<std::string> set_triggers_;     // in the order they were set
  std::vector<std::string> taking_triggers_;  // the ones being taken in this update
  IKGoalState goals_[4];
  std::shared_ptr<const AnimatorController> bound_;  // the controller the loops were built from
};

// Updates every enabled animator once per frame (in the services' timer step, after the ticks).
class Animation final : public EngineService {
 public:
  explicit Animation(Engine&) {}
  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  friend class Animator;
  std::vector<Handle<Animator>> animators_;
  // The frame's copy of animators_ (handlers may enable or disable others while it is walked),
  // kept between frames so that a warm frame allocates nothing.
  std::vector<Handle<Animator>> advancing_;
};

}  // namespace garrison
