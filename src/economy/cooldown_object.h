#pragma once
// A purchase that can be made again: the player stands on it and pays its price (or watches a
// rewarded video), it runs its authored effect, and once the content calls StartCooldown it comes
// back after its cooldown. Payment works as an unlock area's; nothing is saved, so a restart finds
// it available with nothing paid.
//
// One purchase runs its effect once: a late video reward, a cheat reward or a second Use while it
// is used or cooling down does nothing.

#include <cstdint>

#include "core/ref_value.h"
#include "economy/cooldown_object_data.h"
#include "economy/inventory_element.h"
#include "economy/resource_so.h"
#include "economy/trigger_area.h"
#include "economy/unlockable_so.h"
#include "platform/action_list.h"
#include "platform/describe.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "presentation/progress_bar.h"

namespace garrison::economy {

class CooldownObject : public TriggerArea {
 public:
  static constexpr float TRANSACTION_DURATION = 3.0f;
  static constexpr const char* AREA_UNLOCKED_EVENT_PREFIX = "area_unlocked_";
  static constexpr const char* REWARDED_FOR_AREA_EVENT_PREFIX = "rewarded_for_area_";
  static constexpr float INTERACTABLE_DELAY = 1.0f;  // real seconds after enabling

  // Configuration -------------------------------------------------------------------------------
  UnlockAreaPayType PayType = UnlockAreaPayType::PayCost;
  economy::CooldownObjectData* CooldownObjectData = nullptr;
  ActionList OnUse;  // the purchased effect; the content ends it with StartCooldown
  Handle<Text> CostText;
  core::FloatRef* PlayerSpeed = nullptr;
  Handle<Entity> CostVisuals;  // the price sign, hidden while used
  Handle<presentation::ProgressBar> ProgressBar;
  Handle<garrison::Collider> Collider;  // the trigger volume, off while used
  ResourceSo* ResourceType = nullptr;
  ResourceSo* MoneyResource = nullptr;
  ResourceSo* GemResource = nullptr;
  bool SendAnalyticsEvent = false;
  core::IntRef* CurrentBaseIndex = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("PayType", PayType);
    v.Field("CooldownObjectData", CooldownObjectData);
    v.Field("OnUse", OnUse);
    v.Field("CostText", CostText);
    v.Field("PlayerSpeed", PlayerSpeed);
    v.Field("CostVisuals", CostVisuals);
    v.Field("ProgressBar", ProgressBar);
    v.Field("Collider", Collider);
    v.Field("ResourceType", ResourceType);
    v.Field("MoneyResource", MoneyResource);
    v.Field("GemResource", GemResource);
    v.Field("SendAnalyticsEvent", SendAnalyticsEvent);
    v.Field("CurrentBaseIndex", CurrentBaseIndex);
    v.Require(CooldownObjectData != nullptr, "CooldownObjectData", "a cooldown object needs its data");
    v.Operation("Use", &CooldownObject::Use);
    v.Operation("StartCooldown", &CooldownObject::StartCooldown);
    v.Operation("StopPayment", &CooldownObject::StopPayment);
  }

  // Operations ----------------------------------------------------------------------------------
  void Use();
  void StartCooldown();
  virtual void StopPayment();

  // State (read by tests and the viewer) ---------------------------------------------------------
  bool IsOnCooldown() const { return _isOnCooldown; }
  bool IsActivated() const { return _isActivated; }
  bool IsTakingPayment() const { return _isTakingPayment; }
  int PaidCost() const { return _paidCost; }
  int MultipliedCost() const { return _multipliedCost; }
  int RemainingCost() const { return _multipliedCost - _paidCost; }

  void OnEnabled() override;
  void OnFirstTick() override;
  void OnTick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  void OnPlayerEnter(garrison::Collider& volume) override;
  void OnPlayerExit(garrison::Collider& volume) override;
  virtual void CheckIfBought();

 private:
  void TickCooldown(float delta);
  void TickRewardedProgress(float delta);
  void TickPayment(float delta);
  void RequestVideo();
  void RefreshText();
  void OnBalanceChange();
  void ListenToBalance(bool listen);
  int HeldAmount() const;

  bool _isOnCooldown = false;
  float _elapsedTime = 0.0f;
  int _paidCost = 0;
  int _multipliedCost = 0;
  bool _useResourceToPay = false;
  bool _isInteractable = false;
  float _elapseRewardNoMoneyTime = 0.0f;
  float _rewardedProcessElapsedTime = 0.0f;
  bool _isRewardedPayment = false;
  bool _isTakingPayment = false;
  int _paidAmountAtLastSpawn = 0;
  bool _isActivated = false;
  bool _balanceListening = false;
  Handle<InventoryElement> _inventoryElement;
  Tween _scaleTween;
  std::uint64_t _interactableDelay = 0;
};

}  // namespace garrison::economy
