#pragma once
// What the player sees, and nothing more: the one place where the autopilot reads the game.
//
// Everything here is what a player on the phone can see or read on screen — where banknotes lie,
// where the pay areas are and what they still cost, the counters of the inventory, the turrets and
// their ammunition, the enemies and the boss, the player's own health bar — taken through public
// getters of the game's components. The autopilot never holds a game object: it gets plain values,
// so it cannot call a game operation by accident.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine.h"

namespace garrison::autopilot {

// A pay area on the floor of the current base.
struct AreaSight {
  glm::vec3 position{0.0f};
  int remaining_cost = 0;        // the price still shown on the sign
  bool priced_in_gems = false;   // the sign shows a gem rather than a banknote
  bool rewarded_only = false;    // only a video opens it
  bool opens_turret = false;     // the sign is a turret slot's
  bool opens_next_part = false;  // the sign is the next part of the base's (the way on to the boss)
};

struct TurretSight {
  glm::vec3 position{0.0f};
  glm::vec3 ammunition_rack{0.0f};  // where boxes are dropped
  int bullets = 0;                  // loaded in the drum (what the turret can fire before the next box)
  int rack_boxes = 0;               // boxes waiting in its rack
  int rack_capacity = 0;            // boxes the rack holds
  bool automatic = false;           // a soldier sits at it: no seat for the player
  bool manned_by_player = false;
  // Where it points, in degrees about the vertical: the way it faces at rest (world yaw, 0 along
  // +z, 90 along +x), and how far the barrel is turned from there now, within `yaw_limits`.
  float rest_yaw = 0.0f;
  float aim_yaw = 0.0f;
  glm::vec2 yaw_limits{0.0f};
  glm::vec3 pivot{0.0f};   // what the barrel turns about; its shots fly along a line through it
  glm::vec3 muzzle{0.0f};  // where its shots leave
  float range = 0.0f;      // how far its shots reach

  bool HasAmmunition() const { return bullets > 0 || rack_boxes > 0; }
};

// The player at a turret, and how the turret answers a finger on the screen (what a player learns
// by feel after a few drags).
struct SeatSight {
  bool at_turret = false;          // sitting down or seated
  bool in_control = false;         // seated: a drag now aims, a long enough downward drag gets up
  float degrees_per_pixel = 0.0f;  // yaw per pixel dragged sideways (a drag to the left turns up the yaw)
  float exit_drag_pixels = 0.0f;   // downward drag that gets the player up
};

// The screen: its size, and a spot where a finger can drag without pressing a button.
struct ScreenSight {
  glm::vec2 size{0.0f};
  glm::vec2 drag_spot{0.0f};
};

struct EnemySight {
  std::uint64_t id = 0;  // tells one enemy from another, as the eye follows each figure
  glm::vec3 position{0.0f};
};

// The boss that guards the way out of the current base, with the health bar over its head.
struct BossSight {
  bool present = false;  // false once it is beaten, or where the base has none
  glm::vec3 position{0.0f};
  float health = 1.0f;  // share of its health bar, 0..1
};

// The mark on the ground where a boss's grenade is about to land.
struct GrenadeZoneSight {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

// A gate in a base's wall: walking through it from one side to the other takes the character
// out of the base (where the weapon fires) or back in.
struct GateSight {
  glm::vec3 inside{0.0f};
  glm::vec3 outside{0.0f};
};

struct PlayerView {
  bool has_player = false;
  glm::vec3 player_position{0.0f};
  float health = 1.0f;  // share of the health bar, 0..1 (1 when the bar is not shown)
  bool alive = true;
  int base_level = 0;
  int money = 0;
  int gems = 0;
  bool outside = false;       // beyond the base's wall: the weapon fires, and enemies and bosses fight back
  float weapon_range = 0.0f;  // how far the weapon in hand reaches (0 with empty hands)
  SeatSight seat;
  ScreenSight screen;
  int carried_ammunition = 0;
  int ammunition_capacity = 0;
  glm::vec3 base_centre{0.0f};  // the active base's way point
  std::vector<glm::vec3> banknotes;
  std::vector<glm::vec3> ammunition_supplies;
  std::vector<AreaSight> areas;       // locked, interactable areas only
  std::vector<TurretSight> turrets;   // switched on only
  std::vector<EnemySight> enemies;    // alive only, bosses apart
  std::vector<std::uint64_t> fallen;  // enemies that lie dead on the floor, before they sink away
  BossSight boss;
  std::vector<GrenadeZoneSight> grenade_zones;
  std::vector<GateSight> gates;
};

// Looks at the game as it stands after the last frame.
PlayerView LookAtGame(const Engine& engine);

}  // namespace garrison::autopilot
