#pragma once
// The turrets of one base, split into the enabled ones (unlocked) and the others, for the enemies
// that walk to a turret and the spawner whose cap grows with the enabled turrets.
//
// Both lists start filled: every turret is sorted in when the holder is created, by whether it is
// enabled then, and its reports move it from then on. A turret that starts locked never reports
// until unlocked, and enemies must still find it. A list asked for while empty falls back to the
// other list and then to all turrets, so a base with a turret always yields one.

#include <utility>
#include <vector>

#include "combat/turret.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/random.h"

namespace garrison::combat {

class BaseTurretHolder : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::vector<Handle<Turret>> Turrets;

  void Describe(FieldVisitor& v) override {
    v.Field("Turrets", Turrets);
    v.Operation("InitializeTurrets", &BaseTurretHolder::InitializeTurrets);
  }

  // Queries -------------------------------------------------------------------------------------
  const std::vector<Handle<Turret>>& ActiveTurrets() const { return _activeTurrets; }
  const std::vector<Handle<Turret>>& InactiveTurrets() const { return _inactiveTurrets; }
  // (enabled turrets, all turrets), for the enemy spawner's cap.
  std::pair<int, int> ActiveTurretCountWithTotalTurretCount() const;
  // A uniformly random turret of the enabled (`active`) or the other list; when that list is
  // empty, of the other one, then of all turrets; none only for a holder without turrets.
  Turret* RandomTurret(bool active, Random& random) const;

  // Editing: every Turret below the holder's parent, inactive ones included.
  void InitializeTurrets();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void TurretActivation(Turret& turret, bool active);

  std::vector<Handle<Turret>> _activeTurrets;
  std::vector<Handle<Turret>> _inactiveTurrets;
};

}  // namespace garrison::combat
