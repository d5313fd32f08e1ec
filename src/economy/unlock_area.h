#pragma once
// A floor area that unlocks what it guards (a turret, a building, the next part of a base) once
// its price is paid: while the player stands still on it, money drains from the inventory into
// it, a third of the price per second; or the player watches rewarded videos, always or only when
// the price is out of reach. What was paid and watched survives restarts.
//
// Money only moves: every unit leaves the inventory in the same frame as it joins the paid amount,
// and both are written to the save store at once, so a save always holds one with the other.
//
// Once unlocked the area is inert: standing on it, a late video reward or another Unlock call pays
// nothing, raises nothing and runs none of the unlock callbacks again.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_event.h"
#include "core/ref_value.h"
#include "economy/inventory_element.h"
#include "economy/resource_so.h"
#include "economy/trigger_area.h"
#include "economy/unlockable_so.h"
#include "platform/action_list.h"
#include "platform/callback_list.h"
#include "platform/describe.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "presentation/progress_bar.h"

namespace garrison::economy {

class UnlockArea : public TriggerArea {
 public:
  static constexpr float TRANSACTION_DURATION = 3.0f;
  static constexpr const char* AREA_UNLOCKED_EVENT_PREFIX = "area_unlocked_";
  static constexpr const char* REWARDED_FOR_AREA_EVENT_PREFIX = "rewarded_for_area_";
  // Real seconds after enabling before the area listens to the player.
  static constexpr float INTERACTABLE_DELAY = 1.0f;
  // Real seconds after start-up before an already unlocked area runs its unlock callbacks again.
  static constexpr float UNLOCKED_CALLBACK_DELAY = 2.0f;

  // Configuration -------------------------------------------------------------------------------
  UnlockAreaPayType PayType = UnlockAreaPayType::PayCost;
  bool GetValueOnRemote = false;  // RewardedCount from the remote configuration
  int RewardedCount = 1;          // videos needed to unlock by reward
  UnlockableSo* Data = nullptr;
  ActionList OnUnlocked;
  Handle<Text> RemainingCostText;
  std::vector<Handle<Entity>> LockedStateObjects;    // shown exactly while locked
  std::vector<Handle<Entity>> UnlockedStateObjects;  // shown exactly once unlocked
  core::FloatRef* PlayerSpeed = nullptr;
  Handle<Entity> CostVisuals;  // the price sign, grown while the player stands on the area
  Handle<presentation::ProgressBar> ProgressBar;
  bool IsUnlockableForWorker = false;
  ResourceSo* MoneyResource = nullptr;
  ResourceSo* GemResource = nullptr;
  bool UnlockEvent = false;
  core::GameEvent* OnUnlockEvent = nullptr;
  bool SendAnalyticsEvent = false;
  core::IntRef* CurrentBaseIndex = nullptr;

  // Outputs -------------------------------------------------------------------------------------
  CallbackList<> OnUnlockedAction;  // code-side: the tutorial

  void Describe(FieldVisitor& v) override {
    v.Field("PayType", PayType);
    v.Field("GetValueOnRemote", GetValueOnRemote);
    v.Field("RewardedCount", RewardedCount, Range::AtLeast(1));
    v.Field("Data", Data);
    v.Field("OnUnlocked", OnUnlocked);
    v.Field("RemainingCostText", RemainingCostText);
    v.Field("LockedStateObjects", LockedStateObjects);
    v.Field("UnlockedStateObjects", UnlockedStateObjects);
    v.Field("PlayerSpeed", PlayerSpeed);
    v.Field("CostVisuals", CostVisuals);
    v.Field("ProgressBar", ProgressBar);
    v.Field("IsUnlockableForWorker", IsUnlockableForWorker);
    v.Field("MoneyResource", MoneyResource);
    v.Field("GemResource", GemResource);
    v.Field("UnlockEvent", UnlockEvent);
    v.Field("OnUnlockEvent", OnUnlockEvent);
    v.Field("SendAnalyticsEvent", SendAnalyticsEvent);
    v.Field("CurrentBaseIndex", CurrentBaseIndex);
    v.Require(Data != nullptr, "Data", "an unlock area needs its unlock record");
    v.Require(!UnlockEvent || OnUnlockEvent != nullptr, "OnUnlockEvent",
              "UnlockEvent is set but no event is given");
    v.Operation("StopPayment", &UnlockArea::StopPayment);
    v.Operation("Unlock", &UnlockArea::Unlock);
  }

  // Operations ----------------------------------------------------------------------------------
  bool IsUnlock() const { return Data != nullptr && Data->IsUnlocked; }
  virtual void StopPayment();
  void Unlock();
  // The reward of one watched video.
  void CheckRewardedCount();

  // State (read by tests and the viewer) ---------------------------------------------------------
  int RemainingCost() const { return _multipliedCost - _paidCost; }
  int PaidCost() const { return _paidCost; }
  int MultipliedCost() const { return _multipliedCost; }
  int WatchedRewardCount() const { return _watchedRewardCount; }
  bool IsInteractable() const { return _isInteractable; }
  bool IsTakingPayment() const { return _isTakingPayment; }
  bool IsRewardedPayment() const { return _isRewardedPayment; }
  std::string PaidCostKey() const;
  std::string WatchedRewardedKey() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  void OnPlayerEnter(Collider& volume) override;
  void OnPlayerExit(Collider& volume) override;

 private:
  void LoadProgress();
  void SaveProgress();
  void PayWithMoney(float delta);
  void RunNoMoneyCountdown(float delta);
  void ShowAdvertisement();
  void SpawnModels();
  void UpdateVisualState();
  void UpdatePriceText();
  void OnPlayerBalanceChange();
  int HeldAmount() const;
  bool IsInert() const { return Data == nullptr || Data->IsUnlocked; }

  bool _isTakingPayment = false;
  bool _isInteractable = false;
  bool _useResourceToPay = false;
  bool _isRewardedPayment = false;
  bool _playerInventoryListening = false;
  int _paidAmountAtLastSpawn = 0;
  int _paidCost = 0;
  int _multipliedCost = 0;
  int _watchedRewardCount = 0;
  float _elapseRewardNoMoneyTime = 0.0f;
  float _rewardedProcessElapsedTime = 0.0f;
  Tween _scaleTween;
  Handle<InventoryElement> _inventoryElementData;
  std::uint64_t _interactableDelay = 0;
};

}  // namespace garrison::economy
