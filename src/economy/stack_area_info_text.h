#pragma once
// A label over a stack showing its fill, e.g. "[countInStack]/[capacity]" reads "3/10".

#include <string>

#include "economy/stack_area.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace garrison::economy {

class StackAreaInfoText : public Component {
 public:
  Handle<StackArea> Area;
  std::string Format;  // "[countInStack]", "[capacity]" and "[emptySpace]" are replaced

  void Describe(FieldVisitor& v) override {
    v.Field("Area", Area);
    v.Field("Format", Format);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstTick() override;

  // The label's text for the stack's current counts.
  std::string FormattedText() const;

 private:
  void Refresh();

  Handle<Text> _text;
  Handle<StackArea> _subscribedTo;
};

}  // namespace garrison::economy
