/*
 * Keeps two lists of turret handles in step with the turrets' activation reports and draws random
 * turrets from them. OnCreated sorts in each turret that still exists and subscribes to its
 * reports; TurretActivation then moves it between the lists, and OnDestroyed ends the
 * subscriptions. InitializeTurrets refills Turrets alone and leaves the two lists as they are.
 */
#include "combat/base_turret_holder.h"

#include <algorithm>

#include "platform/entity.h"

namespace garrison::combat {
namespace {

bool Holds(const std::vector<Handle<Turret>>& list, const Turret& turret) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Handle<Turret>& held) { return held.Get() == &turret; });
}

void AddOnce(std::vector<Handle<Turret>>& list, Turret& turret) {
  if (!Holds(list, turret)) list.emplace_back(&turret);
}

void RemoveFrom(std::vector<Handle<Turret>>& list, const Turret& turret) {
  std::erase_if(list, [&](const Handle<Turret>& held) { return held.Get() == &turret; });
}

// The turrets of `list` that still exist.
std::vector<Turret*> Existing(const std::vector<Handle<Turret>>& list) {
  std::vector<Turret*> out;
  for (const Handle<Turret>& turret : list) {
    if (Turret* alive = turret.Get()) out.push_back(alive);
  }
  return out;
}

}  // namespace

void BaseTurretHolder::OnCreated() {
  for (const Handle<Turret>& handle : Turrets) {
    Turret* turret = handle.Get();
    if (turret == nullptr) continue;
    TurretActivation(*turret, turret->IsActiveAndEnabled());
    turret->OnActivation.Subscribe(this, &BaseTurretHolder::TurretActivation);
  }
}

void BaseTurretHolder::OnDestroyed() {
  for (const Handle<Turret>& handle : Turrets) {
    if (Turret* turret = handle.Get())
      turret->OnActivation.Unsubscribe(this, &BaseTurretHolder::TurretActivation);
  }
}

void BaseTurretHolder::TurretActivation(Turret& turret, bool active) {
  if (active) {
    // A repeated report changes nothing: the add skips a turret already listed and the removal
    // finds none.
    AddOnce(_activeTurrets, turret);
    RemoveFrom(_inactiveTurrets, turret);
  } else {
    RemoveFrom(_activeTurrets, turret);
    AddOnce(_inactiveTurrets, turret);
  }
}

std::pair<int, int> BaseTurretHolder::ActiveTurretCountWithTotalTurretCount() const {
  return {static_cast<int>(_activeTurrets.size()), static_cast<int>(Turrets.size())};
}

Turret* BaseTurretHolder::RandomTurret(bool active, Random& random) const {
  for (const auto* list : {active ? &_activeTurrets : &_inactiveTurrets,
                           active ? &_inactiveTurrets : &_activeTurrets, &Turrets}) {
    // Handles whose turret is gone are dropped before the emptiness test, so a list holding only
    // those falls through to the next.
    const std::vector<Turret*> candidates = Existing(*list);
    if (candidates.empty()) continue;
    // The upper bound has to be exclusive: 3 candidates give Range(0, 3), and only 0 to 2 are
    // valid indices.
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  }
  return nullptr;
}

void BaseTurretHolder::InitializeTurrets() {
  Turrets.clear();
  const Entity* parent = GetEntity().Parent();
  // Starting at the parent also finds turrets beside the holder; without a parent the search
  // covers its own subtree.
  const Entity& root = parent != nullptr ? *parent : GetEntity();
  for (Turret* turret : root.GetComponentsInChildren<Turret>(/*include_inactive=*/true))
    Turrets.emplace_back(turret);
}

}  // namespace garrison::combat
