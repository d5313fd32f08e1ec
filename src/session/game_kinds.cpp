/*
 * Collects the asset and component kinds of the subsystems into one registry. The first GameKinds
 * call runs MakeGameKinds, which passes one local registry by reference through the registration
 * functions in turn and returns it filled. Callers then read it through a const reference, so a
 * new kind has to be registered on that path and not later.
 */
#include "session/game_kinds.h"

#include "ai/ai_kinds.h"
#include "combat/combat_kinds.h"
#include "combat/turret_kinds.h"
#include "core/core_kinds.h"
#include "economy/economy_items_kinds.h"
#include "economy/economy_kinds.h"
#include "player/player_kinds.h"
#include "economy/unlock_kinds.h"
#include "presentation/presentation_kinds.h"
#include "progression/progression_kinds.h"
#include "services/services_kinds.h"
#include "session/boot_settings.h"
#include "session/engine_kinds.h"
#include "session/stand_ins.h"

namespace garrison::session {
namespace {

// Kinds of the session itself, and the stand-ins that keep a headless run playing until the
// systems they stand in for exist.
void RegisterSessionKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<BootSettings>("boot");
  kinds.AddComponent<WalkerStandIn>("WalkerStandIn");
  kinds.AddComponent<BaseProgressStandIn>("BaseProgressStandIn");
}

core::KindRegistry MakeGameKinds() {
  core::KindRegistry kinds;
  core::RegisterCoreKinds(kinds);
  RegisterEngineKinds(kinds);
  economy::RegisterEconomyKinds(kinds);
  combat::RegisterCombatKinds(kinds);
  player::RegisterPlayerKinds(kinds);
  economy::RegisterEconomyItemKinds(kinds);
  economy::RegisterUnlockKinds(kinds);
  combat::RegisterTurretKinds(kinds);
  ai::RegisterAiKinds(kinds);
  progression::RegisterProgressionKinds(kinds);
  services::RegisterServicesKinds(kinds);
  presentation::RegisterPresentationKinds(kinds);
  RegisterSessionKinds(kinds);
  return kinds;
}

}  // namespace

const core::KindRegistry& GameKinds() {
  // C++ runs this initialiser once, on the first call, even when threads arrive together.
  static const core::KindRegistry kinds = MakeGameKinds();
  return kinds;
}

}  // namespace garrison::session
