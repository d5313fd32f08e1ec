/*
 * Shows a marker while a stack is full or debug mode is on, and keeps it at an offset from the
 * stack's top slot. Add and remove events switch the marker on or off; the tick only moves it.
 */
#include "economy/money_max_text_controller.h"

#include "economy/stack_area.h"
#include "platform/entity.h"

namespace garrison::economy {

void MoneyMaxTextController::OnEnabled() {
  if (StackArea* stack = MoneyStackArea.Get()) {
    stack->OnStackAdded.Subscribe(this, &MoneyMaxTextController::UpdateVisibility);
    stack->OnStackRemoved.Subscribe(this, &MoneyMaxTextController::UpdateVisibility);
    _subscribedTo = stack;
  }
}

void MoneyMaxTextController::OnDisabled() {
  // Uses the stack remembered at enable time, so reassigning MoneyStackArea in between cannot
  // leave callbacks on the old one.
  if (StackArea* stack = _subscribedTo.Get()) {
    stack->OnStackAdded.Unsubscribe(this, &MoneyMaxTextController::UpdateVisibility);
    stack->OnStackRemoved.Unsubscribe(this, &MoneyMaxTextController::UpdateVisibility);
  }
  _subscribedTo.Reset();
}

bool MoneyMaxTextController::Shown() const {
  const StackArea* stack = MoneyStackArea.Get();
  return DebugMode || (stack != nullptr && stack->IsFull());
}

void MoneyMaxTextController::UpdateVisibility() {
  if (Entity* marker = MaxTextObject.Get()) marker->SetActive(Shown());
}

void MoneyMaxTextController::OnTick() {
  const StackArea* stack = MoneyStackArea.Get();
  Entity* marker = MaxTextObject.Get();
  if (stack == nullptr || marker == nullptr || !Shown() || stack->CountInStack() < 1) return;
  Entity* top = stack->GetMaxStackPoint();
  if (top == nullptr) return;
  // The top slot may change between ticks, so the parent is compared each time and only replaced
  // when it differs.
  if (marker->Parent() != top) marker->SetParent(top, /*keep_world=*/true);
  marker->SetLocalPosition(Offset);
}

}  // namespace garrison::economy
