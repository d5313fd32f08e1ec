#pragma once
// A panel row that unlocks a record with one tap on its buy button (or through the rewarded-video
// button beside it), shown only from the base level the record asks for. Once unlocked, the row
// charges nothing more: the buy button stays off and further taps or late rewards do nothing.

#include <cstdint>

#include "economy/inventory_element.h"
#include "economy/unlockable_so.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::economy {

class UnlockableRow : public Component {
 public:
  static constexpr const char* UNLOCK_AT_BASE_TEXT = "UNLOCK AT BASE ";
  // Real seconds to the next frame: the row's own refresh after enabling, and the buy button's
  // switch-off after a level check (so it lands after the frame's other writes to the button).
  static constexpr float NEXT_FRAME_DELAY = 0.001f;

  // Configuration -------------------------------------------------------------------------------
  UnlockableSo* Data = nullptr;
  ActionList OnUnlock;
  Handle<Text> PriceText;
  Handle<Button> BuyButton;
  Handle<Button> RewardButton;
  Handle<Text> LockedText;

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Field("OnUnlock", OnUnlock);
    v.Field("PriceText", PriceText);
    v.Field("BuyButton", BuyButton);
    v.Field("RewardButton", RewardButton);
    v.Field("LockedText", LockedText);
    v.Require(Data != nullptr, "Data", "an unlock row needs its unlock record");
    v.Operation("TryUnlock", &UnlockableRow::TryUnlock);
    v.Operation("TryActivateButton", &UnlockableRow::TryActivateButton);
    v.Operation("Unlock", &UnlockableRow::Unlock);
  }

  void TryUnlock();
  void TryActivateButton() { UpdateTextColor(); }
  virtual void Unlock();
  virtual int GetUnlockCost() const;
  void UpdateTextColor();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstTick() override;

 protected:
  // Runs the row's unlock; false when it was unlocked already (nothing ran).
  bool UnlockOnce();

 private:
  InventoryElement* Element() const;
  void SetButtonShown(const Handle<Button>& button, bool shown);

  Handle<InventoryElement> _element;
  std::uint64_t _refreshDelay = 0;
  std::uint64_t _buttonOffDelay = 0;
};

// A weapon's row: its price follows the remote weapon cost multiplier, and the first unlock also
// runs FirstUnlock (equipping the weapon, say).
class WeaponUnlockableRow : public UnlockableRow {
 public:
  ActionList FirstUnlock;

  void Describe(FieldVisitor& v) override {
    UnlockableRow::Describe(v);
    v.Field("FirstUnlock", FirstUnlock);
  }

  void Unlock() override;
  int GetUnlockCost() const override;
};

}  // namespace garrison::economy
