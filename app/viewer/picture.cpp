/*
 * Makes a still picture of the game: the scene and then the interface are collected in one draw
 * list, the list is painted into an off-screen SDL surface, and the surface can be written as a
 * PNG. The screen size held by the game's input sets both the view and the picture's shape.
 * Failures come back as a null or false result with a message in `error`, which success leaves
 * untouched.
 */
#include "viewer/picture.h"

#include <cmath>
#include <filesystem>

#include "platform/input.h"
#include "viewer/painter.h"
#include "viewer/scene_shapes.h"
#include "viewer/ui_layout.h"
#include "viewer/ui_shapes.h"
#include "viewer/world_view.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace garrison::viewer {

glm::vec2 GameScreenSize(Engine& engine) {
  const Input& input = engine.Get<Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void DrawGame(Engine& engine, DrawList& out) {
  const glm::vec2 screen = GameScreenSize(engine);
  const WorldView view = WorldView::For(engine, screen);
  DrawScene(engine, view, screen, out);
  DrawUi(LayOutUi(engine, view), out);
}

SurfacePtr RenderPicture(Engine& engine, int width, std::string& error) {
  const glm::vec2 screen = GameScreenSize(engine);
  // A 1080 x 1920 screen at width 540 gives 960 rows. A very wide screen could round to 0, hence
  // the minimum of 1.
  const int height =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * screen.y / screen.x)));
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the order the PNG
  // writer expects.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make a picture surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (renderer == nullptr) {
    error = std::string("cannot draw into the picture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  DrawList list;
  DrawGame(engine, list);
  Paint(*renderer, list, ScreenFit::Into(screen, {0, 0, width, height}));
  SDL_RenderPresent(renderer);
  // The renderer draws into the surface's memory, so it must go before the surface does.
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool WritePng(SDL_Surface& surface, const std::string& path, std::string& error) {
  const std::filesystem::path file(path);
  std::error_code ec;
  // A bare file name has no parent path and needs no folder check. With `ec` passed, a failed
  // check yields false instead of throwing.
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    error = "cannot write " + path + ": the folder " + file.parent_path().string() + " does not exist";
    return false;
  }
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot write " + path + ": it is a folder";
    return false;
  }
  // SDL allows direct access to the pixels of some surfaces only while they are locked.
  SDL_LockSurface(&surface);
  const int written = stbi_write_png(path.c_str(), surface.w, surface.h, 4, surface.pixels, surface.pitch);
  SDL_UnlockSurface(&surface);
  if (written == 0) {
    error = "cannot write " + path + " (no permission, or the disk is full)";
    return false;
  }
  return true;
}

}  // namespace garrison::viewer
