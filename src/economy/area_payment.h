#pragma once
// What unlock areas and cooldown objects share while the player pays into them: the price after
// the remote multipliers, the amount one frame drains, the price texts, and the banknote models
// that fly from the player into the area as feedback.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "economy/resource_so.h"
#include "economy/unlockable_so.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/progress_bar.h"

namespace garrison::economy {

// Seconds of standing still in which the whole price drains, whatever its size.
inline constexpr float AREA_TRANSACTION_DURATION = 3.0f;
// Analytics events of a bought area and of a video asked for by one (the area's key follows).
inline constexpr const char* AREA_UNLOCKED_EVENT = "area_unlocked_";
inline constexpr const char* REWARDED_FOR_AREA_EVENT = "rewarded_for_area_";
// Faster than this (metres per second) the player is walking over the area, not standing on it.
inline constexpr float AREA_STANDING_SPEED = 0.1f;
// One model flies per this many units paid.
inline constexpr int AREA_UNITS_PER_MODEL = 10;
// A burst of models (a big saved payment, a long frame) is capped: they are only decoration.
inline constexpr int AREA_MAX_MODELS_PER_FRAME = 10;
// The game's sound cue of a bought area (its number in the game's list of sounds).
inline constexpr int UNLOCK_AREA_SOUND = 18;
// The price sign grows to this scale while the player stands on the area.
inline constexpr float PRICE_SIGN_GROWN_SCALE = 1.3f;
// Sprite of the inline icon sheet that shows the advertisement icon.
inline constexpr int AD_ICON_SPRITE = 4;

// Whether an area listens to the player: not for a while after it is enabled, so that an area
// switched on under the player's feet does not start taking money at once.
class InteractableGate {
 public:
  bool IsOpen() const { return open_; }
  // Shut now; opens after `seconds` of real time, unless shut again first or `owner` (the
  // component holding this gate) is gone by then.
  void OpenAfter(Component& owner, float seconds);
  void Shut(Engine& engine);

 private:
  bool open_ = false;
  std::uint64_t delay_ = 0;
};

// `cost` times the remote multiplier of its currency, truncated (saturating). Money and gems have
// their own multipliers; any other currency is multiplied by `other_multiplier`.
int MultipliedCost(double cost, const ResourceSo* currency, const ResourceSo* money, const ResourceSo* gem,
                   float other_multiplier);

// Units one frame of `delta` seconds takes: a third of the price per second, rounded up, never
// more than what is left to pay nor than what the player holds, never negative.
int PaymentStep(float delta, int multiplied_cost, int remaining_cost, int held);

// The price sign's text. `free_left` is the number of videos still to watch; `can_pay` whether
// the player's element holds the remaining cost.
std::string PriceText(UnlockAreaPayType pay_type, int remaining_cost, int sprite_index, bool can_pay,
                      int free_left);

// How many models the units paid since the last burst earn (0 when none).
int FlyingModelCount(int paid_cost, int paid_amount_at_last_spawn);

// Spawns `count` (capped) pooled copies of the resource's item at `from`; each flies to `to`,
// shrinks on arrival and goes back to its pool. Models are never collectible.
void SpawnFlyingModels(Engine& engine, const ResourceSo& resource, glm::vec3 from, Entity& to, int count);

// Shows or hides the area's progress bar at `progress`.
void ShowAreaProgressBar(const Handle<presentation::ProgressBar>& bar, bool shown, float progress);

// How a wait for a video ends: when the time is reached, or only once it is exceeded.
enum class WaitEnd { Reached, Exceeded };
// One frame of standing still before a rewarded video is asked for (the remote activation time):
// adds `delta` to `elapsed` and shows it on the bar. Once the wait ends it hides the bar, starts
// `elapsed` again from 0 and returns true.
bool AdvanceVideoWait(float& elapsed, float delta, const Handle<presentation::ProgressBar>& bar, WaitEnd end);

// Scales the price sign to `to` over a quarter second with a strong back ease, replacing the
// sign's running scale tween (kept in `tween`).
void ScalePriceSign(Engine& engine, Tween& tween, const Handle<Entity>& sign, float to, Ease ease);

}  // namespace garrison::economy
