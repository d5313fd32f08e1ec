#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "autopilot/flat_distance.h"
#include "platform/input.h"

namespace garrison::autopilot {
namespace {

// Closer than this (about a tenth of a second's walk) the autopilot looks every frame.
constexpr float NEAR_TARGET = 1.5f;
// A way that passes this near a gate's middle goes through it: the gates are 4 m wide.
constexpr float THROUGH_GATE_DISTANCE = 2.5f;

float NearestEnemyDistance(const PlayerView& view, glm::vec3 point) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const EnemySight& enemy : view.enemies)
    nearest = std::min(nearest, FlatDistance(enemy.position, point));
  return nearest;
}

// The nearest of `points` to the player that `accept` lets through; false when there is none.
template <class Points, class Position, class Accept>
bool Nearest(const PlayerView& view, const Points& points, Position position, Accept accept, glm::vec3& out) {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& point : points) {
    if (!accept(point)) continue;
    const float distance = FlatDistance(view.player_position, position(point));
    if (distance < best) {
      best = distance;
      out = position(point);
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

// The grenade mark the player stands in (or too close to), if any.
const GrenadeZoneSight* ZoneUnderfoot(const PlayerView& view, float margin) {
  for (const GrenadeZoneSight& zone : view.grenade_zones) {
    if (FlatDistance(zone.centre, view.player_position) < zone.radius + margin) return &zone;
  }
  return nullptr;
}

// The point `distance` away from `from` on the floor, on the side where `towards` lies; straight
// back along `fallback` when the two points coincide.
glm::vec3 PointAway(glm::vec3 from, glm::vec3 towards, float distance, glm::vec3 fallback) {
  glm::vec2 direction(towards.x - from.x, towards.z - from.z);
  if (glm::length(direction) < 0.01f) direction = glm::vec2(fallback.x - from.x, fallback.z - from.z);
  if (glm::length(direction) < 0.01f) direction = glm::vec2(0.0f, -1.0f);
  direction = glm::normalize(direction) * distance;
  return {from.x + direction.x, towards.y, from.z + direction.y};
}

const GateSight* NearestGate(const PlayerView& view) {
  const GateSight* nearest = nullptr;
  for (const GateSight& gate : view.gates) {
    if (nearest == nullptr ||
        FlatDistance(gate.inside, view.player_position) < FlatDistance(nearest->inside, view.player_position))
      nearest = &gate;
  }
  return nearest;
}

glm::vec3 GateMiddle(const GateSight& gate) {
  return 0.5f * (gate.inside + gate.outside);
}

// How far `point` lies from the line from `a` to `b`, on the floor.
float FlatDistanceToSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec2 p(point.x, point.z), from(a.x, a.z), to(b.x, b.z);
  const glm::vec2 along = to - from;
  const float length2 = glm::dot(along, along);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - from, along) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (from + t * along));
}

// The turret the character sits at: the one it controls, else (while sitting down) the nearest.
const TurretSight* TurretAtSeat(const PlayerView& view) {
  if (!view.seat.at_turret) return nullptr;
  const TurretSight* nearest = nullptr;
  for (const TurretSight& turret : view.turrets) {
    if (turret.manned_by_player) return &turret;
    if (nearest == nullptr || FlatDistance(turret.position, view.player_position) <
                                  FlatDistance(nearest->position, view.player_position))
      nearest = &turret;
  }
  return nearest;
}

// The nearest enemy the turret can fire at: within `reach` of its muzzle and inside the arc its
// barrel can turn to. An enemy beside the arc (at another turret's point) keeps no one seated.
const EnemySight* EnemyInArc(const PlayerView& view, const TurretSight& turret, float reach) {
  const EnemySight* nearest = nullptr;
  float best = reach;
  for (const EnemySight& enemy : view.enemies) {
    const float distance = FlatDistance(enemy.position, turret.muzzle);
    const float yaw = TurretHand::YawTowards(turret, enemy.position);
    if (distance <= best && yaw >= turret.yaw_limits.x && yaw <= turret.yaw_limits.y) {
      best = distance;
      nearest = &enemy;
    }
  }
  return nearest;
}

bool InThisBase(const PlayerView& view, glm::vec3 point) {
  return FlatDistance(point, view.base_centre) <= BASE_AREA_RADIUS;
}

bool WaveOn(const PlayerView& view) {
  return NearestEnemyDistance(view, view.base_centre) <= Autopilot::WAVE_RADIUS;
}

bool RackLow(const TurretSight& turret) {
  return turret.rack_capacity > 0 && turret.rack_boxes * 2 < turret.rack_capacity;
}

bool RackHasRoom(const TurretSight& turret) {
  return turret.rack_boxes < turret.rack_capacity;
}

// What is done inside the walls: its goals are reached through a gate from outside.
bool WorkInsideTheBase(Intent intent) {
  switch (intent) {
    case Intent::Wait:
    case Intent::Retreat:
    case Intent::ManTurret:
    case Intent::PayArea:
    case Intent::FetchAmmunition:
    case Intent::DeliverAmmunition:
    case Intent::Collect:
      return true;
    default:
      return false;
  }
}

bool CanPay(const PlayerView& view, const AreaSight& area) {
  if (area.rewarded_only) return false;  // the autopilot does not watch videos
  const int purse = area.priced_in_gems ? view.gems : view.money;
  return purse >= area.remaining_cost;
}

}  // namespace

const char* IntentName(Intent intent) {
  switch (intent) {
    case Intent::Wait:
      return "wait";
    case Intent::Rest:
      return "rest";
    case Intent::Dodge:
      return "dodge";
    case Intent::Retreat:
      return "retreat";
    case Intent::ManTurret:
      return "man a turret";
    case Intent::LeaveTurret:
      return "leave the turret";
    case Intent::PayArea:
      return "pay area";
    case Intent::FetchAmmunition:
      return "fetch ammunition";
    case Intent::DeliverAmmunition:
      return "deliver ammunition";
    case Intent::BuyUpgrades:
      return "buy upgrades";
    case Intent::LeaveBase:
      return "leave the base";
    case Intent::FightBoss:
      return "fight the boss";
    case Intent::Collect:
      return "collect";
    case Intent::Defend:
      return "defend";
    case Intent::Fight:
      return "fight";
  }
  return "?";
}

Autopilot::Autopilot(Engine& engine, std::string joystick_name)
    : engine_(engine), joystick_name_(std::move(joystick_name)), shopper_(engine) {}

Autopilot::Plan Autopilot::Choose(const PlayerView& view) const {
  const glm::vec3 home = view.base_centre;
  if (!view.alive) return {Intent::Rest, view.player_position};
  if (const GrenadeZoneSight* zone = ZoneUnderfoot(view, 0.0f)) {
    // Straight out of the mark, away from its middle: the shortest way out of the blast.
    return {Intent::Dodge,
            PointAway(zone->centre, view.player_position, zone->radius + GRENADE_MARGIN, home)};
  }
  const float danger = NearestEnemyDistance(view, view.player_position);
  const bool near_boss =
      view.boss.present && FlatDistance(view.boss.position, view.player_position) <= view.weapon_range;
  if (view.health < RETREAT_HEALTH && (danger < DANGER_DISTANCE || near_boss)) return {Intent::Retreat, home};

  // Once on its way to the boss it sees the fight through: the turrets hold the wall meanwhile.
  if (OnTheBoss() && StrongEnoughForBoss(view)) return TakeOnBoss(view);
  if (auto plan = ManTurret(view)) return *plan;
  if (auto plan = CarryAmmunition(view)) return *plan;
  if (auto plan = PayNextArea(view)) return *plan;
  if (glm::vec3 spot; shopper_.WantsToShop(view) && shopper_.Spot(spot)) return {Intent::BuyUpgrades, spot};

  if (StrongEnoughForBoss(view)) return TakeOnBoss(view);

  Plan plan;
  const auto safe = [&view](glm::vec3 note) {
    return FlatDistance(note, view.base_centre) <= COLLECT_RADIUS &&
           NearestEnemyDistance(view, note) >= DANGER_DISTANCE;
  };
  if (Nearest(
          view, view.banknotes, [](glm::vec3 p) { return p; }, safe, plan.target)) {
    plan.intent = Intent::Collect;
    return plan;
  }
  if (auto defend = FightWave(view)) return *defend;

  // Only outside the base does the weapon fire, so only there is an enemy worth walking up to.
  glm::vec3 enemy{0.0f};
  if (view.outside && view.health >= RETREAT_HEALTH &&
      Nearest(
          view, view.enemies, [](const EnemySight& e) { return e.position; },
          [](const EnemySight&) { return true; }, enemy)) {
    if (FlatDistance(enemy, view.player_position) <= FIGHT_DISTANCE)
      return {Intent::Fight, view.player_position};
    return {Intent::Fight, enemy};
  }
  return {Intent::Wait, home};
}

std::optional<Autopilot::Plan> Autopilot::ManTurret(const PlayerView& view) const {
  if (view.health < RETREAT_HEALTH) return std::nullopt;
  const auto aim_at = [&view](const TurretSight& turret) {
    // The nearest enemy within the turret's reach, else the nearest coming at it.
    const EnemySight* enemy = EnemyInArc(view, turret, turret.range);
    if (enemy == nullptr) enemy = EnemyInArc(view, turret, turret.range + TURRET_APPROACH);
    return enemy != nullptr ? enemy->position : turret.muzzle + glm::vec3(0.0f, 0.0f, 1.0f);
  };
  if (const TurretSight* seated = TurretAtSeat(view)) {
    // Stays while the turret can fire and the wave is still at it.
    const bool wave_at_it = seat_idle_seconds_ < TURRET_IDLE_SECONDS;
    if (seated->automatic || !seated->HasAmmunition() || !wave_at_it) return std::nullopt;
    return Plan{Intent::ManTurret, seated->position, aim_at(*seated)};
  }
  // The turret whose nearest enemy is closest: that is where the wave arrives first.
  const TurretSight* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const TurretSight& turret : view.turrets) {
    if (turret.automatic || !turret.HasAmmunition()) continue;
    const EnemySight* enemy = EnemyInArc(view, turret, turret.range + TURRET_APPROACH);
    if (enemy == nullptr) continue;
    const float distance = FlatDistance(enemy->position, turret.muzzle);
    if (distance < best_distance) {
      best_distance = distance;
      best = &turret;
    }
  }
  if (best == nullptr) return std::nullopt;
  // Walking into the turret's volume seats the character; one already standing in it (it has just
  // got up there) steps out first, so that the walk in is a walk in.
  const glm::vec3 target = stepping_out_of_turret_
                               ? PointAway(best->position, view.player_position, 2.5f, view.base_centre)
                               : best->position;
  return Plan{Intent::ManTurret, target, aim_at(*best)};
}

std::optional<Autopilot::Plan> Autopilot::CarryAmmunition(const PlayerView& view) const {
  Plan plan;
  const bool boxes_coming = boxes_still_seconds_ < BOX_PATIENCE_SECONDS;
  // Loading: once on the way to the supply it stays there until the back is full or no more boxes
  // come (the first boxes come as soon as it steps into the supply's area).
  if (last_plan_.intent == Intent::FetchAmmunition && view.carried_ammunition < view.ammunition_capacity &&
      boxes_coming && std::any_of(view.turrets.begin(), view.turrets.end(), RackHasRoom))
    return Plan{Intent::FetchAmmunition, last_plan_.target};
  // Boxes on the back: to the rack with the fewest boxes, nearest first among equals.
  if (view.carried_ammunition > 0) {
    const TurretSight* emptiest = nullptr;
    for (const TurretSight& turret : view.turrets) {
      if (!RackHasRoom(turret)) continue;
      if (emptiest == nullptr || turret.rack_boxes < emptiest->rack_boxes ||
          (turret.rack_boxes == emptiest->rack_boxes &&
           FlatDistance(turret.ammunition_rack, view.player_position) <
               FlatDistance(emptiest->ammunition_rack, view.player_position)))
        emptiest = &turret;
    }
    // A rack that has stopped taking boxes (its giver is busy elsewhere) is left after a while.
    const bool stuck = last_plan_.intent == Intent::DeliverAmmunition &&
                       walker_.Arrived(view.player_position, last_plan_.target) && !boxes_coming;
    if (emptiest != nullptr && !stuck) return Plan{Intent::DeliverAmmunition, emptiest->ammunition_rack};
  }
  const bool some_rack_low = std::any_of(view.turrets.begin(), view.turrets.end(), RackLow);
  if (some_rack_low && view.ammunition_capacity > view.carried_ammunition &&
      Nearest(
          view, view.ammunition_supplies, [](glm::vec3 p) { return p; }, [](glm::vec3) { return true; },
          plan.target)) {
    plan.intent = Intent::FetchAmmunition;
    return plan;
  }
  return std::nullopt;
}

std::optional<Autopilot::Plan> Autopilot::PayNextArea(const PlayerView& view) const {
  // Turret slots first (a turret defends the base and earns from every wave), then the cheapest:
  // it opens soonest, and cheap areas are the base's next steps.
  // With a first area of the base open and no way yet to the boss, the money is saved for the
  // base's next part, which opens the way on.
  const bool saving_for_next_part =
      !boss_spot_ && stats_.areas_paid - areas_paid_at_base_start_ >= AREAS_BEFORE_BOSS &&
      std::any_of(view.areas.begin(), view.areas.end(), [&](const AreaSight& area) {
        return area.opens_next_part && !GivenUp(area.position) && InThisBase(view, area.position);
      });
  const AreaSight* chosen = nullptr;
  for (const AreaSight& area : view.areas) {
    // The next base's areas are open to see but not yet to buy: its turn comes once this one is won.
    if (!CanPay(view, area) || GivenUp(area.position) || !InThisBase(view, area.position)) continue;
    if (saving_for_next_part && !area.opens_next_part) continue;
    if (chosen == nullptr || (area.opens_turret && !chosen->opens_turret) ||
        (area.opens_turret == chosen->opens_turret && area.remaining_cost < chosen->remaining_cost))
      chosen = &area;
  }
  if (chosen == nullptr) return std::nullopt;
  return Plan{Intent::PayArea, chosen->position};
}

std::optional<Autopilot::Plan> Autopilot::ThroughGate(const PlayerView& view, Intent intent,
                                                      glm::vec3 goal) const {
  if (view.outside && !clear_of_gate_) {
    // Just through the gate, straight on before turning: a walk back across the gate's volume
    // would count as coming in again.
    const GateSight* gate = NearestGate(view);
    if (gate == nullptr) return std::nullopt;
    return Plan{intent, PointAway(GateMiddle(*gate), gate->outside, GATE_CLEARANCE + 0.5f, view.base_centre)};
  }
  if (view.outside) return std::nullopt;
  // Through the gate that leads from the base's middle towards the goal (the exit door for the
  // boss, the front gate for a wave), to its inner side first, so that the walk crosses it.
  const GateSight* gate = GateLeadingTo(view, goal);
  if (gate == nullptr) return std::nullopt;
  const float across = FlatDistance(gate->inside, gate->outside);
  const float to_outside = FlatDistance(view.player_position, gate->outside);
  const bool at_inside = FlatDistance(view.player_position, gate->inside) <= 2.0f * Walker::ARRIVE_DISTANCE;
  // On the outer side and still not outside: the gate was not crossed; go back and cross again.
  if (to_outside <= Walker::ARRIVE_DISTANCE) return Plan{intent, gate->inside};
  if (at_inside || to_outside < across) return Plan{intent, gate->outside};
  return Plan{intent, gate->inside};
}

Autopilot::Plan Autopilot::InThroughGate(const PlayerView& view, const Plan& plan) const {
  if (!view.outside || !WorkInsideTheBase(plan.intent)) return plan;
  // A goal is inside the walls when the way to it from the base's middle goes through no gate
  // (banknotes between two bases lie outside both, however near they are to a gate).
  if (GateOnTheWay(view, view.base_centre, plan.target) != nullptr) return plan;
  // Only a walk across the gate tells the game the character is back in; a way round a wall that
  // is not there, or a throw over one, leaves it counted as outside. It comes in through the gate
  // that leads from the base's middle to where it stands. From the outer side on (no farther from
  // the inner side than the outer side is), it goes on in.
  const GateSight* gate = GateLeadingTo(view, view.player_position);
  if (gate == nullptr) return plan;
  const float across = FlatDistance(gate->inside, gate->outside);
  const bool coming_in = FlatDistance(view.player_position, gate->inside) <= across + Walker::ARRIVE_DISTANCE;
  return Plan{plan.intent, coming_in ? gate->inside : gate->outside, plan.aim};
}

const GateSight* Autopilot::GateLeadingTo(const PlayerView& view, glm::vec3 point) const {
  const GateSight* gate = GateOnTheWay(view, view.base_centre, point);
  return gate != nullptr ? gate : NearestGate(view);
}

const GateSight* Autopilot::GateOnTheWay(const PlayerView& view, glm::vec3 from, glm::vec3 to) const {
  // The answer holds while both ends stay where they are: a gate is asked for again only when an
  // end has moved, or once the walls may have changed (a door opened).
  for (GateMemo& memo : gate_memos_) {
    if (FlatDistance(memo.from, from) <= GATE_MEMO_DISTANCE &&
        FlatDistance(memo.to, to) <= GATE_MEMO_DISTANCE && view.gates.size() == memo.gate_count &&
        memo.age < GATE_MEMO_SECONDS)
      return memo.gate < 0 ? nullptr : &view.gates[static_cast<std::size_t>(memo.gate)];
  }
  const std::vector<glm::vec3> way = Walker::Way(engine_, from, to);
  int found = -1;
  for (std::size_t i = 0; i + 1 < way.size() && found < 0; ++i) {
    for (std::size_t g = 0; g < view.gates.size(); ++g) {
      if (FlatDistanceToSegment(GateMiddle(view.gates[g]), way[i], way[i + 1]) <= THROUGH_GATE_DISTANCE) {
        found = static_cast<int>(g);
        break;
      }
    }
  }
  GateMemo& slot = gate_memos_[next_gate_memo_];
  next_gate_memo_ = (next_gate_memo_ + 1) % gate_memos_.size();
  slot = {from, to, view.gates.size(), found, 0.0f};
  return found < 0 ? nullptr : &view.gates[static_cast<std::size_t>(found)];
}

std::optional<Autopilot::Plan> Autopilot::FightWave(const PlayerView& view) const {
  if (view.weapon_range <= 0.0f || !WaveOn(view)) return std::nullopt;
  // With the boss as the next step, health is for the boss: it heals inside the walls (nothing
  // heals out there) instead of wearing itself down at the wall.
  if (BossIsNext() && view.health < BOSS_READY_HEALTH) return std::nullopt;
  const bool on_it = last_plan_.intent == Intent::Defend;
  if (view.health < (on_it ? RETREAT_HEALTH : HAND_FIGHT_HEALTH)) return std::nullopt;
  glm::vec3 enemy{0.0f};
  if (!Nearest(
          view, view.enemies, [](const EnemySight& e) { return e.position; },
          [](const EnemySight&) { return true; }, enemy))
    return std::nullopt;
  if (auto out = ThroughGate(view, Intent::Defend, enemy)) return out;
  if (!view.outside) return std::nullopt;  // the weapon fires only outside the walls
  // The enemies stand at the wall; the shots must not hit it. So the place to fight from lies
  // beyond the enemy, seen from the base's middle: nothing of the base is between the two there.
  const float standoff = WAVE_STANDOFF_SHARE * view.weapon_range;
  const glm::vec3 beyond = PointAway(view.base_centre, enemy,
                                     FlatDistance(view.base_centre, enemy) + standoff, view.player_position);
  // Within reach on that side, it stands: the weapon fires by itself, and walking closer only
  // brings the arms of the enemy closer.
  const bool on_the_far_side =
      FlatDistance(view.player_position, view.base_centre) >= FlatDistance(enemy, view.base_centre);
  if (on_the_far_side && FlatDistance(enemy, view.player_position) <= view.weapon_range * 0.95f &&
      Walker::ClearLine(engine_, view.player_position, enemy))
    return Plan{Intent::Defend, view.player_position};
  return Plan{Intent::Defend, beyond};
}

bool Autopilot::StrongEnoughForBoss(const PlayerView& view) const {
  if (!view.boss.present || view.weapon_range <= 0.0f) return false;
  if (OnTheBoss()) return view.health >= RETREAT_HEALTH;
  if (view.health < BOSS_READY_HEALTH || seconds_in_base_ < LOOK_AROUND_SECONDS) return false;
  return BossIsNext();
}

Autopilot::Plan Autopilot::TakeOnBoss(const PlayerView& view) const {
  glm::vec3 spot = boss_spot_.value_or(view.boss.position);
  if (auto out = ThroughGate(view, Intent::LeaveBase, spot)) return *out;
  // A spot under a grenade's mark is no place to stand; one just beyond the mark is.
  for (const GrenadeZoneSight& zone : view.grenade_zones) {
    if (FlatDistance(zone.centre, spot) < zone.radius + GRENADE_MARGIN)
      spot = PointAway(zone.centre, spot, zone.radius + GRENADE_MARGIN, view.base_centre);
  }
  return {Intent::FightBoss, spot};
}

bool Autopilot::OnTheBoss() const {
  // The way to the boss may have closed (or the boss is another base's now): then it is off.
  return boss_spot_.has_value() &&
         (last_plan_.intent == Intent::LeaveBase || last_plan_.intent == Intent::FightBoss);
}

bool Autopilot::OutsideTheWalls(const PlayerView& view, glm::vec3 point) const {
  // The weapon fires only outside, and outside is where the way from the base's middle goes
  // through a gate.
  return GateOnTheWay(view, view.base_centre, point) != nullptr;
}

bool Autopilot::BossIsNext() const {
  return boss_spot_.has_value() && stats_.areas_paid - areas_paid_at_base_start_ >= AREAS_BEFORE_BOSS;
}

std::optional<glm::vec3> Autopilot::FindBossSpot(const PlayerView& view) const {
  if (!view.boss.present || view.weapon_range <= 0.0f) return std::nullopt;
  // Round the boss at the weapon's reach, the nearest place the character can walk to that has
  // nothing between it and the boss; it does not move once the character is on it.
  const float standoff = BOSS_STANDOFF_SHARE * view.weapon_range;
  // Cheapest test first: a line across the mesh, then the ways on the ground.
  const auto fit = [&](glm::vec3 spot) {
    return Walker::ClearLine(engine_, spot, view.boss.position) && OutsideTheWalls(view, spot) &&
           Walker::CanReach(engine_, view.player_position, spot, Walker::ARRIVE_DISTANCE * 2.0f);
  };
  if (boss_spot_ && FlatDistance(*boss_spot_, view.boss.position) <= view.weapon_range && fit(*boss_spot_))
    return boss_spot_;
  std::optional<glm::vec3> best;
  float best_distance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < BOSS_SPOT_CANDIDATES; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / BOSS_SPOT_CANDIDATES;
    const glm::vec3 spot = view.boss.position + standoff * glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
    const float distance = FlatDistance(spot, view.player_position);
    if (distance >= best_distance || !fit(spot)) continue;
    best = spot;
    best_distance = distance;
  }
  return best;
}

bool Autopilot::GivenUp(glm::vec3 area) const {
  return std::any_of(given_up_areas_.begin(), given_up_areas_.end(),
                     [area](glm::vec3 given_up) { return FlatDistance(given_up, area) < 0.01f; });
}

void Autopilot::NoteBase(const PlayerView& view, float elapsed) {
  for (GateMemo& memo : gate_memos_) memo.age += elapsed;
  if (view.base_level == base_level_) {
    seconds_in_base_ += elapsed;
    since_boss_way_check_ += elapsed;
  } else {
    // A new base: its areas may take money where the last base's did not, and the way to its
    // boss is looked for at once.
    given_up_areas_.clear();
    areas_paid_at_base_start_ = stats_.areas_paid;
    base_level_ = view.base_level;
    seconds_in_base_ = 0.0f;
    since_boss_way_check_ = BOSS_WAY_CHECK_SECONDS;
  }
  if (since_boss_way_check_ >= BOSS_WAY_CHECK_SECONDS) {
    since_boss_way_check_ = 0.0f;
    boss_spot_ = FindBossSpot(view);
  }
}

void Autopilot::NoteGate(const PlayerView& view) {
  const GateSight* gate = NearestGate(view);
  if (!view.outside || gate == nullptr) {
    clear_of_gate_ = false;
  } else if (FlatDistance(view.player_position, GateMiddle(*gate)) >= GATE_CLEARANCE) {
    clear_of_gate_ = true;
  }
}

void Autopilot::WatchPayment(const PlayerView& view, const Plan& plan, float elapsed) {
  const bool standing_on_area =
      plan.intent == Intent::PayArea && walker_.Arrived(view.player_position, plan.target);
  if (!standing_on_area) {
    unpaid_seconds_ = 0.0f;
    last_remaining_cost_ = -1;
    return;
  }
  int remaining = -1;
  for (const AreaSight& area : view.areas) {
    if (FlatDistance(area.position, plan.target) < 0.01f) remaining = area.remaining_cost;
  }
  if (remaining != last_remaining_cost_) {
    unpaid_seconds_ = 0.0f;
    last_remaining_cost_ = remaining;
    return;
  }
  unpaid_seconds_ += elapsed;
  if (unpaid_seconds_ >= GIVE_UP_SECONDS) {
    given_up_areas_.push_back(plan.target);
    unpaid_seconds_ = 0.0f;
    last_remaining_cost_ = -1;
  }
}

void Autopilot::Count(const PlayerView& view, const Plan& plan) {
  if (was_alive_ && !view.alive) ++stats_.deaths;
  was_alive_ = view.alive;
  const bool seated = std::any_of(view.turrets.begin(), view.turrets.end(),
                                  [](const TurretSight& t) { return t.manned_by_player; });
  if (seated && !was_seated_) ++stats_.turrets_manned;
  was_seated_ = seated;
  const int area_count = static_cast<int>(view.areas.size());
  if (last_plan_.intent == Intent::PayArea && last_area_count_ > area_count) ++stats_.areas_paid;
  last_area_count_ = area_count;
  // A kill is an enemy seen standing and then seen lying dead, not one that merely went out of
  // sight (its base was left behind).
  for (std::uint64_t id : view.fallen) {
    if (std::binary_search(enemies_alive_.begin(), enemies_alive_.end(), id)) ++stats_.enemies_killed;
  }
  std::vector<std::uint64_t> alive;
  alive.reserve(view.enemies.size());
  for (const EnemySight& enemy : view.enemies) alive.push_back(enemy.id);
  std::sort(alive.begin(), alive.end());
  enemies_alive_ = std::move(alive);
  if (last_plan_.intent == Intent::DeliverAmmunition && plan.intent != Intent::DeliverAmmunition &&
      view.carried_ammunition == 0)
    ++stats_.turrets_served;
}

void Autopilot::WatchTurretAndBoxes(const PlayerView& view, float elapsed) {
  const TurretSight* seated = TurretAtSeat(view);
  if (seated != nullptr && EnemyInArc(view, *seated, seated->range + TURRET_APPROACH) == nullptr)
    seat_idle_seconds_ += elapsed;
  else
    seat_idle_seconds_ = 0.0f;
  // Inside some turret's volume without a seat: it walked in while getting up, so it must step out.
  const bool in_a_turret_volume =
      std::any_of(view.turrets.begin(), view.turrets.end(), [&view](const TurretSight& turret) {
        return !turret.automatic && FlatDistance(turret.position, view.player_position) < 1.3f;
      });
  if (view.seat.at_turret || !in_a_turret_volume) {
    seat_wait_seconds_ = 0.0f;
    if (!in_a_turret_volume) stepping_out_of_turret_ = false;
  } else if ((seat_wait_seconds_ += elapsed) >= SEAT_WAIT_SECONDS) {
    stepping_out_of_turret_ = true;
  }
  // Patience counts from standing at the supply or the rack: the walk there takes what it takes.
  const bool standing_at_target = walker_.Arrived(view.player_position, last_plan_.target);
  if (view.carried_ammunition != last_carried_ || !standing_at_target) {
    boxes_still_seconds_ = 0.0f;
    last_carried_ = view.carried_ammunition;
  } else {
    boxes_still_seconds_ += elapsed;
  }
}

bool Autopilot::WorkTurret(const PlayerView& view, Plan& plan) {
  const TurretSight* seated = TurretAtSeat(view);
  if (seated == nullptr) {
    if (hand_.FingerDown()) hand_.Reset(engine_);
    return false;
  }
  Hold(glm::vec2(0.0f));  // walking is off while seated; the thumb leaves the stick
  if (plan.intent != Intent::ManTurret) plan = {Intent::LeaveTurret, view.player_position};
  // Sitting down: the turret does not read the finger until the character is on the seat.
  if (!view.seat.in_control) return true;
  if (plan.intent == Intent::ManTurret)
    hand_.Aim(engine_, view, *seated, TurretHand::YawTowards(*seated, plan.aim));
  else
    hand_.GetUp(engine_, view);
  return true;
}

void Autopilot::Hold(glm::vec2 axes) {
  Joystick& stick = engine_.Get<Input>().RegisterJoystick(joystick_name_);
  if (axes == glm::vec2(0.0f)) {
    // Lifting the thumb is how a player stands still on a pay area.
    if (stick_down_) stick.FeedPointerUp();
    stick_down_ = false;
    return;
  }
  if (!stick_down_)
    stick.FeedPointerDown(axes);
  else
    stick.FeedAxes(axes);
  stick_down_ = true;
}

void Autopilot::Act() {
  shopper_.LiftFinger();  // a tap lasts one frame, whenever the next look comes
  until_next_look_ -= engine_.DeltaTime();
  if (until_next_look_ > 0.0f) return;  // the stick stays where it is held
  until_next_look_ = THINK_INTERVAL;
  const float elapsed = static_cast<float>(engine_.GameTime() - last_look_time_);
  last_look_time_ = engine_.GameTime();
  const PlayerView view = LookAtGame(engine_);
  if (!view.has_player) {
    Hold(glm::vec2(0.0f));
    return;
  }
  NoteBase(view, elapsed);
  NoteGate(view);
  WatchTurretAndBoxes(view, elapsed);
  shopper_.Look(view);
  Plan plan = InThroughGate(view, Choose(view));
  const bool at_turret = WorkTurret(view, plan);
  Count(view, plan);
  WatchPayment(view, plan, elapsed);
  intent_ = plan.intent;
  if (plan.intent != last_plan_.intent) walker_.Forget();
  last_plan_ = plan;
  if (at_turret) return;
  if (plan.intent == Intent::Rest) {
    Hold(glm::vec2(0.0f));
    return;
  }
  if (plan.intent == Intent::BuyUpgrades && walker_.Arrived(view.player_position, plan.target) &&
      shopper_.Shop(view)) {
    ++stats_.upgrades_tapped;
  }
  Hold(walker_.Steer(engine_, view.player_position, plan.target, elapsed));
  // Close to the goal the next look comes sooner, so that the character stops on it.
  const float distance = FlatDistance(view.player_position, plan.target);
  if (distance < NEAR_TARGET && !walker_.Arrived(view.player_position, plan.target)) until_next_look_ = 0.0f;
}

}  // namespace garrison::autopilot
