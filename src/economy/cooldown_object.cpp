/*
 * Runs a repeatable purchase as a cycle: for sale, used, cooling down, for sale again. Entering
 * the area starts a payment or a video wait, which OnTick advances until CheckIfBought or the
 * video reward calls Use. Use invokes the authored effect and leaves the object activated until
 * StartCooldown is called; TickCooldown then reopens it. The flags _isActivated and _isOnCooldown
 * guard the cycle, so they must change in that order.
 */
#include "economy/cooldown_object.h"

#include <algorithm>

#include "core/remote_manager.h"
#include "core/rewarded_videos.h"
#include "core/time_format.h"
#include "economy/area_payment.h"
#include "economy/inventory_owner.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"

namespace garrison::economy {
void CooldownObject::OnEnabled() {
  _isInteractable.OpenAfter(*this, INTERACTABLE_DELAY);
}

// No exit arrives while it is switched off: it stops taking money now.
void CooldownObject::OnDisabled() {
  _isInteractable.Shut(GetEngine());
  // StopPayment also redraws the price, so it runs only if a payment was under way. The no-money
  // wait has its own timer, which StopPayment does not touch, hence the separate reset below.
  if (_isTakingPayment || _isRewardedPayment) StopPayment();
  _elapseRewardNoMoneyTime = 0.0f;
  ShowAreaProgressBar(ProgressBar, false, 0.0f);
}

// The price is worked out once, here, so later changes to the multiplier do not reach this object.
// Without data the base cost is 0. If no inventory element is found, the handle stays empty and
// HeldAmount reports 0.
void CooldownObject::OnFirstTick() {
  _inventoryElement = Handle<InventoryElement>(InventoryOwner::GetInventoryElement(ResourceType));
  const double cost = CooldownObjectData ? CooldownObjectData->Cost : 0.0;
  _multipliedCost = economy::MultipliedCost(cost, ResourceType, MoneyResource, GemResource,
                                            core::RemoteManager::UnlockableAreaGemCostMultiplier());
  ListenToBalance(true);
  RefreshText();
}

void CooldownObject::OnDestroyed() {
  ListenToBalance(false);
  _isInteractable.Shut(GetEngine());
}

void CooldownObject::ListenToBalance(bool listen) {
  InventoryElement* element = _inventoryElement.Get();
  // The flag makes repeated calls harmless: Use and OnDestroyed may both stop listening, and a
  // second start cannot subscribe twice.
  if (element == nullptr || listen == _balanceListening) return;
  if (listen) {
    element->OnCountChangedAfterCooldown.Subscribe(this, &CooldownObject::OnBalanceChange);
  } else {
    element->OnCountChangedAfterCooldown.Unsubscribe(this, &CooldownObject::OnBalanceChange);
  }
  _balanceListening = listen;
}

int CooldownObject::HeldAmount() const {
  const InventoryElement* element = _inventoryElement.Get();
  return element ? element->CountInInventory() : 0;
}

void CooldownObject::OnPlayerEnter(garrison::Collider&) {
  if (!_isInteractable.IsOpen() || _isActivated || _isOnCooldown) return;
  // Decided once on entry and kept while the player stands here. With a price of 100 and 30
  // already paid, holding 70 pays with the resource; holding 69 sends a RewardedOnNoMoney area to
  // the video wait, while PayCost still takes a part payment.
  _useResourceToPay = HeldAmount() >= RemainingCost();
  if (PayType == UnlockAreaPayType::Rewarded) {
    _isRewardedPayment = true;
    _rewardedProcessElapsedTime = 0.0f;
    ShowAreaProgressBar(ProgressBar, true, 0.0f);
  } else {
    _isTakingPayment = true;
  }
  ScalePriceSign(GetEngine(), _scaleTween, CostVisuals, PRICE_SIGN_GROWN_SCALE, Ease::OutBack);
}

void CooldownObject::OnPlayerExit(garrison::Collider&) {
  if (!_isInteractable.IsOpen()) return;
  StopPayment();
  ScalePriceSign(GetEngine(), _scaleTween, CostVisuals, 1.0f, Ease::InBack);
  _elapseRewardNoMoneyTime = 0.0f;
  ShowAreaProgressBar(ProgressBar, false, 0.0f);
}

// Keeps _paidCost, so a player who leaves halfway finds the rest of the price on return.
void CooldownObject::StopPayment() {
  _isRewardedPayment = false;
  _isTakingPayment = false;
  _rewardedProcessElapsedTime = 0.0f;
  RefreshText();
}

void CooldownObject::OnTick() {
  const float delta = GetEngine().DeltaTime();
  if (_isOnCooldown) TickCooldown(delta);
  if (_isRewardedPayment) TickRewardedProgress(delta);
  if (_isTakingPayment) TickPayment(delta);
}

void CooldownObject::TickCooldown(float delta) {
  _elapsedTime += delta;
  // Without data, or with a cooldown of 0, the object is for sale again on the first tick. With a
  // cooldown of 30 and 12.5 elapsed, the label gets 17.5 to format.
  const float cooldown = CooldownObjectData ? CooldownObjectData->Cooldown : 0.0f;
  if (_elapsedTime < cooldown) {
    if (Text* label = CostText.Get()) label->text = core::TimeFormat::FormatTime(cooldown - _elapsedTime);
    return;
  }
  // Cleared before RefreshText, which leaves the label alone during a cooldown; otherwise the last
  // countdown time would stay on the sign.
  _isOnCooldown = false;
  if (garrison::Collider* volume = Collider.Get()) volume->SetEnabled(true);
  // Use stopped the balance reactions; the object is for sale again.
  ListenToBalance(true);
  RefreshText();
}

void CooldownObject::TickRewardedProgress(float delta) {
  if (!AdvanceVideoWait(_rewardedProcessElapsedTime, delta, ProgressBar, WaitEnd::Reached)) return;
  _isRewardedPayment = false;
  RequestVideo();
}

void CooldownObject::TickPayment(float delta) {
  if (PayType != UnlockAreaPayType::RewardedOnNoMoney || _useResourceToPay) {
    // A walking player pays nothing on this tick, but the payment stays open and goes on once they
    // stand still. Without PlayerSpeed there is no such check.
    if (PlayerSpeed != nullptr && PlayerSpeed->Value() > AREA_STANDING_SPEED) return;
    const int amount = PaymentStep(delta, _multipliedCost, RemainingCost(), HeldAmount());
    if (InventoryElement* element = _inventoryElement.Get(); element != nullptr && amount > 0) {
      // Raised before RemoveResource, which notifies listeners at once, so a listener reading
      // RemainingCost already sees this step counted.
      _paidCost += amount;
      element->RemoveResource(amount);
    }
    const int models = FlyingModelCount(_paidCost, _paidAmountAtLastSpawn);
    if (models > 0) {
      // The mark moves only when models fly, so small payments add up towards the next one.
      _paidAmountAtLastSpawn = _paidCost;
      if (const InventoryElement* element = _inventoryElement.Get(); element && ResourceType) {
        SpawnFlyingModels(GetEngine(), *ResourceType, element->GetEntity().Position(), GetEntity(), models);
      }
    }
    // Runs even when nothing was taken on this tick, so a price of 0 is bought at once.
    CheckIfBought();
    RefreshText();
    return;
  }
  // Too little money: standing on it for the activation time asks for a video instead.
  if (!AdvanceVideoWait(_elapseRewardNoMoneyTime, delta, ProgressBar, WaitEnd::Reached)) return;
  // Cleared first, so the next tick does not ask for another video, and only a new entry starts
  // another attempt.
  _isTakingPayment = false;
  RequestVideo();
}

void CooldownObject::CheckIfBought() {
  if (_paidCost < _multipliedCost) return;
  StopPayment();
  Use();
}

void CooldownObject::RequestVideo() {
  if (SendAnalyticsEvent && CooldownObjectData != nullptr) {
    const int level = CurrentBaseIndex ? CurrentBaseIndex->Value() : 0;
    GetEngine().Get<Analytics>().CustomEvent(REWARDED_FOR_AREA_EVENT_PREFIX + CooldownObjectData->EventKey,
                                             level);
  }
  // The reward may come after this object is gone; the handle then yields null and the reward does
  // nothing.
  const Handle<CooldownObject> self(this);
  core::RewardedVideos::ShowRewarded([self] {
    if (CooldownObject* object = self.Get()) object->Use();
  });
}

// Checks no payment and takes none, so a video reward or an authored call gets the effect whatever
// has been paid.
void CooldownObject::Use() {
  if (_isActivated || _isOnCooldown) return;
  // Marked first: the effect may ask for Use again (a cheat reward pays synchronously).
  _isActivated = true;
  _isTakingPayment = false;
  _isRewardedPayment = false;
  if (SendAnalyticsEvent && CooldownObjectData != nullptr) {
    const int level = CurrentBaseIndex ? CurrentBaseIndex->Value() : 0;
    GetEngine().Get<Analytics>().CustomEvent(AREA_UNLOCKED_EVENT_PREFIX + CooldownObjectData->EventKey,
                                             level);
  }
  // Hidden before the effect runs, because OnUse may call StartCooldown directly, which shows the
  // sign again for the countdown.
  if (Entity* sign = CostVisuals.Get()) sign->SetActive(false);
  if (garrison::Collider* volume = Collider.Get()) volume->SetEnabled(false);
  GetEngine().Get<HapticsService>().Play(HapticPattern::Success);
  const Handle<CooldownObject> self(this);
  OnUse.Invoke();
  // The effect may destroy this object, so no member is touched after it without this check.
  if (!self) return;
  RefreshText();
  ListenToBalance(false);
}

void CooldownObject::StartCooldown() {
  // Only a used object can start cooling down, so a repeated call cannot restart the timer. The
  // trigger volume stays off until TickCooldown ends.
  if (!_isActivated) return;
  _isActivated = false;
  if (Entity* sign = CostVisuals.Get()) sign->SetActive(true);
  _elapsedTime = 0.0f;
  // Part payments are dropped too: if 40 of 100 was paid before a video reward, the next purchase
  // costs 100 again.
  _paidCost = 0;
  _paidAmountAtLastSpawn = 0;
  _isOnCooldown = true;
}

void CooldownObject::OnBalanceChange() {
  if (PayType == UnlockAreaPayType::RewardedOnNoMoney) RefreshText();
}

void CooldownObject::RefreshText() {
  Text* label = CostText.Get();
  if (label == nullptr || _isOnCooldown) return;
  const int remaining = std::max(0, RemainingCost());
  const int sprite = ResourceType ? ResourceType->TextSpriteIndex : 0;
  label->text = PriceText(PayType, remaining, sprite, HeldAmount() >= remaining, 1);
}

}  // namespace garrison::economy
