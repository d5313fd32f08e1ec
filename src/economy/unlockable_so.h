#pragma once
// One thing that can be unlocked for good (a turret slot, a building, a weapon): its price, when it
// may be bought, and whether it is. Unlock areas and unlock rows share these records; the save
// store, not the asset, carries IsUnlocked across restarts.

#include <span>
#include <string>

#include "core/ref_value.h"
#include "economy/resource_so.h"
#include "platform/describe.h"
#include "platform/save_store.h"

namespace garrison::economy {

// How an unlock area or cooldown object is paid (the numbers are authored).
enum class UnlockAreaPayType : int { PayCost = 0, Rewarded = 1, RewardedOnNoMoney = 2 };
inline std::span<const EnumEntry> EnumEntries(UnlockAreaPayType) {
  static constexpr EnumEntry names[] = {{"PayCost", 0}, {"Rewarded", 1}, {"RewardedOnNoMoney", 2}};
  return names;
}

class UnlockableSo : public Asset {
 public:
  // Suffixes of the two ints an unlock area keeps under this record's key.
  static constexpr const char* PAID_COST_SUFFIX = "_PAIDCOST";
  static constexpr const char* WATCHED_REWARDED_SUFFIX = "_WATCHEDREWARDED";

  // Configuration -------------------------------------------------------------------------------
  ResourceSo* ResourceType = nullptr;  // the currency of the price
  int UnlockCost = 0;                  // before the remote multipliers
  bool IsDependentOnBaseLevel = false;
  bool UnlockedByDefault = false;  // the state when nothing is saved
  core::IntRef* BaseLevel = nullptr;
  int RequiredBaseLevel = 1;  // first base level at which it may be bought
  std::string SaveKey;

  // State (loaded from the save store) ----------------------------------------------------------
  bool IsUnlocked = false;
  bool IsCooldown = false;  // not saved

  void Describe(FieldVisitor& v) override {
    v.Field("ResourceType", ResourceType);
    v.Field("UnlockCost", UnlockCost, Range::AtLeast(0));
    v.Field("IsDependentOnBaseLevel", IsDependentOnBaseLevel);
    v.Field("UnlockedByDefault", UnlockedByDefault);
    v.Field("BaseLevel", BaseLevel);
    v.Field("RequiredBaseLevel", RequiredBaseLevel, Range::AtLeast(1));
    // An unlock area also keeps its partial payment and watched videos under this key's stem.
    v.SaveKeyField("SaveKey", SaveKey);
    v.SaveKeyField("SaveKey", SaveKey, std::string("{}") + PAID_COST_SUFFIX);
    v.SaveKeyField("SaveKey", SaveKey, std::string("{}") + WATCHED_REWARDED_SUFFIX);
    v.Require(!IsDependentOnBaseLevel || BaseLevel != nullptr, "BaseLevel",
              "a record that depends on the base level needs the BaseLevel reference");
  }

  void Load(const SaveStore& store);
  void Save(SaveStore& store) const;
  // Unlocks, or ends a cooldown lock of an unlocked record; saved at once.
  void Unlock(SaveStore& store);
  void Lock(SaveStore& store);
  void ResetData(SaveStore& store);
  const std::string& SaveKeyAccess() const { return SaveKey; }

  // Authoring tools for balancing the prices; not used in play.
  void MultiplyCost(float multiplier);
  void RoundCostToNearest50();
};

}  // namespace garrison::economy
