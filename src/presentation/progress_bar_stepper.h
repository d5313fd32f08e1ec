#pragma once
// A bar in whole steps (for example a count of trainees) with a mark between consecutive steps.

#include <string>
#include <vector>

#include "platform/describe.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace garrison::presentation {

class ProgressBarStepper : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  std::string StepTemplate;  // named entity template of one step mark (with a RectTransform)
  Handle<Image> FilledImage;
  bool ShowIconOnEdge = false;
  Handle<RectTransform> EdgeIcon;

  // State ---------------------------------------------------------------------------------------
  float fillAmount = 0.0f;
  int stepCount = 5;  // replaced by 1 when created
  int filledStepCount = 0;
  std::vector<Handle<Entity>> steppers;  // the marks created

  void Describe(FieldVisitor& v) override {
    v.TemplateField("StepTemplate", StepTemplate);
    v.Field("FilledImage", FilledImage);
    v.Field("ShowIconOnEdge", ShowIconOnEdge);
    v.Field("EdgeIcon", EdgeIcon);
    v.Field("fillAmount", fillAmount);
    v.Field("stepCount", stepCount, Range::AtLeast(1));
    v.Field("filledStepCount", filledStepCount, Range::AtLeast(0));
  }

  // Rebuilds the marks; the fill is not recomputed.
  void SetTotalStepCount(int n);
  // fillAmount = n / stepCount (not clamped), then redraws.
  void SetFilledStepCount(int n);

  void OnCreated() override;

 private:
  void RebuildSteppers();
  void UpdateBar();
};

}  // namespace garrison::presentation
