#pragma once
// The collect-all payout: counts the money lying on the ground and on the player's money stack,
// shows it counting up over a label, then banks it all at once. The items themselves are left to
// the authored content (the same action list returns them to their pools).

#include "core/ref_value.h"
#include "economy/inventory_element.h"
#include "economy/stack_area.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace garrison::economy {

class PlayerAllMoneyCollector : public Component {
 public:
  static constexpr float COUNT_UP_DURATION = 2.0f;  // seconds of game time
  static constexpr float HIDE_DELAY = 0.5f;         // real seconds the total stays on screen

  core::IntRef* DroppedMoneyCount = nullptr;  // the ground count
  Handle<Text> MoneyText;                     // world-space label
  Handle<InventoryElement> MoneyInventoryElement;
  Handle<StackArea> MoneyStackArea;

  void Describe(FieldVisitor& v) override {
    v.Field("DroppedMoneyCount", DroppedMoneyCount);
    v.Field("MoneyText", MoneyText);
    v.Field("MoneyInventoryElement", MoneyInventoryElement);
    v.Field("MoneyStackArea", MoneyStackArea);
    v.Operation("CollectMoney", &PlayerAllMoneyCollector::CollectMoney);
    v.Operation("SaveCurrentDroppedMoneyCount", &PlayerAllMoneyCollector::SaveCurrentDroppedMoneyCount);
    v.Operation("ResetSavedCount", &PlayerAllMoneyCollector::ResetSavedCount);
  }

  void CollectMoney();
  void SaveCurrentDroppedMoneyCount();
  void ResetSavedCount();

  int MoneyCount() const { return _moneyCount; }
  bool IsPayingOut() const { return _countUp.IsActive(); }

 private:
  void ShowAmount(float banknotes);
  void PayOut();

  int _moneyCount = 0;
  Tween _countUp;
};

}  // namespace garrison::economy
