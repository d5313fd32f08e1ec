/*
 * Sells an unlock record from a panel row. The first tick loads the record and writes the price;
 * UpdateTextColor then chooses between the locked text and the buttons, and runs again after
 * enabling, on money changes and after an unlock. A tap goes through TryUnlock, which pays and
 * then calls the virtual Unlock, while a caller that goes straight to Unlock pays nothing. Both
 * end in UnlockOnce, which does nothing for a record that is already unlocked.
 */
#include "economy/unlockable_row.h"

#include <algorithm>
#include <cmath>

#include "core/money_format.h"
#include "core/real_time_delay.h"
#include "core/remote_manager.h"
#include "economy/inventory_owner.h"
#include "economy/saturating.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/save_store.h"

namespace garrison::economy {

// Looks the element up afresh until OnEnabled has stored it, and does not store it here: _element
// marks the element subscribed to, which OnDisabled relies on.
InventoryElement* UnlockableRow::Element() const {
  if (InventoryElement* known = _element.Get()) return known;
  return Data ? InventoryOwner::GetInventoryElement(Data->ResourceType) : nullptr;
}

void UnlockableRow::OnEnabled() {
  if (InventoryElement* element = Element()) {
    _element = Handle<InventoryElement>(element);
    element->OnCountChangedAfterCooldown.Subscribe(this, &UnlockableRow::UpdateTextColor);
  }
  auto& delays = GetEngine().Get<core::RealTimeDelays>();
  // Drops a refresh still pending from an earlier enable. The new callback holds a handle, not
  // this, because the row may be gone when it fires.
  delays.Cancel(_refreshDelay);
  const Handle<UnlockableRow> self(this);
  _refreshDelay = delays.Schedule(NEXT_FRAME_DELAY, [self] {
    if (UnlockableRow* row = self.Get()) row->UpdateTextColor();
  });
}

void UnlockableRow::OnDisabled() {
  if (InventoryElement* element = _element.Get()) {
    element->OnCountChangedAfterCooldown.Unsubscribe(this, &UnlockableRow::UpdateTextColor);
  }
  _element.Reset();
  auto& delays = GetEngine().Get<core::RealTimeDelays>();
  delays.Cancel(_refreshDelay);
  delays.Cancel(_buttonOffDelay);
}

void UnlockableRow::OnFirstTick() {
  if (Data == nullptr) return;
  Data->Load(GetEngine().Get<SaveStore>());
  // A record loaded as unlocked runs OnUnlock again here; FirstUnlock of a weapon row does not run
  // on this path.
  if (Data->IsUnlocked) OnUnlock.Invoke();
  if (Text* price = PriceText.Get()) {
    const int sprite = Data->ResourceType ? Data->ResourceType->TextSpriteIndex : 0;
    price->text =
        core::MoneyFormat::DefaultWithoutIcon(GetUnlockCost()) + "<sprite=" + std::to_string(sprite) + ">";
  }
  UpdateTextColor();
}

void UnlockableRow::SetButtonShown(const Handle<Button>& button, bool shown) {
  if (Button* found = button.Get(); found != nullptr && found->GetEntity().ActiveSelf() != shown) {
    found->GetEntity().SetActive(shown);
  }
}

void UnlockableRow::UpdateTextColor() {
  if (Data == nullptr) return;
  Button* buy = BuyButton.Get();
  if (!Data->IsUnlocked && Data->IsDependentOnBaseLevel) {
    // Without a BaseLevel reference the level counts as 0, which is below the smallest authored
    // requirement of 1, so the row stays locked.
    const int level = Data->BaseLevel ? Data->BaseLevel->Value() : 0;
    if (level < Data->RequiredBaseLevel) {
      SetButtonShown(BuyButton, false);
      SetButtonShown(RewardButton, false);
      if (Text* locked = LockedText.Get()) {
        locked->text = UNLOCK_AT_BASE_TEXT + std::to_string(Data->RequiredBaseLevel);
        if (!locked->GetEntity().ActiveSelf()) locked->GetEntity().SetActive(true);
      }
      auto& delays = GetEngine().Get<core::RealTimeDelays>();
      delays.Cancel(_buttonOffDelay);
      const Handle<Button> button(buy);
      _buttonOffDelay = delays.Schedule(NEXT_FRAME_DELAY, [button] {
        if (Button* off = button.Get()) off->interactable = false;
      });
      return;
    }
    SetButtonShown(BuyButton, true);
    SetButtonShown(RewardButton, true);
  }
  if (Text* locked = LockedText.Get(); locked != nullptr && locked->GetEntity().ActiveSelf()) {
    locked->GetEntity().SetActive(false);
  }
  // Bought rows offer nothing more to buy.
  const InventoryElement* element = Element();
  if (buy != nullptr)
    buy->interactable = !Data->IsUnlocked && element != nullptr && element->CanBuy(GetUnlockCost());
}

void UnlockableRow::TryUnlock() {
  if (Data == nullptr || Data->IsUnlocked) return;
  InventoryElement* element = Element();
  const int cost = GetUnlockCost();
  if (element == nullptr || !element->CanBuy(cost)) return;
  // The payment comes before Unlock, so OnUnlock actions already see the reduced count.
  element->SetCountInInventory(SaturatingSubtract(element->CountInInventory(), cost));
  Unlock();
}

bool UnlockableRow::UnlockOnce() {
  if (Data == nullptr || Data->IsUnlocked) return false;
  // The record changes first, so the OnUnlock actions and the refresh below see it as unlocked.
  Data->Unlock(GetEngine().Get<SaveStore>());
  OnUnlock.Invoke();
  UpdateTextColor();
  return true;
}

void UnlockableRow::Unlock() {
  UnlockOnce();
}

int UnlockableRow::GetUnlockCost() const {
  return Data ? Data->UnlockCost : 0;
}

void WeaponUnlockableRow::Unlock() {
  if (UnlockOnce()) FirstUnlock.Invoke();
}

int WeaponUnlockableRow::GetUnlockCost() const {
  if (Data == nullptr) return 0;
  const double multiplier = core::RemoteManager::WeaponUpgradeMultiplier();
  // Rounds up: multiplier 1.5 on a cost of 25 gives 37.5 and so 38. A negative product becomes 0.
  return std::max(0, SaturatingToInt(std::ceil(multiplier * Data->UnlockCost)));
}

}  // namespace garrison::economy
