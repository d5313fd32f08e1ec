#pragma once
// A stat the player buys up level by level (walking speed, health, weapon damage, carrying
// capacity, worker speed and capacity): its level, its price and value curves, and the base
// levels that must be reached before certain levels can be bought. Gameplay reads CurrentValue;
// upgrade rows show it and sell the next level. The level is saved under UniqueSaveKey + "_Level".

#include <string>
#include <vector>

#include "core/game_event.h"
#include "core/ref_value.h"
#include "economy/incremental_value.h"
#include "economy/resource_so.h"
#include "platform/asset.h"
#include "platform/callback_list.h"
#include "platform/describe.h"
#include "platform/engine.h"

namespace garrison::economy {

// Reaching beyond UpgradeLevel needs base level BaseLevel.
struct LockUpgradeByBase {
  int UpgradeLevel = 1;
  int BaseLevel = 1;

  void Describe(FieldVisitor& v) {
    v.Field("UpgradeLevel", UpgradeLevel, Range::AtLeast(1));
    v.Field("BaseLevel", BaseLevel, Range::AtLeast(1));
  }
};

class UpgradableSo : public Asset {
 public:
  static constexpr const char* LEVEL_SAVE_KEY_END = "_Level";
  static constexpr const char* UPGRADED_EVENT_END = "_upgraded";

  // Configuration -------------------------------------------------------------------------------
  ResourceSo* ResourceType = nullptr;  // the currency of the price
  std::string UniqueSaveKey;           // save and analytics key
  std::string Name;
  std::string Icon;  // sprite id
  int MaximumLevel = 9999;
  bool IsLockByBaseLevel = false;                  // whether the gates count for RequiredBaseLevelAtLevel
  std::vector<LockUpgradeByBase> LockByBaseLevel;  // ascending by UpgradeLevel
  core::IntRef* BaseLevel = nullptr;               // the current base level
  core::GameEvent* UpgradeEvent = nullptr;         // raised on each upgrade
  core::IntRef* CurrentGameLevel = nullptr;        // level number sent with analytics events
  IncrementalValue CostDetails;
  IncrementalValue ValueDetails;

  // Outputs -------------------------------------------------------------------------------------
  CallbackList<> OnLevelChanged;  // after the level changes
  bool IsBuyable = true;          // false while a gate blocks the next level (UpdateStatus)
  int NextNeededBaseLevel = 0;    // the base level a blocking gate asks for

  void Describe(FieldVisitor& v) override;

  int Level() const { return _level; }
  // Sets the level and raises OnLevelChanged (it is not saved by itself).
  void SetLevel(int level);

  double CurrentValue() const { return GetValueOnLevel(_level); }
  double BaseValue() const { return GetValueOnLevel(1); }
  double UpgradeCost() const { return UpgradeCostAtLevel(_level); }
  double UpgradeCostAtLevel(int level) const { return CostDetails.GetValueOnLevel(level); }
  double GetValueOnLevel(int level) const { return ValueDetails.GetValueOnLevel(level); }
  bool IsMaxedOut() const { return _level >= MaximumLevel; }
  int RequiredBaseLevelAtLevel(int level) const;

  // One level up; nothing at the maximum level.
  void Upgrade(Engine& engine);
  void UpgradeToMax(Engine& engine);
  // Back to level 1.
  void ResetData(Engine& engine);
  void Load(Engine& engine);
  void Save(Engine& engine) const;
  void UpdateStatus();
  // Scales every manual price by `multiplier`, keeping prices multiples of 5.
  void ManuelDetailMultiple(double multiplier);

  std::string LevelSaveKey() const { return UniqueSaveKey + LEVEL_SAVE_KEY_END; }

 private:
  // Raise, save, report and notify after a level change that bought something.
  void AfterLevelChange(Engine& engine, bool raise_upgrade_event);

  int _level = 1;
};

}  // namespace garrison::economy
