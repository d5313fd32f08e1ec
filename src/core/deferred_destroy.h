#pragma once
// Removal of a component's own entity at the end of the frame, also when asked between frames
// (a scene being built), where the engine would otherwise destroy at once while the entity is
// still being set up.

#include "platform/component.h"

namespace garrison::core {

// At the end of the current frame, or of the next one when called between frames.
void DestroyEntityAtEndOfFrame(Component& owner);

}  // namespace garrison::core
