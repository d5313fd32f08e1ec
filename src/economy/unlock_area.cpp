/*
 * Takes an area from saved progress to purchase. Creation loads the record and the counters, and
 * the first tick works out the price and unlocks at once if the progress already covers it. After
 * that the player's entry picks money or video, ticks advance the chosen payment, and leaving
 * stops it. Both ways end in Unlock, which marks the record and only then runs the callbacks.
 * These steps share _paidCost and _watchedRewardCount, which are saved after each payment or
 * video, so loading must come first.
 */
#include "economy/unlock_area.h"

#include <algorithm>

#include "core/real_time_delay.h"
#include "core/remote_manager.h"
#include "core/rewarded_videos.h"
#include "economy/area_payment.h"
#include "economy/inventory_owner.h"
#include "platform/analytics.h"
#include "platform/audio_manager.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"
#include "platform/save_store.h"

namespace garrison::economy {
namespace {

// An empty handle is skipped, and an entity already in the wanted state gets no second SetActive
// call.
void SetActiveIfDifferent(const Handle<Entity>& handle, bool active) {
  if (Entity* entity = handle.Get(); entity != nullptr && entity->ActiveSelf() != active)
    entity->SetActive(active);
}

// A saved int outside its sound range is a damaged or hand-edited save: keep what makes sense.
int ClampLoaded(const std::string& key, int value, int maximum) {
  // With a maximum of 100, a saved -5 would give 0 and 130 would give 100. Both callers pass the
  // largest int, so for them only negative values change.
  const int clamped = std::clamp(value, 0, maximum);
  if (clamped != value) {
    DevLog::Warning("Saved " + key + " was " + std::to_string(value) + ", using " + std::to_string(clamped));
  }
  return clamped;
}

}  // namespace

// Built from the record's SaveKey, so areas that share one record also share the saved paid
// amount.
std::string UnlockArea::PaidCostKey() const {
  return Data ? Data->SaveKey + UnlockableSo::PAID_COST_SUFFIX : std::string();
}

std::string UnlockArea::WatchedRewardedKey() const {
  return Data ? Data->SaveKey + UnlockableSo::WATCHED_REWARDED_SUFFIX : std::string();
}

void UnlockArea::OnCreated() {
  if (PayType != UnlockAreaPayType::PayCost && GetValueOnRemote) {
    RewardedCount = core::RemoteManager::BossAreaRewardedCount();
  }
  if (Data == nullptr) {
    DevLog::Error("UnlockArea on " + GetEntity().Name() + " has no Data");
    return;
  }
  Data->Load(GetEngine().Get<SaveStore>());
  LoadProgress();
}

void UnlockArea::LoadProgress() {
  const SaveStore& store = GetEngine().Get<SaveStore>();
  const std::string paid_key = PaidCostKey();
  const std::string watched_key = WatchedRewardedKey();
  if (store.HasKey(paid_key)) {
    _paidCost = ClampLoaded(paid_key, store.GetInt(paid_key, 0), std::numeric_limits<int>::max());
  }
  if (store.HasKey(watched_key)) {
    _watchedRewardCount =
        ClampLoaded(watched_key, store.GetInt(watched_key, 0), std::numeric_limits<int>::max());
  }
  // Models fly for what is paid from now on, not for the whole saved amount at once.
  _paidAmountAtLastSpawn = _paidCost;
}

void UnlockArea::SaveProgress() {
  // Without the IsCreated check, a call made before the progress is loaded could write the initial
  // zeros over the saved counters.
  if (Data == nullptr || !IsCreated()) return;
  SaveStore& store = GetEngine().Get<SaveStore>();
  store.SetInt(PaidCostKey(), _paidCost);
  store.SetInt(WatchedRewardedKey(), _watchedRewardCount);
}

void UnlockArea::OnEnabled() {
  _isInteractable.OpenAfter(*this, INTERACTABLE_DELAY);
}

// No exit arrives while the area is switched off: it stops paying now, and starts again only when
// the player steps on it after it is back.
void UnlockArea::OnDisabled() {
  _isInteractable.Shut(GetEngine());
  if (_isTakingPayment || _isRewardedPayment) StopPayment();
  _elapseRewardNoMoneyTime = 0.0f;
  ShowAreaProgressBar(ProgressBar, false, 0.0f);
}

void UnlockArea::OnFirstTick() {
  if (Data == nullptr) return;
  _inventoryElementData = Handle<InventoryElement>(InventoryOwner::GetInventoryElement(Data->ResourceType));
  // Done before anything below reads PayType, so the label and the start-up check already use the
  // money mode.
  if (IsUnlockableForWorker && !core::RemoteManager::OnUnlockShowRewardForWorker()) {
    PayType = UnlockAreaPayType::PayCost;
  }
  // Another currency keeps its authored price: an area must never come for free by mistake.
  _multipliedCost =
      economy::MultipliedCost(Data->UnlockCost, Data->ResourceType, MoneyResource, GemResource, 1.0f);
  UpdateVisualState();
  if (Data->IsUnlocked) {
    // The area may be destroyed during the delay, or by the first callback, so the handle is
    // checked before each of the two.
    const Handle<UnlockArea> self(this);
    core::CallAfterRealSeconds(GetEngine(), UNLOCKED_CALLBACK_DELAY, [self] {
      UnlockArea* area = self.Get();
      if (area == nullptr) return;
      area->OnUnlockedAction.Invoke();
      if (self.Get() != nullptr) area->OnUnlocked.Invoke();
    });
    return;
  }
  if (InventoryElement* element = _inventoryElementData.Get()) {
    element->OnCountChangedAfterCooldown.Subscribe(this, &UnlockArea::OnPlayerBalanceChange);
    _playerInventoryListening = true;
  }
  // A price lowered since the last run below what was already paid: the area is bought.
  const bool paid_in_full =
      PayType != UnlockAreaPayType::Rewarded && _paidCost > 0 && _paidCost >= _multipliedCost;
  const bool watched_enough = PayType != UnlockAreaPayType::PayCost && _watchedRewardCount >= RewardedCount;
  // A price of 0 fails the _paidCost > 0 test and is not unlocked here; in a money area the
  // payment step does it once the player stands there. In a video area with two videos saved, a
  // RewardedCount lowered from 3 to 2 unlocks at once.
  if (paid_in_full || watched_enough) Unlock();
}

void UnlockArea::OnDestroyed() {
  SaveProgress();
  if (InventoryElement* element = _inventoryElementData.Get(); element && _playerInventoryListening) {
    element->OnCountChangedAfterCooldown.Unsubscribe(this, &UnlockArea::OnPlayerBalanceChange);
  }
  _playerInventoryListening = false;
  _isInteractable.Shut(GetEngine());
}

int UnlockArea::HeldAmount() const {
  const InventoryElement* element = _inventoryElementData.Get();
  return element ? element->CountInInventory() : 0;
}

void UnlockArea::OnPlayerEnter(Collider&) {
  if (!_isInteractable.IsOpen() || IsInert()) return;
  // Decided once per entry, for the mode that falls back to video: with 300 remaining, holding 300
  // pays with money, while holding 250 starts the video countdown, and money earned while standing
  // there does not change that until the next entry.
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

void UnlockArea::OnPlayerExit(Collider&) {
  if (!_isInteractable.IsOpen()) return;
  StopPayment();
  ScalePriceSign(GetEngine(), _scaleTween, CostVisuals, 1.0f, Ease::InBack);
  _elapseRewardNoMoneyTime = 0.0f;
  ShowAreaProgressBar(ProgressBar, false, 0.0f);
}

void UnlockArea::StopPayment() {
  _isTakingPayment = false;
  _isRewardedPayment = false;
  // The video wait starts from zero on the next entry. The no-money countdown is not cleared here
  // but on exit and on disabling.
  _rewardedProcessElapsedTime = 0.0f;
  SaveProgress();
  UpdatePriceText();
}

void UnlockArea::OnTick() {
  if (IsInert()) return;
  const float delta = GetEngine().DeltaTime();
  if (_isRewardedPayment &&
      AdvanceVideoWait(_rewardedProcessElapsedTime, delta, ProgressBar, WaitEnd::Reached)) {
    // Cleared before the video is requested, so one entry asks for one video; for another the
    // player must step off and on again.
    _isRewardedPayment = false;
    ShowAdvertisement();
  }
  if (!_isTakingPayment) return;
  if (PayType != UnlockAreaPayType::RewardedOnNoMoney || _useResourceToPay) {
    PayWithMoney(delta);
  } else {
    RunNoMoneyCountdown(delta);
  }
}

void UnlockArea::PayWithMoney(float delta) {
  // Moving too fast only pauses the payment: _isTakingPayment stays set, and money flows again
  // once the player slows down. Without a PlayerSpeed there is no such limit.
  if (PlayerSpeed != nullptr && PlayerSpeed->Value() > AREA_STANDING_SPEED) return;
  const int amount = PaymentStep(delta, _multipliedCost, RemainingCost(), HeldAmount());
  if (amount > 0) {
    if (InventoryElement* element = _inventoryElementData.Get()) {
      // Taken and added in one go, and both written before anyone hears of the payment.
      _paidCost += amount;
      SaveProgress();
      element->RemoveResource(amount);
    }
  }
  SpawnModels();
  // Checked even when nothing was paid this frame, which is how a price of 0 gets unlocked.
  // SpawnModels runs first so that the last payment can still send its models.
  if (_paidCost >= _multipliedCost) {
    StopPayment();
    Unlock();
  }
  UpdatePriceText();
}

void UnlockArea::RunNoMoneyCountdown(float delta) {
  // The Part's "exceeds": the video comes the frame after the activation time.
  if (!AdvanceVideoWait(_elapseRewardNoMoneyTime, delta, ProgressBar, WaitEnd::Exceeded)) return;
  _isTakingPayment = false;
  ShowAdvertisement();
}

void UnlockArea::ShowAdvertisement() {
  if (SendAnalyticsEvent && Data != nullptr) {
    const int level = CurrentBaseIndex ? CurrentBaseIndex->Value() : 0;
    GetEngine().Get<Analytics>().CustomEvent(REWARDED_FOR_AREA_EVENT_PREFIX + Data->SaveKey, level);
  }
  // The reward may come after this area is gone (a scene load while the video plays).
  const Handle<UnlockArea> self(this);
  core::RewardedVideos::ShowRewarded([self] {
    if (UnlockArea* area = self.Get()) area->CheckRewardedCount();
  });
}

void UnlockArea::CheckRewardedCount() {
  if (IsInert()) return;
  // Stops at the largest int instead of overflowing: a count already there is lowered by one and
  // raised again.
  _watchedRewardCount = std::min(_watchedRewardCount, std::numeric_limits<int>::max() - 1) + 1;
  SaveProgress();
  if (_watchedRewardCount < RewardedCount) {
    UpdatePriceText();
  } else {
    Unlock();
  }
}

void UnlockArea::SpawnModels() {
  const int count = FlyingModelCount(_paidCost, _paidAmountAtLastSpawn);
  if (count <= 0) return;
  // Moved on only when at least one model is due, so payments too small for a model add up over
  // several frames. It moves even if the checks below then prevent the spawn, so that amount is
  // not carried over.
  _paidAmountAtLastSpawn = _paidCost;
  const InventoryElement* element = _inventoryElementData.Get();
  if (element == nullptr || Data == nullptr || Data->ResourceType == nullptr) return;
  SpawnFlyingModels(GetEngine(), *Data->ResourceType, element->GetEntity().Position(), GetEntity(), count);
}

void UnlockArea::Unlock() {
  if (IsInert()) return;
  if (SendAnalyticsEvent) {
    const int level = CurrentBaseIndex ? CurrentBaseIndex->Value() : 0;
    GetEngine().Get<Analytics>().CustomEvent(AREA_UNLOCKED_EVENT_PREFIX + Data->SaveKey, level);
  }
  GetEngine().Get<HapticsService>().Play(HapticPattern::Success);
  GetEngine().Get<AudioManager>().PlaySound(UNLOCK_AREA_SOUND);
  // The record first: whatever the callbacks below do, this area is bought and stays inert.
  Data->Unlock(GetEngine().Get<SaveStore>());
  _isTakingPayment = false;
  _isRewardedPayment = false;
  SaveProgress();
  const Handle<UnlockArea> self(this);
  OnUnlocked.Invoke();
  // A callback may destroy this area, so members are touched again only after the handle confirms
  // it still exists.
  if (!self) return;
  OnUnlockedAction.Invoke();
  if (!self) return;
  UpdateVisualState();
  if (InventoryElement* element = _inventoryElementData.Get(); element && _playerInventoryListening) {
    element->OnCountChangedAfterCooldown.Unsubscribe(this, &UnlockArea::OnPlayerBalanceChange);
  }
  _playerInventoryListening = false;
  // Raised last, after the visuals have switched and the balance listener is gone; it is not
  // raised if a callback above destroyed the area.
  if (UnlockEvent && OnUnlockEvent != nullptr) OnUnlockEvent->Raise();
}

void UnlockArea::UpdateVisualState() {
  const bool unlocked = IsUnlock();
  for (const Handle<Entity>& locked : LockedStateObjects) SetActiveIfDifferent(locked, !unlocked);
  for (const Handle<Entity>& shown : UnlockedStateObjects) SetActiveIfDifferent(shown, unlocked);
  if (!unlocked) UpdatePriceText();
}

void UnlockArea::OnPlayerBalanceChange() {
  // Only this mode chooses between money and video by the balance, so the other modes do not
  // refresh their label here.
  if (PayType == UnlockAreaPayType::RewardedOnNoMoney) UpdatePriceText();
}

void UnlockArea::UpdatePriceText() {
  Text* label = RemainingCostText.Get();
  if (label == nullptr || Data == nullptr) return;
  // A lowered price can leave more paid than asked: a price of 300 with 350 paid gives -50, shown
  // as 0.
  const int remaining = std::max(0, RemainingCost());
  const int sprite = Data->ResourceType ? Data->ResourceType->TextSpriteIndex : 0;
  label->text =
      PriceText(PayType, remaining, sprite, HeldAmount() >= remaining, RewardedCount - _watchedRewardCount);
}

}  // namespace garrison::economy
