/*
 * Gives the kind registry the component types of this subsystem, each under a fixed name, and then
 * the save keys they use, each with its value type and a short description.
 */
#include "progression/progression_kinds.h"

#include "progression/base_controller.h"
#include "progression/base_enabler.h"
#include "progression/base_level_check.h"
#include "progression/base_level_provider.h"
#include "progression/base_object_enabler.h"
#include "progression/level_manager.h"
#include "progression/loading_screen.h"
#include "progression/previous_base_exit_door_controller.h"

namespace garrison::progression {

void RegisterProgressionKinds(core::KindRegistry& kinds) {
  // The names are written out as strings, so renaming a C++ class does not change the name it is
  // registered under.
  kinds.AddComponent<BaseController>("BaseController");
  kinds.AddComponent<BaseEnabler>("BaseEnabler");
  kinds.AddComponent<BaseLevelCheck>("BaseLevelCheck");
  kinds.AddComponent<BaseLevelProvider>("BaseLevelProvider");
  kinds.AddComponent<BaseObjectEnabler>("BaseObjectEnabler");
  kinds.AddComponent<LevelManager>("LevelManager");
  kinds.AddComponent<LoadingScreen>("LoadingScreen");
  kinds.AddComponent<PreviousBaseExitDoorController>("PreviousBaseExitDoorController");

  using core::SaveValueType;
  kinds.AddSaveKey(CURRENT_BASE_LEVEL_SAVE_KEY, SaveValueType::Int, "the base the player has reached");
  kinds.AddSaveKey(BaseController::FIRST_TIME_PLAYER_SAVE_KEY, SaveValueType::Bool,
                   "false once the first level start was reported");
  kinds.AddSaveKey(LevelManager::CURRENT_LEVEL_SAVE_KEY, SaveValueType::Int, "the level sequencer's counter");
  // A temporary controller supplies the default SaveKey text. It is registered as a prefix because
  // Key() appends the base index: index 2 is saved under "PreviouslyBaseExitDoor2".
  kinds.AddSaveKey(PreviousBaseExitDoorController().SaveKey, SaveValueType::Bool,
                   "the exit of a base left behind is closed (one key per base index)", /*prefix=*/true);
}

}  // namespace garrison::progression
