/*
 * Pays out ground and stack money in one go: take a count, run a tween that shows it growing, then
 * bank it and clear it. The saved count is in banknotes, not in money; the banknote value is
 * multiplied in only for display and banking.
 */
#include "economy/player_all_money_collector.h"

#include <cmath>

#include "core/money_format.h"
#include "core/remote_manager.h"
#include "economy/inventory_element.h"
#include "economy/saturating.h"
#include "economy/stack_area.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::economy {

void PlayerAllMoneyCollector::SaveCurrentDroppedMoneyCount() {
  const int on_ground = DroppedMoneyCount ? DroppedMoneyCount->Value() : 0;
  const StackArea* stack = MoneyStackArea.Get();
  const int on_stack = stack ? stack->CountInStack() : 0;
  _moneyCount = SaturatingAdd(on_ground, on_stack);
}

void PlayerAllMoneyCollector::ResetSavedCount() {
  _moneyCount = 0;
  if (DroppedMoneyCount) DroppedMoneyCount->SetValue(0);
}

void PlayerAllMoneyCollector::CollectMoney() {
  // A second call while counting up would bank the same money twice.
  if (_countUp.IsActive()) return;
  // A count saved earlier is kept, so the money can be counted before its items are cleared away.
  // Only an empty count is taken afresh.
  if (_moneyCount <= 0) SaveCurrentDroppedMoneyCount();
  if (Text* label = MoneyText.Get()) label->GetEntity().SetActive(true);
  _countUp = GetEngine()
                 .Get<Tweens>()
                 .Value(0.0f, static_cast<float>(_moneyCount), COUNT_UP_DURATION,
                        [this](float banknotes) { ShowAmount(banknotes); })
                 .SetEase(Ease::OutQuad)
                 .SetTarget(Id())
                 .OnComplete([this] { PayOut(); });
}

// Rounds to whole banknotes before multiplying, so the label moves in steps of one note. With
// notes worth 5, 2.5 notes show 10 and 3.5 show 20.
void PlayerAllMoneyCollector::ShowAmount(float banknotes) {
  Text* label = MoneyText.Get();
  if (label == nullptr) return;
  // Halves go to the even neighbour, as the rest of the game rounds money.
  const double shown = std::nearbyint(static_cast<double>(banknotes)) * core::RemoteManager::BanknoteValue();
  label->text = core::MoneyFormat::Default(SaturatingToInt(shown));
}

void PlayerAllMoneyCollector::PayOut() {
  _countUp = Tween{};
  // Multiplied as double because an int product could overflow: 1,000,000 notes worth 5,000 make
  // 5,000,000,000, which SaturatingToInt then has to bring into int range.
  const double total = static_cast<double>(_moneyCount) * core::RemoteManager::BanknoteValue();
  if (InventoryElement* element = MoneyInventoryElement.Get()) element->AddResource(SaturatingToInt(total));
  _moneyCount = 0;
  if (DroppedMoneyCount) DroppedMoneyCount->SetValue(0);
  const Handle<Text> label = MoneyText;
  GetEngine()
      .Get<Tweens>()
      .DelayedCall(
          HIDE_DELAY,
          [label] {
            if (Text* text = label.Get()) text->GetEntity().SetActive(false);
          },
          /*real_time=*/true)
      .SetTarget(Id());
}

}  // namespace garrison::economy
