#include "autopilot/autopilot.h"

#include <algorithm>
#include <limits>

#include "autopilot/flat_distance.h"
#include "platform/input.h"

namespace garrison::autopilot {
namespace {

// Closer than this (about a tenth of a second's walk) the autopilot looks every frame.
constexpr float NEAR_TARGET = 1.5f;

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

  Plan plan;
  // The cheapest area first: it opens soonest, and cheap areas are the base's next steps.
  int cheapest = std::numeric_limits<int>::max();
  for (const AreaSight& area : view.areas) {
    if (CanPay(view, area) && !GivenUp(area.position) && area.remaining_cost < cheapest) {
      cheapest = area.remaining_cost;
      plan = {Intent::PayArea, area.position};
    }
  }
  if (plan.intent == Intent::PayArea) return plan;

  const auto turret_rack = [](const TurretSight& t) { return t.ammunition_rack; };
  const auto runs_dry = [](const TurretSight& t) { return t.bullets < LOW_AMMUNITION; };
  if (view.carried_ammunition > 0 && Nearest(view, view.turrets, turret_rack, runs_dry, plan.target)) {
    plan.intent = Intent::DeliverAmmunition;
    return plan;
  }
  const bool some_turret_dry = std::any_of(view.turrets.begin(), view.turrets.end(), runs_dry);
  if (some_turret_dry && view.ammunition_capacity > view.carried_ammunition &&
      Nearest(
          view, view.ammunition_supplies, [](glm::vec3 p) { return p; }, [](glm::vec3) { return true; },
          plan.target)) {
    plan.intent = Intent::FetchAmmunition;
    return plan;
  }

  if (shopper_.WantsToShop(view) && shopper_.Spot(plan.target)) {
    plan.intent = Intent::BuyUpgrades;
    return plan;
  }

  if (StrongEnoughForBoss(view)) return TakeOnBoss(view);

  const auto safe = [&view](glm::vec3 note) {
    return FlatDistance(note, view.base_centre) <= BASE_RADIUS &&
           NearestEnemyDistance(view, note) >= DANGER_DISTANCE;
  };
  if (Nearest(
          view, view.banknotes, [](glm::vec3 p) { return p; }, safe, plan.target)) {
    plan.intent = Intent::Collect;
    return plan;
  }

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

bool Autopilot::StrongEnoughForBoss(const PlayerView& view) const {
  if (!view.boss.present || view.weapon_range <= 0.0f) return false;
  const bool already_on_it = last_plan_.intent == Intent::LeaveBase || last_plan_.intent == Intent::FightBoss;
  if (already_on_it) return view.health >= RETREAT_HEALTH;
  if (view.health < BOSS_READY_HEALTH || seconds_in_base_ < LOOK_AROUND_SECONDS) return false;
  const auto still_to_buy = [this](const AreaSight& area) {
    return !area.rewarded_only && !area.priced_in_gems && !GivenUp(area.position);
  };
  return std::count_if(view.areas.begin(), view.areas.end(), still_to_buy) <= AREAS_LEFT_BEFORE_BOSS;
}

Autopilot::Plan Autopilot::TakeOnBoss(const PlayerView& view) const {
  const GateSight* gate = NearestGate(view);
  if (gate != nullptr && view.outside && !clear_of_gate_) {
    // Just through the gate, straight on before turning: a walk back across the gate's volume
    // would count as coming in again.
    return {Intent::LeaveBase,
            PointAway(GateMiddle(*gate), gate->outside, GATE_CLEARANCE + 0.5f, view.base_centre)};
  }
  if (view.outside || gate == nullptr) {
    // Stand on the line from the boss to where the character is now: the shortest walk to a spot
    // within reach, and it does not move once the character is on it.
    const float standoff = BOSS_STANDOFF_SHARE * view.weapon_range;
    glm::vec3 spot = PointAway(view.boss.position, view.player_position, standoff, view.base_centre);
    // A spot under a grenade's mark is no place to stand; one just beyond the mark is.
    for (const GrenadeZoneSight& zone : view.grenade_zones) {
      if (FlatDistance(zone.centre, spot) < zone.radius + GRENADE_MARGIN)
        spot = PointAway(zone.centre, spot, zone.radius + GRENADE_MARGIN, view.base_centre);
    }
    return {Intent::FightBoss, spot};
  }
  // Through the nearest gate: to its inner side first, so that the walk crosses it.
  const float across = FlatDistance(gate->inside, gate->outside);
  const float to_outside = FlatDistance(view.player_position, gate->outside);
  const bool at_inside = FlatDistance(view.player_position, gate->inside) <= 2.0f * Walker::ARRIVE_DISTANCE;
  // On the outer side and still not outside: the gate was not crossed; go back and cross again.
  if (to_outside <= Walker::ARRIVE_DISTANCE) return {Intent::LeaveBase, gate->inside};
  if (at_inside || to_outside < across) return {Intent::LeaveBase, gate->outside};
  return {Intent::LeaveBase, gate->inside};
}

bool Autopilot::GivenUp(glm::vec3 area) const {
  return std::any_of(given_up_areas_.begin(), given_up_areas_.end(),
                     [area](glm::vec3 given_up) { return FlatDistance(given_up, area) < 0.01f; });
}

void Autopilot::NoteBase(const PlayerView& view, float elapsed) {
  if (view.base_level == base_level_) {
    seconds_in_base_ += elapsed;
    return;
  }
  // A new base: its areas may take money where the last base's did not.
  given_up_areas_.clear();
  base_level_ = view.base_level;
  seconds_in_base_ = 0.0f;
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
  std::vector<std::uint64_t> alive;
  alive.reserve(view.enemies.size());
  for (const EnemySight& enemy : view.enemies) alive.push_back(enemy.id);
  std::sort(alive.begin(), alive.end());
  for (std::uint64_t id : enemies_alive_) {
    if (!std::binary_search(alive.begin(), alive.end(), id)) ++stats_.enemies_killed;
  }
  enemies_alive_ = std::move(alive);
  if (last_plan_.intent == Intent::DeliverAmmunition && plan.intent != Intent::DeliverAmmunition &&
      view.carried_ammunition == 0)
    ++stats_.turrets_served;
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
  shopper_.Look(view);
  const Plan plan = Choose(view);
  Count(view, plan);
  WatchPayment(view, plan, elapsed);
  intent_ = plan.intent;
  if (plan.intent != last_plan_.intent) walker_.Forget();
  last_plan_ = plan;
  if (plan.intent == Intent::Rest) {
    Hold(glm::vec2(0.0f));
    return;
  }
  if (plan.intent == Intent::BuyUpgrades && walker_.Arrived(view.player_position, plan.target) &&
      shopper_.Shop(view)) {
    ++stats_.upgrades_tapped;
  }
  Hold(walker_.Steer(engine_, view.player_position, plan.target, THINK_INTERVAL));
  // Close to the goal the next look comes sooner, so that the character stops on it.
  const float distance = FlatDistance(view.player_position, plan.target);
  if (distance < NEAR_TARGET && !walker_.Arrived(view.player_position, plan.target)) until_next_look_ = 0.0f;
}

}  // namespace garrison::autopilot
