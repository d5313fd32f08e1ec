#pragma once
// A row of an upgrade panel: the stat's icon, name and level (or value), the price of the next
// level, and the buttons that buy it with money or with a rewarded video. A gate that asks for a
// higher base level hides the buttons and says which base is needed.

#include <span>
#include <string>

#include "economy/inventory_element.h"
#include "economy/upgradable_so.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"

namespace garrison::economy {

enum class TextType { Level = 0, Value = 1 };
std::span<const EnumEntry> EnumEntries(TextType);

struct CurrentValueTextDetail {
  Handle<garrison::Text> Text;
  TextType Type = TextType::Level;
  std::string Prefix;
  std::string Suffix;

  void Describe(FieldVisitor& v) {
    v.Field("Text", Text);
    v.Field("Type", Type);
    v.Field("Prefix", Prefix);
    v.Field("Suffix", Suffix);
  }
};

struct CostTextDetail {
  Handle<garrison::Text> Text;
  std::string Prefix;
  std::string Suffix;

  void Describe(FieldVisitor& v) {
    v.Field("Text", Text);
    v.Field("Prefix", Prefix);
    v.Field("Suffix", Suffix);
  }
};

// "0.##": up to two decimals, trailing zeros dropped (1.5, 2, 0.25).
std::string FormatUpToTwoDecimals(double value);

class UpgradeableRowUI : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  UpgradableSo* UpgradeData = nullptr;
  Handle<Image> IconImage;
  Handle<Button> ButtonController;  // buys with the resource
  Handle<CanvasGroup> CanvasGroupController;
  Handle<Button> AdButton;  // buys with a rewarded video
  Handle<CanvasGroup> AdCanvasGroupController;
  Handle<garrison::Text> LockedText;
  Handle<Entity> ButtonsParent;
  Handle<garrison::Text> NameText;
  CurrentValueTextDetail CurrentValueText;
  CostTextDetail CostText;

  void Describe(FieldVisitor& v) override;

  // The price of the next level.
  virtual int GetCost();
  virtual void UpdateUI();
  virtual std::string GetCostText();

  // Pays GetCost() and upgrades, when the next level can be bought and paid for.
  // Binds the row to another upgradable (a popup that follows the base level): loads it, shows
  // its icon and name, and refreshes; the row's level listener moves with it.
  void SetPopupData(UpgradableSo* data);

  void AttemptToBuy();
  // Upgrades without paying (the rewarded video paid).
  void BuySuccessful();

  void OnCreated() override;
  void OnFirstTick() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnApplicationQuit() override;

 protected:
  // The element that pays, found once the inventory exists.
  InventoryElement* Element();
  static void SetInteractable(Button* button, CanvasGroup* group, bool interactable);
  // A price scaled by a remote multiplier, in single precision as the tuning sheet computes it,
  // halves to the even neighbour.
  static int MultipliedCost(float multiplier, double cost);
  // The value and cost texts and the upgrade's gate status; then the buttons or the lock.
  void UpdateTexts();
  void UpdateButtons();

 private:
  void ShowIconAndName();
  void ListenToElement();

  Handle<InventoryElement> _element;
  Handle<InventoryElement> _listenedElement;
};

// Rows of the player's stats and of the workers' stats: their prices follow a remote multiplier.
class PlayerUpgradables : public UpgradeableRowUI {
 public:
  int GetCost() override;
};

class WorkerUpgradables : public UpgradeableRowUI {
 public:
  int GetCost() override;
};

}  // namespace garrison::economy
