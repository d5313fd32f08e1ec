#pragma once
// A player that plays by itself. Each frame it looks at what a player sees (player_view.h), picks
// the most useful thing a good player would do now, and works the on-screen joystick to do it. It
// acts only through the controls, so everything it achieves a player could achieve the same way,
// and with the same seed it plays the same game frame for frame.
//
// Its priorities, highest first:
//   1. dead: let go of the stick and wait;
//   2. standing where a boss's grenade is about to land: step out of the mark;
//   3. hurt with enemies or the boss close: retreat to the middle of the base;
//   4. enemies coming at a turret that has ammunition: walk into it, sit down and aim it at them
//      by dragging sideways; get up (a downward drag) once the wave is over or the turret is dry;
//   5. a turret's rack running low: fill up with boxes at the ammunition supply, carry them to
//      the rack and stand there until they are in;
//   6. a pay area it can afford: turret slots first, then the cheapest; walk onto it and stand
//      still while it takes the money;
//   7. money that buys a useful upgrade: walk onto the upgrade panel's spot and tap its buy
//      buttons (screen_taps.h);
//   8. strong enough for the base's boss: out through the gate, then stand within the weapon's
//      reach of the boss (the weapon fires by itself) until it falls;
//   9. banknotes lying where no enemy is close: pick them up;
//  10. a wave on and healthy: out through the gate, within the weapon's reach of the enemies;
//  11. nothing to do: wait in the middle of the base.
// Sitting at a turret when something else comes first, it gets up before it walks.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/base_extent.h"
#include "autopilot/player_view.h"
#include "autopilot/screen_taps.h"
#include "autopilot/turret_hand.h"
#include "autopilot/walker.h"
#include "platform/engine.h"

namespace garrison::autopilot {

enum class Intent {
  Wait,
  Rest,
  Dodge,
  Retreat,
  ManTurret,
  LeaveTurret,
  PayArea,
  FetchAmmunition,
  DeliverAmmunition,
  BuyUpgrades,
  LeaveBase,
  FightBoss,
  Collect,
  Defend,
  Fight
};
const char* IntentName(Intent intent);

// What the autopilot has done so far, for the progress line and the balance table.
struct AutopilotStats {
  int areas_paid = 0;       // areas it stood on until they opened
  int turrets_served = 0;   // turrets it brought ammunition to
  int turrets_manned = 0;   // times it sat down at a turret
  int upgrades_tapped = 0;  // buy buttons it tapped
  int enemies_killed = 0;   // enemies seen standing that were then seen lying dead
  int deaths = 0;
};

class Autopilot {
 public:
  // Health share under which it stops fighting and falls back.
  static constexpr float RETREAT_HEALTH = 0.35f;
  // An enemy closer than this makes banknotes unsafe to fetch and a hurt player retreat.
  static constexpr float DANGER_DISTANCE = 6.0f;
  // How close it walks to an enemy: inside the pistol's reach, outside its arms.
  static constexpr float FIGHT_DISTANCE = 5.0f;
  // Standing on an area whose price does not move for this long, it gives up on that area for the
  // rest of the base: a player would see that this one does not take money yet.
  static constexpr float GIVE_UP_SECONDS = 3.0f;
  // Banknotes this far from the base's way point are worth the walk: the enemies fall just outside
  // the far wall in front of the turrets (up to about 40 m away), and their money lies there.
  static constexpr float COLLECT_RADIUS = 40.0f;
  // Enemies this close to the middle of the base mean a wave is on.
  static constexpr float WAVE_RADIUS = 45.0f;
  // An enemy this much beyond a turret's reach is coming at it: time to sit down.
  static constexpr float TURRET_APPROACH = 10.0f;
  // Seated with no enemy near the turret for this long, it gets up: the wave is over.
  static constexpr float TURRET_IDLE_SECONDS = 2.0f;
  // Standing in a turret's volume without being seated for this long, it steps out to walk in anew.
  static constexpr float SEAT_WAIT_SECONDS = 0.5f;
  // Standing at the supply (or a rack) with no box coming (or going) for this long, it moves on.
  static constexpr float BOX_PATIENCE_SECONDS = 1.5f;
  // Health share it wants before it goes out to fight a wave with the hand weapon.
  static constexpr float HAND_FIGHT_HEALTH = 0.7f;
  // Where it stands from the nearest enemy of a wave, as a share of the weapon's reach.
  static constexpr float WAVE_STANDOFF_SHARE = 0.8f;
  // Health share it wants before it walks up to a boss; once fighting it stays until RETREAT_HEALTH.
  static constexpr float BOSS_READY_HEALTH = 0.9f;
  // How often it looks whether the way to the boss is open (game seconds): a door that opens is
  // seen soon enough, and the way is not asked for every look.
  static constexpr float BOSS_WAY_CHECK_SECONDS = 1.0f;
  // The places around the boss it considers fighting from, evenly round a circle.
  static constexpr int BOSS_SPOT_CANDIDATES = 12;
  // Areas of a base it opens before it takes on the base's boss: the first defences pay for
  // themselves, and the rest of the money goes into upgrades that shorten the fight.
  static constexpr int AREAS_BEFORE_BOSS = 1;
  // Where it stands from the boss, as a share of the weapon's reach: close enough that every shot
  // reaches, far enough to stay out of the boss's arms (and, with the first weapon, out of its sight).
  static constexpr float BOSS_STANDOFF_SHARE = 0.9f;
  // Seconds it looks around a new base (its areas appear) before it weighs up the boss.
  static constexpr float LOOK_AROUND_SECONDS = 5.0f;
  // Out through a gate it walks on this far from the gate's middle before it turns.
  static constexpr float GATE_CLEARANCE = 4.0f;
  // How far beyond a grenade mark's edge it steps to be safe from the blast.
  static constexpr float GRENADE_MARGIN = 1.0f;

  explicit Autopilot(Engine& engine, std::string joystick_name = "Joystick");

  // Longest time between two looks at the game: a thumb does not change its mind every frame, and
  // looking costs more than the rest of a frame. Near a target it looks every frame.
  static constexpr float THINK_INTERVAL = 0.1f;

  // Looks at the game (when it is time) and holds the controls for the next frame. Call before
  // each frame.
  void Act();

  Intent CurrentIntent() const { return intent_; }
  const AutopilotStats& Stats() const { return stats_; }

 private:
  struct Plan {
    Intent intent = Intent::Wait;
    glm::vec3 target{0.0f};
    glm::vec3 aim{0.0f};  // ManTurret: the point to turn the turret towards
  };
  Plan Choose(const PlayerView& view) const;
  std::optional<Plan> ManTurret(const PlayerView& view) const;
  std::optional<Plan> CarryAmmunition(const PlayerView& view) const;
  std::optional<Plan> PayNextArea(const PlayerView& view) const;
  // Out through the gate on the way to `goal`; none once outside and clear of the gate.
  std::optional<Plan> ThroughGate(const PlayerView& view, Intent intent, glm::vec3 goal) const;
  // Outside, a goal inside the base is walked to through the nearest gate, as the walls require.
  Plan InThroughGate(const PlayerView& view, const Plan& plan) const;
  // The first gate the way on the ground from `from` to `to` goes through; none when the way stays
  // within one side of the walls.
  const GateSight* GateOnTheWay(const PlayerView& view, glm::vec3 from, glm::vec3 to) const;
  // The gate the way from the base's middle to `point` goes through; the nearest gate when the
  // way goes through none (the point is inside, or there is no mesh).
  const GateSight* GateLeadingTo(const PlayerView& view, glm::vec3 point) const;
  std::optional<Plan> FightWave(const PlayerView& view) const;
  bool StrongEnoughForBoss(const PlayerView& view) const;
  Plan TakeOnBoss(const PlayerView& view) const;
  bool GivenUp(glm::vec3 area) const;
  void NoteBase(const PlayerView& view, float elapsed);
  std::optional<glm::vec3> FindBossSpot(const PlayerView& view) const;
  // The base's boss is the next thing to do: a place to fight it from is known, and the first
  // areas of the base are open.
  bool BossIsNext() const;
  // On the way to the boss or fighting it since the last look.
  bool OnTheBoss() const;
  bool OutsideTheWalls(const PlayerView& view, glm::vec3 point) const;
  void NoteGate(const PlayerView& view);
  void WatchPayment(const PlayerView& view, const Plan& plan, float elapsed);
  void WatchTurretAndBoxes(const PlayerView& view, float elapsed);
  // At a turret: aims it, or gets up when the plan is elsewhere. False when not at a turret.
  bool WorkTurret(const PlayerView& view, Plan& plan);
  void Count(const PlayerView& view, const Plan& plan);
  void Hold(glm::vec2 axes);

  Engine& engine_;
  std::string joystick_name_;
  Walker walker_;
  TurretHand hand_;
  UpgradeShopper shopper_;
  Intent intent_ = Intent::Wait;
  Plan last_plan_;
  bool was_alive_ = true;
  bool was_seated_ = false;
  int last_area_count_ = -1;
  bool stick_down_ = false;
  float until_next_look_ = 0.0f;
  std::vector<std::uint64_t> enemies_alive_;
  double last_look_time_ = 0.0;
  // Areas that would not take money, and the base level they were seen at.
  std::vector<glm::vec3> given_up_areas_;
  int base_level_ = 0;
  float seconds_in_base_ = 0.0f;
  // Where to fight the boss from: within the weapon's reach, with a clear line to it, and a way
  // there on the ground; none while no such place is found.
  std::optional<glm::vec3> boss_spot_;
  int areas_paid_at_base_start_ = 0;
  float since_boss_way_check_ = BOSS_WAY_CHECK_SECONDS;
  // Outside and far enough from the gate it came through that turning no longer takes it back in.
  bool clear_of_gate_ = false;
  float unpaid_seconds_ = 0.0f;
  // Seconds seated with no enemy near the turret, and standing in a turret's volume unseated.
  float seat_idle_seconds_ = 0.0f;
  float seat_wait_seconds_ = 0.0f;
  bool stepping_out_of_turret_ = false;
  // Seconds since the boxes on the back last changed, and how many there were.
  float boxes_still_seconds_ = 0.0f;
  int last_carried_ = -1;
  int last_remaining_cost_ = -1;
  // The last answers of GateOnTheWay: the ends of the way, how many gates there were, the gate
  // (-1 for none) and the game seconds since.
  struct GateMemo {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    std::size_t gate_count = 0;
    int gate = -1;
    float age = std::numeric_limits<float>::infinity();
  };
  // Ends that moved less than this keep their answer, for this many game seconds (a door that
  // opens is seen soon enough).
  static constexpr float GATE_MEMO_DISTANCE = 1.0f;
  static constexpr float GATE_MEMO_SECONDS = 1.0f;
  mutable std::array<GateMemo, 4> gate_memos_{};
  mutable std::size_t next_gate_memo_ = 0;
  AutopilotStats stats_;
};

}  // namespace garrison::autopilot
