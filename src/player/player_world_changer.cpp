/*
 * Chains tweens and one saved flag into a walk from world to world. TryChangeWorld tests whether
 * the world is over and takes the controls away; then the end of each walk starts the next step:
 * to the boss's spot, to the end point, then the scene load. In the scene that follows,
 * OnFirstTick finds the flag and runs the entry walk, whose end clears the flag and gives the
 * controls back. The flag carries the change across the load, while _walking blocks a second
 * start.
 */
#include "player/player_world_changer.h"

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/save_store.h"
#include "platform/tween.h"
#include "player/player_animation_controller.h"
#include "player/player_movement.h"
#include "player/player_rotate_controller.h"
#include "progression/base_progression.h"

namespace garrison::player {

namespace {
// Drops the height, because the player is moved exactly onto the resulting point: a boss at (4,
// 2.5, 30) gives (4, 0, 30).
glm::vec3 AtGround(glm::vec3 point) {
  return {point.x, 0.0f, point.z};
}
}  // namespace

void PlayerWorldChanger::Describe(FieldVisitor& v) {
  v.Field("PlayerTransform", PlayerTransform);
  v.Field("WorldEndPoint", WorldEndPoint);
  v.Field("BaseStartPoint", BaseStartPoint);
  v.Field("NewWorldBeginPoint", NewWorldBeginPoint);
  v.Field("CurrentBaseIndex", CurrentBaseIndex);
  v.Field("LastBoss", LastBoss);
  v.Field("BossToExitMoveDuration", BossToExitMoveDuration, Range::AtLeast(0));
  v.Field("OnWorldChange", OnWorldChange);
  v.Field("OnPlayerArrivedStartPoint", OnPlayerArrivedStartPoint);
  v.Operation("TryChangeWorld", &PlayerWorldChanger::TryChangeWorld);
}

void PlayerWorldChanger::OnCreated() {
  // Taken at creation, so the walk has its goal even if the boss entity has moved or gone by then.
  if (const combat::HealthBase* boss = LastBoss.Get()) _bossPosition = AtGround(boss->GetEntity().Position());
}

Entity* PlayerWorldChanger::Player() const {
  return PlayerTransform != nullptr ? PlayerTransform->Value().Get() : nullptr;
}

// The entity with the rotate controller does the turning while the player entity does the moving;
// without such a controller one entity does both.
Entity& PlayerWorldChanger::CharacterModel(Entity& player) const {
  if (PlayerRotateController* rotate = player.GetComponentInChildren<PlayerRotateController>())
    return rotate->GetEntity();
  return player;
}

bool PlayerWorldChanger::WorldIsOver() const {
  if (CurrentBaseIndex == nullptr) return false;
  const int level = CurrentBaseIndex->Value();
  // Any other position means the base level is still partway through a world, so there is nothing
  // to leave yet.
  if (progression::PositionInWorld(level) != 0) return false;
  const combat::HealthBase* boss = LastBoss.Get();
  // A boss that is unset or already gone counts as fallen; a living one holds the player back.
  if (boss != nullptr && boss->IsAlive()) return false;
  const Engine& engine = GetEngine();
  const int next_scene = progression::SceneIndexOfBaseLevel(level);
  // The level already belongs to this world: a scene start at base 1 or 6 (whose boss, never
  // enabled, counts as fallen) must not walk out and load the same world again and again.
  if (engine.ActiveScene() != nullptr && engine.ActiveScene()->Index() == next_scene) return false;
  // Tested before any control is taken, so at the end of the last world the player simply keeps
  // playing.
  if (!engine.HasScene(next_scene)) {
    DevLog::Info("Base level " + std::to_string(level) +
                 " has no world yet: the player stays in the last one");
    return false;
  }
  return true;
}

void PlayerWorldChanger::TryChangeWorld() {
  // A second start during a walk would run TakeControls again, and that would record the forced
  // kinematic and immortal values as the ones to restore.
  if (_walking || !WorldIsOver()) return;
  Entity* player = Player();
  if (player == nullptr) return;
  TakeControls(*player);
  WalkToExit();
}

// Used on both sides of the change. On the way out the scene is left with the controls still off;
// on the way in ArrivedInNewWorld undoes this.
void PlayerWorldChanger::TakeControls(Entity& player) {
  _walking = true;
  // The automatic choice of animation is off so that it does not compete with the run ScriptedWalk
  // sets on each update.
  if (PlayerAnimationController* animation = player.GetComponentInChildren<PlayerAnimationController>())
    animation->SetUpdateAnimationAutomatically(false);
  if (PlayerMovement* movement = player.GetComponent<PlayerMovement>()) movement->SetMovementActive(false);
  if (PlayerRotateController* rotate = player.GetComponentInChildren<PlayerRotateController>())
    rotate->SetRotationActive(false);
  // The walk moves the body, not the physics; and a scripted walk past the last enemies must not
  // end in a fall.
  if (RigidBody* body = player.GetComponent<RigidBody>()) {
    // Recorded before it is overwritten, so that GiveControlsBack restores the former value
    // instead of assuming one.
    _wasKinematic = body->IsKinematic();
    body->SetKinematic(true);
  }
  if (combat::HealthBase* health = player.GetComponent<combat::HealthBase>()) {
    _wasImmortal = health->Immortal;
    health->Immortal = true;
  }
  // Raised last, so listeners find the controls already off.
  if (OnWorldChange != nullptr) OnWorldChange->Raise();
}

// Only the immortal and kinematic flags return to their recorded values; animation, movement and
// rotation are switched on whatever they were before. Call it only after TakeControls has recorded
// those flags.
void PlayerWorldChanger::GiveControlsBack(Entity& player) {
  if (combat::HealthBase* health = player.GetComponent<combat::HealthBase>()) health->Immortal = _wasImmortal;
  if (RigidBody* body = player.GetComponent<RigidBody>()) body->SetKinematic(_wasKinematic);
  if (PlayerAnimationController* animation = player.GetComponentInChildren<PlayerAnimationController>())
    animation->SetUpdateAnimationAutomatically(true);
  if (PlayerMovement* movement = player.GetComponent<PlayerMovement>()) movement->SetMovementActive(true);
  if (PlayerRotateController* rotate = player.GetComponentInChildren<PlayerRotateController>())
    rotate->SetRotationActive(true);
  _walking = false;
}

void PlayerWorldChanger::WalkToExit() {
  Entity* player = Player();
  if (player == nullptr) return;
  Tweens& tweens = GetEngine().Get<Tweens>();
  tweens.LookAt(CharacterModel(*player), _bossPosition, TURN_DURATION).SetEase(Ease::InOutSine);
  // Being speed based, the tween reads its last argument as units per second: a boss spot 21 units
  // away takes 3 seconds at 7.
  tweens.Move(*player, _bossPosition, WALK_TO_BOSS_SPEED)
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .OnComplete([self = Handle<PlayerWorldChanger>(this)] {
        // The handle is resolved when the walk ends, so a changer destroyed in the meantime is not
        // called.
        if (PlayerWorldChanger* changer = self.Get()) changer->WalkOut();
      });
}

void PlayerWorldChanger::WalkOut() {
  Entity* player = Player();
  if (player == nullptr) return;
  const Entity* end = WorldEndPoint.Get();
  // Without an end point the goal is the player's own spot, so the chain can still go on to
  // LeaveWorld.
  const glm::vec3 exit = end != nullptr ? end->Position() : player->Position();
  Tweens& tweens = GetEngine().Get<Tweens>();
  tweens.LookAt(CharacterModel(*player), exit, TURN_DURATION).SetEase(Ease::InOutSine);
  ScriptedWalk(*player, exit).OnComplete([self = Handle<PlayerWorldChanger>(this)] {
    if (PlayerWorldChanger* changer = self.Get()) changer->LeaveWorld();
  });
}

// The duration is fixed, so the speed follows from the distance: with 7 seconds, 35 units are
// walked at 5 units per second. The caller hangs the next step on the returned tween.
Tween PlayerWorldChanger::ScriptedWalk(Entity& player, glm::vec3 goal) {
  PlayerAnimationController* animation = player.GetComponentInChildren<PlayerAnimationController>();
  return GetEngine()
      .Get<Tweens>()
      .Move(player, goal, BossToExitMoveDuration)
      .SetEase(Ease::Linear)
      .OnUpdate([animation = Handle<PlayerAnimationController>(animation)] {
        if (PlayerAnimationController* running = animation.Get()) running->SetNormalRunning();
      });
}

void PlayerWorldChanger::LeaveWorld() {
  SaveStore& store = GetEngine().Get<SaveStore>();
  store.SetBool(KEY_IS_WORLD_CHANGED, true);
  // Written now: an app killed in the transition scene still walks into the new world next time.
  store.Save();
  GetEngine().LoadScene(WORLD_CHANGE_SCENE_INDEX);
}

void PlayerWorldChanger::OnFirstTick() {
  // The flag defaults to false, so an ordinary scene start leaves the player where it is.
  if (GetEngine().Get<SaveStore>().GetBool(KEY_IS_WORLD_CHANGED, false)) StartSequence(EnterNewWorldCo());
}

Sequence PlayerWorldChanger::EnterNewWorldCo() {
  // One frame on, so that the character's own first tick (which hands it the controls) is over.
  co_await WaitNextFrame();
  Entity* player = Player();
  if (player == nullptr) co_return;
  // Placed before the turn and the walk are set up, so both start from the begin point; without
  // one the player walks from where it stands.
  if (const Entity* begin = NewWorldBeginPoint.Get()) player->SetPosition(begin->Position());
  TakeControls(*player);
  Tweens& tweens = GetEngine().Get<Tweens>();
  if (const Entity* look = WorldEndPoint.Get())
    tweens.LookAt(CharacterModel(*player), look->Position(), TURN_DURATION).SetEase(Ease::InOutSine);
  const Entity* start = BaseStartPoint.Get();
  ScriptedWalk(*player, start != nullptr ? start->Position() : player->Position())
      .OnComplete([self = Handle<PlayerWorldChanger>(this)] {
        if (PlayerWorldChanger* changer = self.Get()) changer->ArrivedInNewWorld();
      });
}

void PlayerWorldChanger::ArrivedInNewWorld() {
  // Cleared on arrival and not when the walk starts, so an entry walk that was cut short can be
  // played again at the next scene start.
  GetEngine().Get<SaveStore>().SetBool(KEY_IS_WORLD_CHANGED, false);
  if (Entity* player = Player()) GiveControlsBack(*player);
  // Raised after the controls are back, so a listener may act on a player who can move.
  if (OnPlayerArrivedStartPoint != nullptr) OnPlayerArrivedStartPoint->Raise();
}

}  // namespace garrison::player
