/*
 * Draws a bar filled by a count out of a total, with marks placed as children of the fill image.
 * The total is set first and the filled count second, because the fill is divided by the total
 * current at that moment. Both paths end in state kept here, and only the filled count triggers a
 * redraw.
 */
#include "presentation/progress_bar_stepper.h"

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"
#include "presentation/progress_bar.h"

namespace garrison::presentation {

void ProgressBarStepper::OnCreated() {
  stepCount = 1;
  RebuildSteppers();
  filledStepCount = 0;
  fillAmount = 0.0f;
  UpdateBar();
}

void ProgressBarStepper::SetTotalStepCount(int n) {
  stepCount = n;
  RebuildSteppers();
}

void ProgressBarStepper::SetFilledStepCount(int n) {
  filledStepCount = n;
  // A bar of no steps shows empty instead of dividing by zero.
  fillAmount = stepCount != 0 ? static_cast<float>(n) / static_cast<float>(stepCount) : 0.0f;
  UpdateBar();
}

void ProgressBarStepper::UpdateBar() {
  DrawBar(FilledImage, ShowIconOnEdge, EdgeIcon, fillAmount);
}

void ProgressBarStepper::RebuildSteppers() {
  Image* image = FilledImage.Get();
  if (!image) return;
  Engine& engine = GetEngine();
  Entity& holder = image->GetEntity();
  const std::vector<Entity*> children = holder.Children();
  // Removes all children of the fill image, not just earlier marks, so nothing else can be kept
  // under it. The loop walks a local copy of the list.
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine.Destroy(**it);
  steppers.clear();
  if (stepCount <= 1) return;
  if (!engine.HasTemplate(StepTemplate)) {
    DevLog::Warning("ProgressBarStepper on " + GetEntity().Name() + ": no step template \"" + StepTemplate +
                    "\"");
    return;
  }
  const RectTransform* image_rect = holder.GetComponent<RectTransform>();
  const float width = image_rect ? image_rect->Rect().size.x : 0.0f;
  // Starts at 1 because marks stand between steps: 4 steps on a width of 200 get marks at 50, 100
  // and 150.
  for (int i = 1; i < stepCount; ++i) {
    Entity* mark = engine.Instantiate(StepTemplate, {}, {1, 0, 0, 0}, &holder);
    if (!mark) continue;
    if (RectTransform* rect = mark->GetComponent<RectTransform>()) {
      rect->anchored_position = {width * static_cast<float>(i) / static_cast<float>(stepCount), 0.0f};
    }
    steppers.push_back(mark->GetHandle());
  }
}

}  // namespace garrison::presentation
