/*
 * Clamps each written float to 0..1, then notifies subscribers.
 */
#include "core/ref_value.h"

namespace garrison::core {

void Float01Ref::SetValue(float value) {
  _value = Clamp01(value);
  NotifyChanged();
}

}  // namespace garrison::core
