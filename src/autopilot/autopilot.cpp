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
    case Intent::Retreat:
      return "retreat";
    case Intent::PayArea:
      return "pay area";
    case Intent::FetchAmmunition:
      return "fetch ammunition";
    case Intent::DeliverAmmunition:
      return "deliver ammunition";
    case Intent::Collect:
      return "collect";
    case Intent::Fight:
      return "fight";
  }
  return "?";
}

Autopilot::Autopilot(Engine& engine, std::string joystick_name)
    : engine_(engine), joystick_name_(std::move(joystick_name)) {}

Autopilot::Plan Autopilot::Choose(const PlayerView& view) const {
  const glm::vec3 home = view.base_centre;
  if (!view.alive) return {Intent::Rest, view.player_position};
  const float danger = NearestEnemyDistance(view, view.player_position);
  if (view.health < RETREAT_HEALTH && danger < DANGER_DISTANCE) return {Intent::Retreat, home};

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

  const auto safe = [&view](glm::vec3 note) {
    return FlatDistance(note, view.base_centre) <= BASE_RADIUS &&
           NearestEnemyDistance(view, note) >= DANGER_DISTANCE;
  };
  if (Nearest(
          view, view.banknotes, [](glm::vec3 p) { return p; }, safe, plan.target)) {
    plan.intent = Intent::Collect;
    return plan;
  }

  glm::vec3 enemy{0.0f};
  if (view.health >= RETREAT_HEALTH && Nearest(
                                           view, view.enemies, [](const EnemySight& e) { return e.position; },
                                           [](const EnemySight&) { return true; }, enemy)) {
    if (FlatDistance(enemy, view.player_position) <= FIGHT_DISTANCE)
      return {Intent::Fight, view.player_position};
    return {Intent::Fight, enemy};
  }
  return {Intent::Wait, home};
}

bool Autopilot::GivenUp(glm::vec3 area) const {
  return std::any_of(given_up_areas_.begin(), given_up_areas_.end(),
                     [area](glm::vec3 given_up) { return FlatDistance(given_up, area) < 0.01f; });
}

void Autopilot::WatchPayment(const PlayerView& view, const Plan& plan, float elapsed) {
  if (view.base_level != given_up_level_) {
    // A new base: its areas may take money where the last base's did not.
    given_up_areas_.clear();
    given_up_level_ = view.base_level;
  }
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
  Hold(walker_.Steer(engine_, view.player_position, plan.target, THINK_INTERVAL));
  // Close to the goal the next look comes sooner, so that the character stops on it.
  const float distance = FlatDistance(view.player_position, plan.target);
  if (distance < NEAR_TARGET && !walker_.Arrived(view.player_position, plan.target)) until_next_look_ = 0.0f;
}

}  // namespace garrison::autopilot
