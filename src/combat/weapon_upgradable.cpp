/*
 * Prices the row's upgrade with the remote weapon multiplier and draws the row as blocked, maxed
 * out or for sale, where a block hides the buttons before the maximum or the price is looked at.
 */
#include "combat/weapon_upgradable.h"

#include "core/remote_manager.h"
#include "platform/entity.h"

namespace garrison::combat {

int WeaponUpgradable::GetCost() {
  return UpgradeData ? MultipliedCost(core::RemoteManager::WeaponUpgradeMultiplier(), UpgradeData->UpgradeCost())
                     : 0;
}

void WeaponUpgradable::UpdateUI() {
  if (UpgradeData == nullptr) return;
  UpdateTexts();
  if (DPSText* dps = DpsText.Get()) dps->UpdateText();
  Entity* buttons = UpgradeButtons.Get();
  garrison::Text* locked = UpgradeLockedText.Get();
  if (UpgradeData->IsBuyable) {
    if (buttons != nullptr) buttons->SetActive(true);
    if (locked != nullptr) locked->GetEntity().SetActive(false);
    if (UpgradeData->IsMaxedOut()) {
      // At the maximum both buttons go dead, and the early return keeps the price check below from
      // enabling the first one again.
      SetInteractable(ButtonController.Get(), CanvasGroupController.Get(), false);
      SetInteractable(AdButton.Get(), AdCanvasGroupController.Get(), false);
      return;
    }
    // The unmultiplied price decides, as the panel shows it; the advertisement button keeps its state.
    const economy::InventoryElement* element = Element();
    // An exact amount is enough: a price of 50 with 50 in the inventory enables the button, 49
    // does not.
    SetInteractable(ButtonController.Get(), CanvasGroupController.Get(),
                    element != nullptr && UpgradeData->UpgradeCost() <= element->CountInInventory());
  } else {
    if (buttons != nullptr) buttons->SetActive(false);
    if (locked != nullptr) {
      locked->GetEntity().SetActive(true);
      locked->text = UPGRADE_AT_BASE + std::to_string(UpgradeData->NextNeededBaseLevel);
    }
  }
}

}  // namespace garrison::combat
