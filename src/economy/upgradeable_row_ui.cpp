/*
 * Shows one upgradable stat in a row and sells its next level. UpdateUI redraws everything from
 * UpgradeData and is subscribed both to the stat's level changes and to the paying element's
 * count, so buying code need not redraw: Upgrade raises OnLevelChanged and the row follows. Paid
 * taps enter through AttemptToBuy, rewarded ones through BuySuccessful, and both refresh the gate
 * status first. Subclasses change the price by overriding GetCost, which the cost text, the button
 * state and the payment share.
 */
#include "economy/upgradeable_row_ui.h"

#include <cmath>
#include <cstdio>

#include "core/money_format.h"
#include "core/remote_manager.h"
#include "economy/inventory_owner.h"
#include "economy/saturating.h"
#include "platform/entity.h"

namespace garrison::economy {
namespace {

// The numbers repeat the values of TextType and must change with them.
constexpr EnumEntry TEXT_TYPE_ENTRIES[] = {{"Level", 0}, {"Value", 1}};

std::string BaseLevelRequired(int base_level) {
  return "Base Level " + std::to_string(base_level) + " required";
}

}  // namespace

// The cost is narrowed to float before multiplying, and halves go to the even neighbour: 1.5 times
// 15 is 22.5 and gives 22, while 1.5 times 25 is 37.5 and gives 38.
int UpgradeableRowUI::MultipliedCost(float multiplier, double cost) {
  return SaturatingToInt(std::nearbyint(multiplier * static_cast<float>(cost)));
}

std::span<const EnumEntry> EnumEntries(TextType) {
  return TEXT_TYPE_ENTRIES;
}

std::string FormatUpToTwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // Zeros are stripped only after a decimal point: "1.50" becomes "1.5" and "2.00" becomes "2".
  // Infinity and NaN print without a point and pass unchanged.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", which would look odd
  // in the row.
  return text == "-0" ? "0" : text;
}

void UpgradeableRowUI::Describe(FieldVisitor& v) {
  v.Field("UpgradeData", UpgradeData);
  v.Field("IconImage", IconImage);
  v.Field("ButtonController", ButtonController);
  v.Field("CanvasGroupController", CanvasGroupController);
  v.Field("AdButton", AdButton);
  v.Field("AdCanvasGroupController", AdCanvasGroupController);
  v.Field("LockedText", LockedText);
  v.Field("ButtonsParent", ButtonsParent);
  v.Field("NameText", NameText);
  v.Field("CurrentValueText", CurrentValueText);
  v.Field("CostText", CostText);
  v.Operation("AttemptToBuy", &UpgradeableRowUI::AttemptToBuy);
  v.Operation("BuySuccessful", &UpgradeableRowUI::BuySuccessful);
  v.Operation("UpdateUI", &UpgradeableRowUI::UpdateUI);
}

// The lookup repeats on later calls until it finds an element, so a call made too early does no
// lasting harm.
InventoryElement* UpgradeableRowUI::Element() {
  if (!_element && UpgradeData != nullptr)
    _element = Handle<InventoryElement>(InventoryOwner::GetInventoryElement(UpgradeData->ResourceType));
  return _element.Get();
}

int UpgradeableRowUI::GetCost() {
  return UpgradeData ? SaturatingToInt(UpgradeData->UpgradeCost()) : 0;
}

// Needs a non-null UpgradeData and a fresh gate status; UpdateTexts provides both. The gate is
// tested before the maximum, so a blocked row names the base level it needs even at its last
// level.
std::string UpgradeableRowUI::GetCostText() {
  if (!UpgradeData->IsBuyable) return BaseLevelRequired(UpgradeData->NextNeededBaseLevel);
  if (UpgradeData->IsMaxedOut()) return "MAX";
  const std::string icon = UpgradeData->ResourceType ? UpgradeData->ResourceType->SpriteTag() : std::string();
  return CostText.Prefix + core::MoneyFormat::DefaultWithoutIcon(GetCost()) + icon;
}

void UpgradeableRowUI::SetInteractable(Button* button, CanvasGroup* group, bool interactable) {
  if (button != nullptr) button->interactable = interactable;
  if (group != nullptr) {
    group->interactable = interactable;
    group->alpha = interactable ? 1.0f : 0.5f;
  }
}

void UpgradeableRowUI::UpdateUI() {
  if (UpgradeData == nullptr) return;
  // The texts go first because UpdateTexts also calls UpdateStatus, and UpdateButtons reads the
  // resulting IsBuyable and NextNeededBaseLevel.
  UpdateTexts();
  UpdateButtons();
}

void UpgradeableRowUI::UpdateTexts() {
  if (garrison::Text* text = CurrentValueText.Text.Get()) {
    const std::string value =
        CurrentValueText.Type == TextType::Level
            ? (UpgradeData->IsMaxedOut() ? std::string("MAX")
                                         : "LEVEL " + std::to_string(UpgradeData->Level()))
            : FormatUpToTwoDecimals(UpgradeData->CurrentValue());
    text->text = CurrentValueText.Prefix + value + CurrentValueText.Suffix;
  }
  UpgradeData->UpdateStatus();
  if (garrison::Text* text = CostText.Text.Get()) text->text = GetCostText();
}

void UpgradeableRowUI::UpdateButtons() {
  garrison::Text* locked = LockedText.Get();
  Entity* buttons = ButtonsParent.Get();
  if (UpgradeData->IsBuyable) {
    if (locked != nullptr) locked->GetEntity().SetActive(false);
    if (buttons != nullptr) buttons->SetActive(true);
    // At the maximum level the buttons stay visible but are dimmed and switched off; only a gate
    // hides them.
    const bool below_max = !UpgradeData->IsMaxedOut();
    const InventoryElement* element = Element();
    SetInteractable(ButtonController.Get(), CanvasGroupController.Get(),
                    below_max && element != nullptr && element->CanBuy(GetCost()));
    // The ad button ignores the player's money, since the video is the payment.
    SetInteractable(AdButton.Get(), AdCanvasGroupController.Get(), below_max);
  } else {
    SetInteractable(ButtonController.Get(), CanvasGroupController.Get(), false);
    SetInteractable(AdButton.Get(), AdCanvasGroupController.Get(), false);
    if (buttons != nullptr) buttons->SetActive(false);
    if (locked != nullptr) {
      locked->GetEntity().SetActive(true);
      locked->text = BaseLevelRequired(UpgradeData->NextNeededBaseLevel);
    }
  }
}

void UpgradeableRowUI::AttemptToBuy() {
  if (UpgradeData == nullptr) return;
  // Checked before paying: at the maximum level, or behind a gate, Upgrade would keep the money.
  UpgradeData->UpdateStatus();
  if (UpgradeData->IsMaxedOut() || !UpgradeData->IsBuyable) return;
  InventoryElement* element = Element();
  // The price is read once and before Upgrade, because afterwards GetCost would already give the
  // price of the following level.
  const int cost = GetCost();
  if (element == nullptr || !element->CanBuy(cost)) return;
  element->RemoveResource(cost);
  UpgradeData->Upgrade(GetEngine());
}

void UpgradeableRowUI::BuySuccessful() {
  if (UpgradeData == nullptr) return;
  UpgradeData->UpdateStatus();
  // There is no maximum check here because Upgrade itself does nothing at the maximum level.
  if (!UpgradeData->IsBuyable) return;
  UpgradeData->Upgrade(GetEngine());
}

void UpgradeableRowUI::ShowIconAndName() {
  if (UpgradeData == nullptr) return;
  if (Image* icon = IconImage.Get()) icon->sprite = UpgradeData->Icon;
  if (garrison::Text* name = NameText.Get()) name->text = UpgradeData->Name;
}

// Both OnEnabled and OnFirstTick call this, so a set _listenedElement stops a second subscription.
// It also records which element OnDisabled must unsubscribe from.
void UpgradeableRowUI::ListenToElement() {
  InventoryElement* element = Element();
  if (element == nullptr || _listenedElement) return;
  element->OnCountChangedAfterCooldown.Subscribe(this, &UpgradeableRowUI::UpdateUI);
  _listenedElement = _element;
}

// The old stat is unsubscribed before the pointer changes, or it would go on refreshing this row.
// Load raises OnLevelChanged, so subscribing after it avoids a redraw before the icon and name are
// set. An inactive row skips both steps, as OnEnabled will subscribe to whatever UpgradeData then
// holds. Null data unbinds the row and leaves its last texts in place.
void UpgradeableRowUI::SetPopupData(UpgradableSo* data) {
  const bool listening = IsActiveAndEnabled();
  if (listening && UpgradeData != nullptr)
    UpgradeData->OnLevelChanged.Unsubscribe(this, &UpgradeableRowUI::UpdateUI);
  UpgradeData = data;
  if (UpgradeData == nullptr) return;
  UpgradeData->Load(GetEngine());
  if (listening) UpgradeData->OnLevelChanged.Subscribe(this, &UpgradeableRowUI::UpdateUI);
  ShowIconAndName();
  UpdateUI();
}

void UpgradeableRowUI::OnCreated() {
  // Loading here puts the saved level in place before the first tick draws the row.
  if (UpgradeData != nullptr) UpgradeData->Load(GetEngine());
}

void UpgradeableRowUI::OnFirstTick() {
  ShowIconAndName();
  ListenToElement();  // the inventory may have been created after this row was enabled
  UpdateUI();
}

void UpgradeableRowUI::OnEnabled() {
  if (UpgradeData != nullptr) UpgradeData->OnLevelChanged.Subscribe(this, &UpgradeableRowUI::UpdateUI);
  if (Button* button = ButtonController.Get())
    button->OnClick.Subscribe(this, &UpgradeableRowUI::AttemptToBuy);
  ListenToElement();
  UpdateUI();
}

// Mirrors OnEnabled, so that enabling the row again does not leave doubled subscriptions that
// would charge twice for one tap.
void UpgradeableRowUI::OnDisabled() {
  if (UpgradeData != nullptr) UpgradeData->OnLevelChanged.Unsubscribe(this, &UpgradeableRowUI::UpdateUI);
  if (Button* button = ButtonController.Get())
    button->OnClick.Unsubscribe(this, &UpgradeableRowUI::AttemptToBuy);
  if (InventoryElement* element = _listenedElement.Get())
    element->OnCountChangedAfterCooldown.Unsubscribe(this, &UpgradeableRowUI::UpdateUI);
  _listenedElement.Reset();
}

void UpgradeableRowUI::OnApplicationQuit() {
  // Upgrades are saved as they happen; this also keeps a level that was set through SetLevel,
  // which does not save.
  if (UpgradeData != nullptr) UpgradeData->Save(GetEngine());
}

// With multiplier 1.5 and a curve price of 25 the row shows and charges 38. A row without data
// costs 0.
int PlayerUpgradables::GetCost() {
  return UpgradeData
             ? MultipliedCost(core::RemoteManager::PlayerUpgradeMultiplier(), UpgradeData->UpgradeCost())
             : 0;
}

// Same rounding as the player's rows, but with the workers' own multiplier, so the two can be
// tuned apart.
int WorkerUpgradables::GetCost() {
  return UpgradeData
             ? MultipliedCost(core::RemoteManager::WorkerUpgradeMultiplier(), UpgradeData->UpgradeCost())
             : 0;
}

}  // namespace garrison::economy
