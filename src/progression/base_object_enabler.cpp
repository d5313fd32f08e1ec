/*
 * Keeps its entity active only while the current base level equals that of the provider found on
 * creation. The subscription lasts from the first tick to destruction, not from enable to disable:
 * the entity switches itself off and must still hear the change that brings it back.
 */
#include "progression/base_object_enabler.h"

#include "platform/entity.h"

namespace garrison::progression {

void BaseObjectEnabler::OnCreated() {
  _levelProvider = GetEntity().GetComponentInParent<BaseLevelProvider>(true);
}

void BaseObjectEnabler::OnFirstTick() {
  if (CurrentBaseLevel == nullptr) return;
  CurrentBaseLevel->OnValueChanged.Subscribe(this, &BaseObjectEnabler::OnBaseLevelChanged);
  _subscribed = true;
  // Applies the level already set, without waiting for a change.
  OnBaseLevelChanged();
}

void BaseObjectEnabler::OnDestroyed() {
  if (_subscribed && CurrentBaseLevel != nullptr) {
    CurrentBaseLevel->OnValueChanged.Unsubscribe(this, &BaseObjectEnabler::OnBaseLevelChanged);
  }
  _subscribed = false;
}

void BaseObjectEnabler::OnBaseLevelChanged() {
  const BaseLevelProvider* provider = _levelProvider.Get();
  if (provider == nullptr || CurrentBaseLevel == nullptr) return;
  const bool should_be_active = CurrentBaseLevel->Value() == provider->BaseLevel;
  Entity& entity = GetEntity();
  if (entity.ActiveSelf() != should_be_active) entity.SetActive(should_be_active);
}

}  // namespace garrison::progression
