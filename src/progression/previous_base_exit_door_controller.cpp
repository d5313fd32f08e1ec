/*
 * Closes an exit and remembers it: CloseExit saves the flag before closing, and OnEnabled repeats
 * the closing when it finds the flag set.
 */
#include "progression/previous_base_exit_door_controller.h"

#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::progression {

void PreviousBaseExitDoorController::OnEnabled() {
  if (GetEngine().Get<SaveStore>().GetBool(Key(), false)) Close();
}

void PreviousBaseExitDoorController::CloseExit() {
  SaveStore& store = GetEngine().Get<SaveStore>();
  store.SetBool(Key(), true);
  store.Save();
  Close();
}

void PreviousBaseExitDoorController::Close() {
  if (Component* trigger = TriggerControl.Get()) trigger->SetEnabled(false);
  if (Entity* wall = WallObject.Get()) wall->SetActive(true);
  // Runs for a restored closing too, so its actions repeat each time the component is enabled with
  // the flag saved.
  OnClosed.Invoke();
}

}  // namespace garrison::progression
