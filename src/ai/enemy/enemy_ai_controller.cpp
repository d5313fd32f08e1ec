/*
 * Builds an enemy's brain and states on its first tick, then steers them from outside: enabling
 * and disabling, freezing, the player going home, a mine's lure. The actions share one EnemyBrain,
 * so what is written to its cache here is what they read next. A destination travels in two steps:
 * CurrentStaticTarget is written, then a path is requested, and OnPathAnswer fills the cache only
 * while that destination still stands. Since the brain does not exist before Init, the calls that
 * can come earlier check for it and return.
 */
#include "ai/enemy/enemy_ai_controller.h"

#include "ai/enemy/enemy_actions.h"
#include "ai/enemy/enemy_animator.h"
#include "ai/enemy/enemy_health.h"
#include "ai/enemy/enemy_lure.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/pathfinding.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace garrison::ai {
namespace {

// A state made of freshly built actions, all sharing `brain`.
template <class... Actions>
std::unique_ptr<State> MakeState(EnemyBrain* brain) {
  // The fold adds the actions in the order of the template arguments. Each call builds its own
  // set, so the EnemySensor of one state has a check timer separate from that of another; only the
  // brain is common to them.
  State::Actions actions;
  (actions.push_back(std::make_unique<Actions>(brain)), ...);
  return std::make_unique<State>(std::move(actions));
}

}  // namespace

void EnemyAIController::Describe(FieldVisitor& v) {
  DescribeStateManager(v);
  v.Field("TurretHolder", TurretHolder);
  v.Field("StartOnEnable", StartOnEnable);
  v.Field("TargetLayers", TargetLayers);
  v.Field("EnemyLayers", EnemyLayers);
  v.Field("ProbLayer", ProbLayer);
  v.Field("Animator", Animator);
  v.Field("ConfigData", ConfigData);
  v.Field("IsPlayerOutsideToBase", IsPlayerOutsideToBase);
  v.Operation("FreezeEnemy", &EnemyAIController::FreezeEnemy);
  v.Operation("UnFreezeEnemy", &EnemyAIController::UnFreezeEnemy);
  v.Operation("StopChasingPlayer", &EnemyAIController::StopChasingPlayer);
}

// The order matters: the brain's references copy the controller's settings as they are now, the
// actions built in SetGeneralStates keep a raw pointer to the brain, and Idle can be entered only
// once it is registered.
void EnemyAIController::Init() {
  _health = GetEntity().GetComponent<EnemyHealth>();
  RigidBody* body = GetEntity().GetComponent<RigidBody>();
  _brain = std::make_unique<EnemyBrain>(EnemyAIReferences(this, &GetEntity(), body));
  _brain->Enable();
  SetGeneralStates();
  ChangeState(EnemyStates::Idle);
}

// DynamicChasing and Attack run at a creature, BaseAttack and Lured walk a path. Lured has no
// sensor, so its own actions do not turn the enemy to the player or a soldier, and Death has
// neither sensor nor movement.
void EnemyAIController::SetGeneralStates() {
  EnemyBrain* brain = _brain.get();
  RegisterState(StateKey::Of(EnemyStates::Idle), MakeState<EnemyIdle, EnemySensor>(brain));
  RegisterState(StateKey::Of(EnemyStates::DynamicChasing),
                MakeState<EnemyDynamicChasing, EnemySensor, EnemyChasingMovement>(brain));
  RegisterState(StateKey::Of(EnemyStates::BaseAttack),
                MakeState<EnemyBaseAttack, EnemySensor, EnemyPathMovement>(brain));
  RegisterState(StateKey::Of(EnemyStates::Attack),
                MakeState<EnemyMeleeAttack, EnemyBaseAttack, EnemySensor, EnemyChasingMovement>(brain));
  RegisterState(StateKey::Of(EnemyStates::Lured), MakeState<EnemyPathMovement, EnemyLandmineAttack>(brain));
  RegisterState(StateKey::Of(EnemyStates::Death), MakeState<EnemyDeath>(brain));
}

void EnemyAIController::OnEnabled() {
  // A chase of the player has no end of its own while the player lives: going back inside the
  // walls ends it, as the gate's flag turns false.
  if (IsPlayerOutsideToBase != nullptr && !_followsOutsideFlag) {
    // The flag keeps this to one subscription however often the enemy is enabled; OnDisabled
    // clears it together with the subscription.
    IsPlayerOutsideToBase->OnValueChanged.Subscribe(this, &EnemyAIController::OnPlayerOutsideChanged);
    _followsOutsideFlag = true;
  }
  if (StartOnEnable) SetActive(true);
  if (!_brain) return;  // a brand-new enemy initialises on its first tick
  // From here on it is a reused enemy: Enable takes the level's values as they are now, and
  // UnFreezeEnemy undoes a freeze that the last life may have ended in.
  _brain->Enable();
  ChangeState(EnemyStates::Idle);
  UnFreezeEnemy();
}

// Only the turn to false needs work here. When the player goes out, the sensor reads the flag
// itself at its next check.
void EnemyAIController::OnPlayerOutsideChanged() {
  if (!IsPlayerOutsideToBase->Value()) StopChasingPlayer();
}

void EnemyAIController::OnDisabled() {
  if (_followsOutsideFlag) {
    IsPlayerOutsideToBase->OnValueChanged.Unsubscribe(this, &EnemyAIController::OnPlayerOutsideChanged);
    _followsOutsideFlag = false;
  }
  // A path answer for this life must not reach the next one.
  GetEngine().Get<Pathfinding>().CancelRequests(Handle<Object>(this));
  if (!_brain) return;
  // The cache is emptied before the switch to Idle, so nothing of this life's target, path or
  // destination is left when the enemy is enabled again.
  _brain->ResetCache();
  _brain->Disable();
  ChangeState(EnemyStates::Idle);
}

// Also works before Init has filled `_health`, by looking the component up; the brain's references
// rely on this call. The result is null for an entity without an EnemyHealth.
EnemyHealth* EnemyAIController::Health() const {
  if (EnemyHealth* health = _health.Get()) return health;
  return GetEntity().GetComponent<EnemyHealth>();
}

void EnemyAIController::FreezeEnemy() {
  SetActive(false);
  SetAnimationRunning(false);
}

void EnemyAIController::UnFreezeEnemy() {
  SetActive(true);
  SetAnimationRunning(true);
}

// Disables the animation component and also sets its speed to 0, or back to 1. An enemy without an
// EnemyAnimator, or whose animator found no component, is left as it is.
void EnemyAIController::SetAnimationRunning(bool running) {
  EnemyAnimator* driver = Animator.Get();
  garrison::Animator* animation = driver ? driver->Controller() : nullptr;
  if (animation == nullptr) return;
  animation->SetEnabled(running);
  animation->speed = running ? 1.0f : 0.0f;
}

// A soldier as target is kept, since soldiers are chased inside the walls too. The tag is read
// from the root because the health may sit on a child entity.
void EnemyAIController::StopChasingPlayer() {
  if (!_brain) return;
  combat::HealthBase* target = _brain->EnemyCache.CurrentTarget.Get();
  // The player's character is the entity tagged "Player" (its root carries the tag).
  if (target == nullptr || target->GetEntity().Root().Tag() != "Player") return;
  // A strike still waiting for its halfway point reads this same target, so clearing it also keeps
  // that blow from the player unless the sensor sets a target again.
  _brain->EnemyCache.CurrentTarget.Reset();
  ChangeState(EnemyStates::BaseAttack);
}

std::string_view EnemyAIController::DebugCurrentState() const {
  const std::optional<StateKey> key = CurrentStateKey();
  return key ? key->Name() : std::string_view("None");
}

// The first mine wins: an enemy already lured ignores a second one until EndLure or another change
// of state.
void EnemyAIController::Lure(EnemyLure& mine) {
  if (!_brain || CurrentStateIs(EnemyStates::Lured)) return;
  EnemyHealth* health = _health.Get();
  if (health == nullptr || !health->IsAlive() || CurrentStateIs(EnemyStates::Death)) return;
  health->SetLandMine(&mine);
  // Must be set before the path is requested, as OnPathAnswer drops an answer whose target is not
  // the current destination. The last waypoint is kept, so the walk ends at the mine and not
  // beside it.
  _brain->EnemyCache.CurrentStaticTarget = mine.GetEntity().GetHandle();
  ChangeState(EnemyStates::Lured);
  RequestPathTo(mine.GetEntity().Position(), mine.GetEntity().GetHandle(), /*replace_last_waypoint=*/false);
}

void EnemyAIController::EndLure(EnemyLure& mine) {
  if (!_brain || !CurrentStateIs(EnemyStates::Lured)) return;
  // Only the mine the enemy is walking to or beating on may release it; the blast of another one
  // changes nothing.
  if (_brain->EnemyCache.CurrentStaticTarget.Get() != &mine.GetEntity()) return;
  // With the destination cleared, the next BaseAttack chooses a turret afresh instead of keeping
  // the mine.
  _brain->ResetCache();
  if (EnemyHealth* health = _health.Get()) health->SetLandMine(nullptr);
  ChangeState(EnemyStates::Idle);
}

// The callback holds a handle, not `this`, because the enemy may be gone when the answer comes.
// The last argument names the owner under which OnDisabled cancels the request.
void EnemyAIController::RequestPathTo(glm::vec3 end, Handle<Entity> for_target, bool replace_last_waypoint) {
  GetEngine().Get<Pathfinding>().RequestPath(
      GetEntity().Position(), end,
      [controller = Handle<EnemyAIController>(this), for_target, replace_last_waypoint](
          const std::vector<glm::vec3>& waypoints, bool error) {
        if (EnemyAIController* self = controller.Get())
          self->OnPathAnswer(waypoints, error, for_target, replace_last_waypoint);
      },
      Handle<Object>(this));
}

void EnemyAIController::OnPathAnswer(const std::vector<glm::vec3>& waypoints, bool error,
                                     Handle<Entity> for_target, bool replace_last_waypoint) {
  // A failed path is ignored: the enemy keeps what it had. So is an answer for a destination the
  // enemy has since given up, and an empty one (there is no last waypoint to move).
  if (error || waypoints.empty() || !_brain || !IsActiveAndEnabled()) return;
  EnemyCacheData& cache = _brain->EnemyCache;
  Entity* target = cache.CurrentStaticTarget.Get();
  if (target == nullptr || !(cache.CurrentStaticTarget == for_target)) return;
  cache.CurrentPath.assign(waypoints.begin(), waypoints.end());
  cache.HasPath = true;
  // A new path is walked from its first waypoint, whatever index the old one had reached.
  cache.CurrentPathIndex = 0;
  if (replace_last_waypoint) {
    // Spread along the wall in front of the turret.
    const float along = GetEngine().Get<Random>().Range(-2.0f, 2.0f);
    // Moves the end sideways along the point's right axis: a draw of 1.5 ends the walk 1.5 units
    // to its right, -2 two units to its left. The check for an empty answer above is what makes
    // back() valid.
    cache.CurrentPath.back() = target->Position() + target->Right() * along;
  }
}

}  // namespace garrison::ai
