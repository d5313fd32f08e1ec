#pragma once
// The shared record of one popup panel: the events that open and close it, and whether it is open.

#include "core/game_event.h"
#include "platform/asset.h"
#include "platform/describe.h"

namespace garrison::economy {

class PopupData : public Asset {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::GameEvent* OpenEvent = nullptr;
  core::GameEvent* CloseEvent = nullptr;

  // State ---------------------------------------------------------------------------------------
  bool IsOpen = false;

  void Describe(FieldVisitor& v) override {
    v.Field("OpenEvent", OpenEvent);
    v.Field("CloseEvent", CloseEvent);
    v.Require(OpenEvent != nullptr && CloseEvent != nullptr, "OpenEvent",
              "a popup needs both its open and close events");
  }
};

}  // namespace garrison::economy
