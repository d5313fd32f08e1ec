#pragma once
// Leaving a world for the next one. Once the last boss of a world has fallen (and the base level
// has moved on to the next world's first base), the character walks over to where the boss stood,
// then out of the world to its end point; there the game remembers that a world change is under
// way and opens the transition scene, which loads the next world. In the new world the character
// enters at the world's begin point and walks to the first base before the player takes over.
//
// During both walks the controls are off, the body follows the walk rather than the physics and
// the character cannot be hurt. A world that is already the one of the base level does not leave
// itself (every scene start announces the current base, also at base 1 or 6), and the last world
// of the game has nowhere to go.

#include <string>

#include "combat/health_base.h"
#include "core/game_event.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/sequence.h"
#include "platform/tween.h"

namespace garrison::player {

class PlayerMovement;
class PlayerRotateController;
class PlayerAnimationController;

class PlayerWorldChanger : public Component {
 public:
  static constexpr const char* KEY_IS_WORLD_CHANGED = "is_world_changed";
  static constexpr int WORLD_CHANGE_SCENE_INDEX = 2;
  static constexpr float TURN_DURATION = 0.35f;
  static constexpr float WALK_TO_BOSS_SPEED = 7.0f;  // units per second

  // Configuration -------------------------------------------------------------------------------
  core::TransformRef* PlayerTransform = nullptr;
  Handle<Entity> WorldEndPoint;       // where the player leaves; in a new world, where it first looks
  Handle<Entity> BaseStartPoint;      // where the walk into a new world ends
  Handle<Entity> NewWorldBeginPoint;  // where the player appears in a new world
  core::IntRef* CurrentBaseIndex = nullptr;
  Handle<combat::HealthBase> LastBoss;  // its fall ends the world
  float BossToExitMoveDuration = 7.0f;  // seconds of each scripted walk
  core::GameEvent* OnWorldChange = nullptr;
  core::GameEvent* OnPlayerArrivedStartPoint = nullptr;

  void Describe(FieldVisitor& v) override;

  // Operations ----------------------------------------------------------------------------------
  // Starts the walk out of the world when the world is over (wired to the base-unlocked event).
  void TryChangeWorld();

  bool IsWalking() const { return _walking; }

  void OnCreated() override;
  void OnFirstTick() override;

 private:
  Entity* Player() const;
  Entity& CharacterModel(Entity& player) const;
  bool WorldIsOver() const;
  // Controls off (or back on) for a scripted walk.
  void TakeControls(Entity& player);
  void GiveControlsBack(Entity& player);
  void WalkToExit();
  void WalkOut();
  // Walks the character to `goal` in the authored time, running on the spot as it goes.
  Tween ScriptedWalk(Entity& player, glm::vec3 goal);
  void LeaveWorld();
  Sequence EnterNewWorldCo();
  void ArrivedInNewWorld();

  glm::vec3 _bossPosition{0.0f};
  bool _walking = false;
  bool _wasImmortal = false;
  bool _wasKinematic = false;
};

}  // namespace garrison::player
