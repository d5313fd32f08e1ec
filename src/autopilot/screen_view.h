#pragma once
// What the player sees on the screen's interface: the buttons a finger could tap now, where they
// are, and what is written on them and on their line (a row's name and level beside its buy
// button). Read through the host's public interface getters; like player_view.h it hands out
// plain values only, so nothing here can press a button by accident.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace garrison::autopilot {

struct ButtonSight {
  UiRect screen;                    // screen pixels, origin at the bottom-left corner
  bool interactable = true;         // false: shown greyed out, a tap does nothing
  std::string label;                // the texts on the button, in drawing order
  std::vector<std::string> beside;  // the other texts of its canvas on the same line, left to right
};

struct ScreenView {
  // Shown and not covered at their centre by anything else that catches the touch; the greyed-out
  // ones too, since their labels (a price not yet affordable) are read as well.
  std::vector<ButtonSight> buttons;
  // The interactable ones: what a tap would press.
  std::vector<const ButtonSight*> Tappable() const;
};

// Looks at the screen as it stands after the last frame.
ScreenView LookAtScreen(const Engine& engine);

}  // namespace garrison::autopilot
