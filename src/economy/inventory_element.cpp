/*
 * Keeps one resource's amount, with changes passing through SetCountInInventory, which stores,
 * saves and notifies in that order. OnTick sends the delayed notification once changes have
 * paused.
 */
#include "economy/inventory_element.h"

#include "economy/saturating.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "platform/save_store.h"

namespace garrison::economy {

void InventoryElement::SetCountInInventory(int count) {
  _countInInventory = count;
  OnCountChangedInternally();
}

void InventoryElement::AddResource(int count) {
  SetCountInInventory(SaturatingAdd(_countInInventory, count));
}

void InventoryElement::RemoveResource(int count) {
  SetCountInInventory(SaturatingSubtract(_countInInventory, count));
}

void InventoryElement::SetResource(int count) {
  SetCountInInventory(count);
}

void InventoryElement::AddResourceForDebug(int count) {
  AddResource(count);
}

void InventoryElement::OnCountChangedInternally() {
  // Written before anyone hears of it: a listener that buys something writes its purchase after
  // this payment, into the same pending save.
  Save();
  OnCountChangedIndependentFromCooldown.Invoke();
  // Each change restarts the wait: changes at 0 and 0.3 seconds give one delayed call at about
  // 0.8.
  if (_isCountChangeCooldownActive) _countChangeCooldownTimer = 0.0f;
  _isCountChangeCooldownActive = true;
}

std::string InventoryElement::SaveKey() const {
  if (Data == nullptr) return {};
  const Entity* parent = GetEntity().Parent();
  // Without a parent the key is just "_" and the resource's key.
  return (parent ? parent->Name() : std::string()) + "_" + Data->SaveKey;
}

void InventoryElement::Load() {
  const std::string key = SaveKey();
  if (key.empty()) return;
  // Loading counts as a change, so listeners hear of it both times. A missing key gives 0.
  SetCountInInventory(GetEngine().Get<SaveStore>().GetInt(key, 0));
}

void InventoryElement::Save() {
  const std::string key = SaveKey();
  // Before creation the stored amount has not been loaded yet, and a write would replace it.
  if (key.empty() || !IsCreated()) return;
  GetEngine().Get<SaveStore>().SetInt(key, _countInInventory);
}

void InventoryElement::OnCreated() {
  Load();
}

void InventoryElement::OnTick() {
  if (!_isCountChangeCooldownActive) return;
  _countChangeCooldownTimer += GetEngine().DeltaTime();
  if (_countChangeCooldownTimer < COUNT_CHANGE_COOLDOWN) return;
  _countChangeCooldownTimer = 0.0f;
  _isCountChangeCooldownActive = false;
  OnCountChangedAfterCooldown.Invoke();
}

}  // namespace garrison::economy
