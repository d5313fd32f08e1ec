#include "economy/unlock_kinds.h"

#include "economy/cooldown_object.h"
#include "economy/cooldown_object_data.h"
#include "economy/popup_area.h"
#include "economy/popup_data.h"
#include "economy/popup_player_upgrade.h"
#include "economy/unlock_area.h"
#include "economy/unlockable_row.h"
#include "economy/unlockable_so.h"

namespace garrison::economy {

void RegisterUnlockKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<UnlockableSo>("unlockable");
  kinds.AddAsset<PopupData>("popup_data");
  kinds.AddAsset<CooldownObjectData>("cooldown_object_data");

  kinds.AddComponent<UnlockArea>("UnlockArea");
  kinds.AddComponent<PopupArea>("PopupArea");
  kinds.AddComponent<PopupPlayerUpgrade>("PopupPlayerUpgrade");
  kinds.AddComponent<UnlockableRow>("UnlockableRow");
  kinds.AddComponent<WeaponUnlockableRow>("WeaponUnlockableRow");
  kinds.AddComponent<CooldownObject>("CooldownObject");

  // No fixed save keys: an unlock record writes its authored SaveKey (a bool), and an unlock area
  // adds "_PAIDCOST" and "_WATCHEDREWARDED" (ints) to it. The content refuses two records, or a
  // record and anything else, that would write the same key.
}

}  // namespace garrison::economy
