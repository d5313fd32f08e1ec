#pragma once
// The game's interface as shapes, over the world: images (plain, gradient, filled bars and
// rings), texts (inline sprite tags shown as a mark, other markup left out) and buttons (an
// outline where a button has no image of its own, dimmed while it cannot be pressed).

#include <string>
#include <vector>

#include "viewer/draw_list.h"
#include "viewer/ui_layout.h"

namespace garrison::viewer {

void DrawUi(const std::vector<UiElement>& elements, DrawList& out);
// A label as the viewer prints it: "<sprite=0> 120" becomes "* 120", "<b>Go</b>" becomes "Go".
std::string PlainText(const std::string& text);

}  // namespace garrison::viewer
