#include "economy/popup_worker_upgrade.h"

#include "platform/dev_log.h"

namespace garrison::economy {

void PopupWorkerUpgrade::OnFirstTick() {
  PopupBase::OnFirstTick();
  if (UpgradeableRowUI* row = WorkerCarryRow.Get()) row->SetPopupData(ForCurrentBase(WorkerCarryUpgrades));
  if (UpgradeableRowUI* row = WorkerSpeedRow.Get()) row->SetPopupData(ForCurrentBase(WorkerSpeedUpgrades));
}

// A base level beyond the lists keeps the rows unbound rather than indexing past the end.
UpgradableSo* PopupWorkerUpgrade::ForCurrentBase(const std::vector<UpgradableSo*>& upgrades) const {
  const int level = CurrentBaseLevel ? CurrentBaseLevel->Value() : 1;
  if (level < 1 || level > static_cast<int>(upgrades.size())) {
    DevLog::Warning("PopupWorkerUpgrade: no worker upgrade for base level " + std::to_string(level));
    return nullptr;
  }
  return upgrades[static_cast<std::size_t>(level - 1)];
}

}  // namespace garrison::economy
