#pragma once
// The exit of a base the player has left behind: once closed it stays closed for good, across
// restarts, because the closing is saved under "PreviouslyBaseExitDoor" + the base index.

#include <string>

#include "platform/describe.h"
#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace garrison::progression {

class PreviousBaseExitDoorController : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<Component> TriggerControl;  // the trigger volume that lets the player through
  int BaseIndex = 0;
  std::string SaveKey = "PreviouslyBaseExitDoor";
  Handle<Entity> WallObject;  // blocks the exit once closed
  ActionList OnClosed;

  void Describe(FieldVisitor& v) override {
    v.Field("TriggerControl", TriggerControl);
    v.Field("BaseIndex", BaseIndex);
    v.Field("SaveKey", SaveKey);
    v.Field("WallObject", WallObject);
    v.Field("OnClosed", OnClosed);
    v.Operation("CloseExit", &PreviousBaseExitDoorController::CloseExit);
  }

  void OnEnabled() override;
  // Closes the exit for good (called from authored action lists).
  void CloseExit();

  // SaveKey followed by BaseIndex in decimal.
  std::string Key() const { return SaveKey + std::to_string(BaseIndex); }

 private:
  void Close();
};

}  // namespace garrison::progression
