#pragma once
// Paints a draw list with an SDL renderer (a window's or a software surface's), scaling the game
// screen into a rectangle of the target and turning it the right way up (the game counts pixels
// from the bottom, SDL from the top).

#include <SDL.h>

#include <glm/glm.hpp>

#include "viewer/draw_list.h"

namespace garrison::viewer {

// Where the game screen lies on the target: its game size scaled uniformly into a rectangle.
struct ScreenFit {
  glm::vec2 game_size{1.0f};
  SDL_Rect target{0, 0, 1, 1};

  // The largest rectangle of the game's shape inside `area`, centred.
  static ScreenFit Into(glm::vec2 game_size, SDL_Rect area);
  float Scale() const;
  // Game pixels (origin bottom-left) to target pixels (origin top-left) and back.
  glm::vec2 ToTarget(glm::vec2 game) const;
  glm::vec2 ToGame(glm::vec2 target) const;
  bool Contains(glm::vec2 target_point) const;
};

void Paint(SDL_Renderer& renderer, const DrawList& list, const ScreenFit& fit);

}  // namespace garrison::viewer
