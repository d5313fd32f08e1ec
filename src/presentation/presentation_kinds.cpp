/*
 * Adds the subsystem's component classes to the registry passed in, each under a string equal to
 * its class name.
 */
#include "presentation/presentation_kinds.h"

#include "presentation/boss_heath_bar_controller.h"
#include "presentation/progress_bar.h"
#include "presentation/progress_bar_stepper.h"
#include "presentation/ref_value_progress_bar.h"
#include "presentation/ui_colorize.h"

namespace garrison::presentation {

void RegisterPresentationKinds(core::KindRegistry& kinds) {
  kinds.AddComponent<BossHeathBarController>("BossHeathBarController");
  kinds.AddComponent<ProgressBar>("ProgressBar");
  kinds.AddComponent<ProgressBarStepper>("ProgressBarStepper");
  kinds.AddComponent<RefValueProgressBar>("RefValueProgressBar");
  kinds.AddComponent<UIColorize>("UIColorize");
  // The string is independent of the class, so renaming one leaves the other as it was; note "Ui"
  // here against "UI" above.
  kinds.AddComponent<UiColorizeGradient>("UiColorizeGradient");
  kinds.AddComponent<UiColorizeGroup>("UiColorizeGroup");
}

}  // namespace garrison::presentation
