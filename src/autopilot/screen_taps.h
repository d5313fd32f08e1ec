#pragma once
// Buying upgrades by tapping the screen, as a player does: stand on the upgrade panel's floor
// spot, read the rows (the stat's name beside its buy button, the price on it) and tap the buy
// button of the most useful stat that is worth its price. A tap is a finger going down at the
// button's centre and lifting on the next frame, through the host's pointer input.
//
// What it remembers is what a player remembers: the last prices it read on the panel, so that it
// knows when its money would buy something there again.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/base_extent.h"
#include "autopilot/player_view.h"
#include "autopilot/screen_view.h"
#include "platform/engine.h"

namespace garrison::autopilot {

// The stats it buys, most needed first: damage and health win fights, then speed and the carrying
// capacities save time.
enum class Stat { Damage, Health, Speed, MoneyCapacity, AmmunitionCapacity };
inline constexpr int STAT_COUNT = 5;

// One buy button on screen: its stat (from the row's name) and the price written on it.
struct UpgradeOffer {
  Stat stat = Stat::Damage;
  int price = 0;
  glm::vec2 centre{0.0f};
  bool tappable = true;  // its button takes a tap now (greyed out: not affordable, or held back)
};

// The stat a row's name stands for, if it is one the autopilot buys.
std::optional<Stat> StatNamed(const std::string& name);
// The price written on a button ("120<sprite=0>", "1.5K<sprite=0>"); none when the label is no
// price ("MAX", "<sprite=4>FREE").
std::optional<int> PriceWritten(const std::string& label);
// The buy buttons of upgrade rows on screen.
std::vector<UpgradeOffer> ReadUpgradeOffers(const ScreenView& screen);
// The offer worth buying at a price of at most `budget`: the most needed tier first (damage or
// health, then the others), the cheapest within a tier; only tappable offers when `tappable_only`.
std::optional<UpgradeOffer> ChooseOffer(const std::vector<UpgradeOffer>& offers, int budget,
                                        bool tappable_only);

class UpgradeShopper {
 public:
  // While an area of the base still waits for money, an upgrade may take at most this share of
  // the money held: the areas open the base, so most of it is saved for them.
  static constexpr float SPEND_SHARE_WHILE_SAVING = 0.25f;
  // Before it has seen the panel's prices it walks there once its budget would buy a first level
  // of some stat (they start at about this much).
  static constexpr int FIRST_VISIT_BUDGET = 50;
  // Closer than this to the spot it reads the panel's rows.
  static constexpr float READING_DISTANCE = 2.0f;

  explicit UpgradeShopper(Engine& engine) : engine_(engine) {}

  // Lifts a finger pressed on the last frame. Call every frame, before the frame is stepped.
  void LiftFinger();
  // Looks at the floor for the base's upgrade spot and at the screen for the panel's prices.
  void Look(const PlayerView& view);
  // What an upgrade may cost now: a share of the money while money-priced areas are still
  // closed, all of it once none is.
  static int Budget(const PlayerView& view);
  // Whether the budget buys something useful on the panel (or the prices are not known yet).
  bool WantsToShop(const PlayerView& view) const;
  // The upgrade spot of the current base; false where the base has none.
  bool Spot(glm::vec3& out) const;
  // Standing on the spot with the panel open: reads all its prices and taps the button of the
  // offer worth buying. True when it tapped.
  bool Shop(const PlayerView& view);

  int Taps() const { return taps_; }

 private:
  Engine& engine_;
  std::optional<glm::vec3> spot_;
  // The last price read per stat; none for a stat it cannot buy there (at its maximum, held back).
  std::array<std::optional<int>, STAT_COUNT> known_prices_{};
  bool seen_panel_ = false;  // stood at the panel in this base
  int base_level_ = 0;
  std::vector<UpgradeOffer> offers_;  // on screen at the last look
  bool finger_down_ = false;
  int taps_ = 0;
};

}  // namespace garrison::autopilot
