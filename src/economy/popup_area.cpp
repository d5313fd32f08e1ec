/*
 * Raises the record's open event when the player enters and its close event on exit, skipping one
 * that is unset.
 */
#include "economy/popup_area.h"

namespace garrison::economy {

void PopupArea::OnPlayerEnter(Collider&) {
  if (Data != nullptr && Data->OpenEvent != nullptr) Data->OpenEvent->Raise();
}

void PopupArea::OnPlayerExit(Collider&) {
  if (Data != nullptr && Data->CloseEvent != nullptr) Data->CloseEvent->Raise();
}

}  // namespace garrison::economy
