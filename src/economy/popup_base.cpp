/*
 * Drives a popup panel from its record's events and a close button, calling subclass hooks on the
 * way. Subscriptions last from creation to destruction. The record's IsOpen flag guards both
 * directions, so repeated opens or closes do nothing.
 */
#include "economy/popup_base.h"

#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::economy {

void PopupBase::OnCreated() {
  if (Data != nullptr && Data->OpenEvent != nullptr)
    Data->OpenEvent->OnEventRaised.Subscribe(this, &PopupBase::OpenAndUpdate);
  if (Data != nullptr && Data->CloseEvent != nullptr)
    Data->CloseEvent->OnEventRaised.Subscribe(this, &PopupBase::ClosePopup);
  if (Button* close = CloseButton.Get()) close->OnClick.Subscribe(this, &PopupBase::ClosePopup);
  // Taken at creation, before a close can shrink the panel, because opening restores this scale.
  if (const Entity* panel = Panel.Get()) _openScale = panel->LocalScale();
}

void PopupBase::OnDestroyed() {
  if (Data != nullptr && Data->OpenEvent != nullptr)
    Data->OpenEvent->OnEventRaised.Unsubscribe(this, &PopupBase::OpenAndUpdate);
  if (Data != nullptr && Data->CloseEvent != nullptr)
    Data->CloseEvent->OnEventRaised.Unsubscribe(this, &PopupBase::ClosePopup);
  if (Button* close = CloseButton.Get()) close->OnClick.Unsubscribe(this, &PopupBase::ClosePopup);
}

void PopupBase::OnFirstTick() {
  // The flag lives in a shared record, not in this component. Left true, it would make the first
  // open return at once.
  if (Data != nullptr) Data->IsOpen = false;
  UpdateUI();
}

void PopupBase::OpenAndUpdate() {
  if (Data == nullptr || Data->IsOpen) return;
  // A close still shrinking the panel would switch the reopened panel off when it ends.
  _closeTween.Kill();
  if (Entity* panel = Panel.Get()) {
    // Back to its open size: a close left it at 0, and an interrupted one somewhere between.
    panel->SetLocalScale(_openScale);
    panel->SetActive(true);
  }
  // The hook and UpdateUI run with the panel already active but IsOpen still false; a subclass
  // reading the flag here sees the old state.
  OnPopupOpened();
  UpdateUI();
  Data->IsOpen = true;
}

void PopupBase::ClosePopup() {
  if (Data == nullptr || !Data->IsOpen) return;
  if (Entity* panel = Panel.Get()) {
    const Handle<Entity> closing(panel);
    _closeTween.Kill();
    _closeTween = GetEngine()
                      .Get<Tweens>()
                      .Scale(*panel, 0.0f, CLOSE_SECONDS)
                      .SetEase(Ease::InBack)
                      .OnComplete([closing] {
                        if (Entity* shrunk = closing.Get()) shrunk->SetActive(false);
                      });
  }
  OnPopupClosed();
  // Cleared at once, not when the 0.2 second shrink ends, so the popup can be reopened in the
  // middle of it. OpenAndUpdate kills the tween for that case.
  Data->IsOpen = false;
}

}  // namespace garrison::economy
