/*
 * Passes a shared value to the ProgressBar on the same entity at each reported change, and once on
 * the first tick so the bar is right before a change arrives.
 */
#include "presentation/ref_value_progress_bar.h"

#include "platform/entity.h"

namespace garrison::presentation {

void RefValueProgressBar::OnCreated() {
  bar_ = Handle<ProgressBar>(GetEntity().GetComponent<ProgressBar>());
}

void RefValueProgressBar::OnEnabled() {
  if (Reference) Reference->OnValueChanged.Subscribe(this, &RefValueProgressBar::Refresh);
}

void RefValueProgressBar::OnDisabled() {
  if (Reference) Reference->OnValueChanged.Unsubscribe(this, &RefValueProgressBar::Refresh);
}

void RefValueProgressBar::OnFirstTick() {
  Refresh();
}

void RefValueProgressBar::Refresh() {
  ProgressBar* bar = bar_.Get();
  // The result is not stored in bar_, so this lookup repeats per refresh.
  if (!bar) bar = GetEntity().GetComponent<ProgressBar>();  // added after this component
  if (bar && Reference) bar->SetProgress(Reference->Value());
}

}  // namespace garrison::presentation
