#pragma once
// A progress bar that shows a shared 0..1 value.

#include "platform/describe.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "presentation/progress_bar.h"

namespace garrison::presentation {

class RefValueProgressBar : public Component {
 public:
  core::Float01Ref* Reference = nullptr;

  void Describe(FieldVisitor& v) override { v.Field("Reference", Reference); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstTick() override;
  void OnDisabled() override;

 private:
  void Refresh();
  Handle<ProgressBar> bar_;  // the ProgressBar on the same entity
};

}  // namespace garrison::presentation
