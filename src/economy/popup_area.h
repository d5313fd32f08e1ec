#pragma once
// A floor spot that opens a panel while the player stands on it and closes it when they step off.

#include "economy/popup_data.h"
#include "economy/trigger_area.h"
#include "platform/describe.h"

namespace garrison::economy {

class PopupArea : public TriggerArea {
 public:
  // Configuration -------------------------------------------------------------------------------
  PopupData* Data = nullptr;

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Require(Data != nullptr, "Data", "a popup area needs its popup record");
  }

 protected:
  void OnPlayerEnter(Collider& volume) override;
  void OnPlayerExit(Collider& volume) override;
};

}  // namespace garrison::economy
