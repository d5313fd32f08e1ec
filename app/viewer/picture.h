#pragma once
// One picture of the running game: the world through the viewer's view, the interface over it,
// painted into an SDL software surface (no display needed) and written as PNG.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "viewer/draw_list.h"

namespace garrison::viewer {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The game screen's size (the Input service's screen).
glm::vec2 GameScreenSize(Engine& engine);
// The whole picture of this moment as shapes: world, then interface.
void DrawGame(Engine& engine, DrawList& out);
// A picture `width` pixels wide of the game's shape (RGBA, 8 bits a channel); null with `error`
// set when SDL cannot make one.
SurfacePtr RenderPicture(Engine& engine, int width, std::string& error);
// Writes the surface as a PNG; false with `error` naming the file and the reason.
bool WritePng(SDL_Surface& surface, const std::string& path, std::string& error);

}  // namespace garrison::viewer
