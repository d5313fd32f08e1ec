#pragma once
// The workers' upgrade panel: its two rows follow the base level, showing the carry and speed
// upgrades of the base the player is at.

#include <vector>

#include "core/ref_value.h"
#include "economy/popup_base.h"
#include "economy/upgradable_so.h"
#include "economy/upgradeable_row_ui.h"

namespace garrison::economy {

class PopupWorkerUpgrade : public PopupBase {
 public:
  // Configuration: one upgradable per base level (entry i serves base level i + 1) -------------
  std::vector<UpgradableSo*> WorkerCarryUpgrades;
  std::vector<UpgradableSo*> WorkerSpeedUpgrades;
  core::IntRef* CurrentBaseLevel = nullptr;
  Handle<UpgradeableRowUI> WorkerCarryRow;
  Handle<UpgradeableRowUI> WorkerSpeedRow;

  void Describe(FieldVisitor& v) override {
    PopupBase::Describe(v);
    v.Field("WorkerCarryUpgrades", WorkerCarryUpgrades);
    v.Field("WorkerSpeedUpgrades", WorkerSpeedUpgrades);
    v.Field("CurrentBaseLevel", CurrentBaseLevel);
    v.Field("WorkerCarryRow", WorkerCarryRow);
    v.Field("WorkerSpeedRow", WorkerSpeedRow);
  }

  void OnFirstTick() override;

 protected:
  void UpdateUI() override {}
  void OnPopupOpened() override {}
  void OnPopupClosed() override {}

 private:
  // The entry of the current base level; none when the list does not reach it.
  UpgradableSo* ForCurrentBase(const std::vector<UpgradableSo*>& upgrades) const;
};

}  // namespace garrison::economy
