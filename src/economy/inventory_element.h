#pragma once
// The banked amount of one resource type, on a child entity of the inventory's owner.
//
// Listeners hear of every change twice: at once (counters on screen), and once more half a second
// after the last change of a burst (affordability of areas and rows, which is costly to work out).
//
// Saving: the amount is written to the save store on every change, under the same key and type
// the periodic save would use. A purchase writes what it bought (an upgrade level, an unlock) at
// once too, so the store's next transactional save holds the payment and the purchase together: a
// crash can no more leave the purchase on disk without its payment.

#include <string>

#include "economy/resource_so.h"
#include "platform/callback_list.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::economy {

class InventoryElement : public Component {
 public:
  // Seconds of scaled time after the last change of a burst before the delayed notification.
  static constexpr float COUNT_CHANGE_COOLDOWN = 0.5f;

  // Configuration -------------------------------------------------------------------------------
  ResourceSo* Data = nullptr;  // which resource this element counts

  // Outputs -------------------------------------------------------------------------------------
  CallbackList<> OnCountChangedIndependentFromCooldown;  // at once, on every change
  CallbackList<> OnCountChangedAfterCooldown;            // once, after a burst of changes

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Operation("OnCountChangedInternally", &InventoryElement::OnCountChangedInternally);
    v.Operation("AddResourceForDebug", &InventoryElement::AddResourceForDebug);
  }

  int CountInInventory() const { return _countInInventory; }
  // Stores the amount and performs the change notification.
  void SetCountInInventory(int count);

  // Sums saturate at the ends of int; the amount may become negative (callers that spend check
  // CanBuy first or pay only what the element holds).
  void AddResource(int count);
  void RemoveResource(int count);
  void SetResource(int count);
  void AddResourceForDebug(int count);
  // The change notification alone.
  void OnCountChangedInternally();
  bool CanBuy(int price) const { return _countInInventory >= price; }

  // "<parent entity name>_<Data.SaveKey>"; empty without Data.
  std::string SaveKey() const;
  void Load();
  void Save();

  bool IsCountChangeCooldownActive() const { return _isCountChangeCooldownActive; }

  void OnCreated() override;
  void OnTick() override;
  void OnDestroyed() override { Save(); }
  void OnApplicationQuit() override { Save(); }

 private:
  int _countInInventory = 0;
  bool _isCountChangeCooldownActive = false;
  float _countChangeCooldownTimer = 0.0f;
};

}  // namespace garrison::economy
