/*
 * Turns the text on screen into priced upgrade offers and taps the one worth buying. Look runs
 * first: it finds the panel's spot near the base's centre and, when the player stands close, fills
 * the list of offers that Shop then works from. Shop refreshes the remembered prices and presses
 * the finger down; LiftFinger has to release it before Shop can press again. Away from the panel,
 * WantsToShop sets those remembered prices against the budget.
 */
#include "autopilot/screen_taps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "autopilot/flat_distance.h"
#include "economy/popup_area.h"
#include "platform/entity.h"
#include "platform/input.h"

namespace garrison::autopilot {
namespace {

struct StatName {
  const char* name;
  Stat stat;
};
// The names the panel's rows show.
constexpr StatName STAT_NAMES[] = {{"Damage", Stat::Damage},
                                   {"Health", Stat::Health},
                                   {"Speed", Stat::Speed},
                                   {"Money Capacity", Stat::MoneyCapacity},
                                   {"Ammo Capacity", Stat::AmmunitionCapacity}};

// Lower comes first: Damage and Health share tier 0, so between them price alone decides.
int Tier(Stat stat) {
  return stat == Stat::Damage || stat == Stat::Health ? 0 : 1;
}

// The text without its inline tags ("<sprite=0>", "<color=...>").
std::string WithoutTags(const std::string& text) {
  std::string plain;
  bool in_tag = false;
  for (char c : text) {
    // The opening bracket is tested before the append and the closing one after it, so both are
    // dropped with what lies between; a tag left open swallows the rest of the text.
    if (c == '<') in_tag = true;
    if (!in_tag) plain += c;
    if (c == '>') in_tag = false;
  }
  return plain;
}

}  // namespace

std::optional<Stat> StatNamed(const std::string& name) {
  for (const StatName& entry : STAT_NAMES) {
    if (name == entry.name) return entry.stat;
  }
  return std::nullopt;
}

std::optional<int> PriceWritten(const std::string& label) {
  const std::string plain = WithoutTags(label);
  std::size_t i = 0;
  while (i < plain.size() && plain[i] == ' ') ++i;
  const std::size_t start = i;
  while (i < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[i])) || plain[i] == '.')) ++i;
  // The first character must be a digit, so "MAX", "FREE" and ".5" are no prices.
  if (i == start || !std::isdigit(static_cast<unsigned char>(plain[start]))) return std::nullopt;
  double value = std::strtod(plain.substr(start, i - start).c_str(), nullptr);
  if (i < plain.size()) {
    switch (plain[i]) {
      case 'K':
        value *= 1e3;
        ++i;
        break;
      case 'M':
        value *= 1e6;
        ++i;
        break;
      case 'B':
        value *= 1e9;
        ++i;
        break;
      default:
        break;
    }
  }
  while (i < plain.size() && plain[i] == ' ') ++i;
  // Anything left after the number and its suffix, such as a second word, makes the label no
  // price. The range check comes before the conversion to int: "1.5K" gives 1500, while "3B" is
  // 3e9 and is refused.
  if (i != plain.size() || !(value < static_cast<double>(std::numeric_limits<int>::max())))
    return std::nullopt;
  return static_cast<int>(std::lround(value));
}

std::vector<UpgradeOffer> ReadUpgradeOffers(const ScreenView& screen) {
  std::vector<UpgradeOffer> offers;
  for (const ButtonSight& button : screen.buttons) {
    const std::optional<int> price = PriceWritten(button.label);
    if (!price) continue;
    // The first text on the line that exactly matches a stat's name decides, so other texts such
    // as a level are passed over, and a priced button with no such name beside it yields no offer.
    for (const std::string& text : button.beside) {
      if (const std::optional<Stat> stat = StatNamed(text)) {
        offers.push_back({*stat, *price, button.screen.Center(), button.interactable});
        break;
      }
    }
  }
  return offers;
}

std::optional<UpgradeOffer> ChooseOffer(const std::vector<UpgradeOffer>& offers, int budget,
                                        bool tappable_only) {
  std::optional<UpgradeOffer> best;
  for (const UpgradeOffer& offer : offers) {
    if (offer.price > budget || (tappable_only && !offer.tappable)) continue;
    // With a budget of 150, Damage at 200 drops out and Health at 120 beats Speed at 30 on tier.
    // Equal tier and price keep the earlier offer.
    const bool better = !best || Tier(offer.stat) < Tier(best->stat) ||
                        (Tier(offer.stat) == Tier(best->stat) && offer.price < best->price);
    if (better) best = offer;
  }
  return best;
}

void UpgradeShopper::LiftFinger() {
  if (!finger_down_) return;
  engine_.Get<Input>().FeedPointerUp();
  finger_down_ = false;
}

void UpgradeShopper::Look(const PlayerView& view) {
  if (view.base_level != base_level_) {
    // Another base may price its panel differently.
    base_level_ = view.base_level;
    known_prices_ = {};
    seen_panel_ = false;
  }
  spot_.reset();
  float nearest = std::numeric_limits<float>::infinity();
  for (const economy::PopupArea* area : engine_.FindAll<economy::PopupArea>()) {
    const glm::vec3 position = area->GetEntity().Position();
    const float from_centre = FlatDistance(position, view.base_centre);
    if (from_centre <= BASE_RADIUS && from_centre < nearest) {
      nearest = from_centre;
      spot_ = position;
    }
  }
  // The screen is read at the panel only: elsewhere its rows are not shown, and reading every
  // label of the interface on every look would cost more than the rest of the look.
  offers_.clear();
  if (spot_ && FlatDistance(*spot_, view.player_position) <= READING_DISTANCE)
    offers_ = ReadUpgradeOffers(LookAtScreen(engine_));
}

int UpgradeShopper::Budget(const PlayerView& view) {
  const bool saving = std::any_of(view.areas.begin(), view.areas.end(), [](const AreaSight& area) {
    return !area.rewarded_only && !area.priced_in_gems;
  });
  if (!saving) return view.money;
  // The fraction is cut off: 199 held gives 49, just under FIRST_VISIT_BUDGET, and 200 gives 50.
  return static_cast<int>(SPEND_SHARE_WHILE_SAVING * static_cast<float>(view.money));
}

bool UpgradeShopper::WantsToShop(const PlayerView& view) const {
  if (!spot_) return false;
  if (!seen_panel_) return Budget(view) >= FIRST_VISIT_BUDGET;
  std::vector<UpgradeOffer> remembered;
  for (int i = 0; i < STAT_COUNT; ++i) {
    // The index is the Stat's enum value, as Shop stored it.
    if (known_prices_[i]) remembered.push_back({static_cast<Stat>(i), *known_prices_[i], {}});
  }
  return ChooseOffer(remembered, Budget(view), false).has_value();
}

bool UpgradeShopper::Spot(glm::vec3& out) const {
  if (!spot_) return false;
  out = *spot_;
  return true;
}

bool UpgradeShopper::Shop(const PlayerView& view) {
  if (finger_down_) return false;
  // At the panel every row is on screen: what it shows now replaces what was remembered. A row
  // greyed out although its price looks affordable is held back for a reason the panel does not
  // spell out; it is not worth coming back for.
  const int budget = Budget(view);
  seen_panel_ = true;
  known_prices_ = {};
  for (const UpgradeOffer& offer : offers_) {
    // With a budget of 250, a greyed-out row at 400 is kept, so WantsToShop turns true once the
    // budget reaches 400; one greyed out at 100 is left out.
    if (offer.tappable || offer.price > budget) known_prices_[static_cast<int>(offer.stat)] = offer.price;
  }
  const std::optional<UpgradeOffer> offer = ChooseOffer(offers_, budget, true);
  if (!offer) return false;
  Input& input = engine_.Get<Input>();
  input.FeedPointerPosition(offer->centre);
  input.FeedPointerDown();
  finger_down_ = true;
  ++taps_;
  return true;
}

}  // namespace garrison::autopilot
