#pragma once
// The colour the viewer gives a thing in the world: its renderer's material when it has a visible
// one, else a colour picked from its name (or a parent's), so that walls, areas, enemies and the
// player stand apart before the content gives them materials.

#include <string_view>

#include "platform/color.h"
#include "platform/entity.h"

namespace garrison::viewer {

// The colour for a name by the words in it ("Enemy", "Wall", "Unlock Area", ...); a name without
// any known word gets a muted colour of its own, the same on every run.
Color NameColor(std::string_view name);
// Whether a known word is in the name.
bool HasKnownWord(std::string_view name);
Color ShapeColor(const Entity& entity);

// The darker shade of a colour, for the sides of a box.
Color Shade(Color color, float factor);
Color WithAlpha(Color color, float alpha);

}  // namespace garrison::viewer
