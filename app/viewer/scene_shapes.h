#pragma once
// The world as shapes: ground, the colliders of everything active (walls and bodies as boxes,
// spheres and capsules seen from the view, trigger areas as their translucent footprints), things
// that only have a renderer as boxes of their size, line and trail renderers as lines, and the
// player even before it has a body. Solid shapes are painted far to near.

#include "platform/engine.h"
#include "viewer/draw_list.h"
#include "viewer/world_view.h"

namespace garrison::viewer {

void DrawScene(Engine& engine, const WorldView& view, glm::vec2 screen_size, DrawList& out);

}  // namespace garrison::viewer
