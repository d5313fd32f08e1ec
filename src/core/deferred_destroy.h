#pragma once
// Removal of a component's own entity at the end of the frame, also when asked between frames
// (a scene being built). The engine would destroy it as soon as the build is over, before its first
// frame; the duplicates that use this still do their first frame's work (a fetch) before they go.

#include "platform/component.h"

namespace garrison::core {

// At the end of the current frame, or of the next one when called between frames.
void DestroyEntityAtEndOfFrame(Component& owner);

}  // namespace garrison::core
