/*
 * Moves a stat's level up by one, to the maximum or back to 1, and passes each such change through
 * AfterLevelChange, which saves, reports and notifies. Load and SetLevel just set the level and
 * notify. IsBuyable and NextNeededBaseLevel are as old as the last UpdateStatus call, so callers
 * run it before reading them. Upgrade checks the maximum level but neither gates nor payment,
 * which are left to the caller.
 */
#include "economy/upgradable_so.h"

#include <algorithm>
#include <cmath>

#include "platform/analytics.h"
#include "platform/save_store.h"

namespace garrison::economy {

void UpgradableSo::Describe(FieldVisitor& v) {
  v.Field("ResourceType", ResourceType);
  v.SaveKeyField("UniqueSaveKey", UniqueSaveKey, "{}_Level");
  v.Field("Name", Name);
  v.Field("Icon", Icon);
  v.Field("MaximumLevel", MaximumLevel, Range::AtLeast(1));
  v.Field("IsLockByBaseLevel", IsLockByBaseLevel);
  v.Field("LockByBaseLevel", LockByBaseLevel);
  v.Field("BaseLevel", BaseLevel);
  v.Field("UpgradeEvent", UpgradeEvent);
  v.Field("CurrentGameLevel", CurrentGameLevel);
  v.Field("CostDetails", CostDetails);
  v.Field("ValueDetails", ValueDetails);
  RequireCurve(v, "CostDetails", CostDetails);
  RequireCurve(v, "ValueDetails", ValueDetails);
  // RequiredBaseLevelAtLevel takes the first and last gates as the lowest and highest, so it
  // depends on this order. Equal UpgradeLevels pass the check.
  const bool ascending = std::is_sorted(
      LockByBaseLevel.begin(), LockByBaseLevel.end(),
      [](const LockUpgradeByBase& a, const LockUpgradeByBase& b) { return a.UpgradeLevel < b.UpgradeLevel; });
  v.Require(ascending, "LockByBaseLevel", "the gates must be in ascending order of UpgradeLevel");
}

void UpgradableSo::SetLevel(int level) {
  _level = level;
  OnLevelChanged.Invoke();
}

int UpgradableSo::RequiredBaseLevelAtLevel(int level) const {
  if (!IsLockByBaseLevel) return 0;
  // Without gates nothing is required beyond the first base.
  if (LockByBaseLevel.empty() || level < LockByBaseLevel.front().UpgradeLevel) return 1;
  for (const LockUpgradeByBase& gate : LockByBaseLevel) {
    if (gate.UpgradeLevel >= level - 1) return gate.BaseLevel;
  }
  // Past the last gate its base level goes on applying: with the last gate at 10, level 12 ends
  // the loop without a match.
  return LockByBaseLevel.back().BaseLevel;
}

void UpgradableSo::Upgrade(Engine& engine) {
  if (_level >= MaximumLevel) return;
  ++_level;
  AfterLevelChange(engine, /*raise_upgrade_event=*/true);
}

void UpgradableSo::UpgradeToMax(Engine& engine) {
  if (_level >= MaximumLevel) return;
  _level = MaximumLevel;
  AfterLevelChange(engine, /*raise_upgrade_event=*/true);
}

void UpgradableSo::ResetData(Engine& engine) {
  _level = 1;
  AfterLevelChange(engine, /*raise_upgrade_event=*/false);
}

void UpgradableSo::AfterLevelChange(Engine& engine, bool raise_upgrade_event) {
  // _level is already the new one here, so event handlers see it, though they run before the save.
  // OnLevelChanged comes last, after saving and reporting.
  if (raise_upgrade_event && UpgradeEvent != nullptr) UpgradeEvent->Raise();
  Save(engine);
  engine.Get<Analytics>().CustomEvent(UniqueSaveKey + UPGRADED_EVENT_END,
                                      CurrentGameLevel ? CurrentGameLevel->Value() : 0,
                                      {{"toLevel", static_cast<double>(_level)}});
  OnLevelChanged.Invoke();
}

void UpgradableSo::Load(Engine& engine) {
  // A saved level below 1 (a damaged or hand-edited save) would index curves before their start.
  SetLevel(std::max(1, engine.Get<SaveStore>().GetInt(LevelSaveKey(), 1)));
}

void UpgradableSo::Save(Engine& engine) const {
  engine.Get<SaveStore>().SetInt(LevelSaveKey(), _level);
}

// Only a gate at exactly the current level can block: at level 5, a gate {5, 3} with base level 2
// gives IsBuyable false and NextNeededBaseLevel 3. IsLockByBaseLevel is not consulted.
void UpgradableSo::UpdateStatus() {
  IsBuyable = true;
  if (BaseLevel == nullptr) return;
  for (const LockUpgradeByBase& gate : LockByBaseLevel) {
    if (gate.UpgradeLevel != _level) continue;
    if (BaseLevel->Value() < gate.BaseLevel) {
      IsBuyable = false;
      NextNeededBaseLevel = gate.BaseLevel;
    }
    return;
  }
}

void UpgradableSo::ManuelDetailMultiple(double multiplier) {
  // Rounds to the nearest 5: 12 times 1.5 is 18, or 3.6 fives, which gives 20.
  for (double& value : CostDetails.ManualValues) value = std::nearbyint(value * multiplier / 5.0) * 5.0;
}

}  // namespace garrison::economy
