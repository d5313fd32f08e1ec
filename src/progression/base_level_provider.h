#pragma once
// Marks the root entity of one base: the entity and its children belong to base number
// `BaseLevel`. Looked up by the components below on their own entity or a parent.

#include "platform/describe.h"
#include "platform/component.h"

namespace garrison::progression {

class BaseLevelProvider : public Component {
 public:
  // Configuration: the number of the base (1, 2, ...), set by the world's builder.
  int BaseLevel = 1;

  void Describe(FieldVisitor& v) override { v.Field("BaseLevel", BaseLevel, Range::AtLeast(1)); }
};

}  // namespace garrison::progression
