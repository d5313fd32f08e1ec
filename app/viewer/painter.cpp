/*
 * Turns a draw list into SDL geometry in list order, so later items cover earlier ones. ScreenFit
 * holds the mapping between game and target: one scale for both axes, an offset and a flipped
 * vertical axis. Shapes arrive as triangles and only have their points mapped, while text is laid
 * out as quads by stb_easy_font and then centred and scaled in target pixels.
 */
#include "viewer/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

// stb's tiny vector font: text as quads, no font file needed (the snapshot has no display and no
// fonts). Its header-only code trips this project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace garrison::viewer {
namespace {

// stb_easy_font draws capitals about 7 units tall.
constexpr float FONT_CAP_UNITS = 7.0f;

// Clamping comes first so that a channel out of range cannot wrap around in its byte; 0.5 becomes
// 128.
SDL_Color ToSdl(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Vertex Vertex(glm::vec2 p, SDL_Color color) {
  return {{p.x, p.y}, color, {0.0f, 0.0f}};
}

void PaintText(SDL_Renderer& renderer, const DrawText& text, const ScreenFit& fit) {
  // Target pixels per font unit: a height of 14 at a fit scale of 2 gives 14 * 2 / 7 = 4.
  const float scale = text.height * fit.Scale() / FONT_CAP_UNITS;
  if (!(scale > 0.05f)) return;
  std::vector<char> buffer(text.text.size() * 300 + 300);  // stb's guide: ~270 bytes a character
  char* source = const_cast<char*>(text.text.c_str());
  const int quads =
      stb_easy_font_print(0, 0, source, nullptr, buffer.data(), static_cast<int>(buffer.size()));
  const float width = static_cast<float>(stb_easy_font_width(source));
  const glm::vec2 centre = fit.ToTarget(text.center);
  // Half the text's size back from the centre is its top left corner. The font's y grows downwards
  // like SDL's, so nothing is flipped here.
  const glm::vec2 origin = centre - glm::vec2(width, FONT_CAP_UNITS) * scale * 0.5f;
  const SDL_Color color = ToSdl(text.color);
  // The vertex layout stb writes: three floats and four colour bytes. The bytes are not read, as
  // the item's own colour is used.
  struct FontVertex {
    float x, y, z;
    unsigned char rgba[4];
  };
  const auto* vertices = reinterpret_cast<const FontVertex*>(buffer.data());
  std::vector<SDL_Vertex> triangles;
  triangles.reserve(static_cast<std::size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    for (int corner : {0, 1, 2, 0, 2, 3}) {
      const FontVertex& v = vertices[q * 4 + corner];
      triangles.push_back(Vertex(origin + glm::vec2(v.x, v.y) * scale, color));
    }
  }
  if (!triangles.empty()) {
    SDL_RenderGeometry(&renderer, nullptr, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
  }
}

}  // namespace

ScreenFit ScreenFit::Into(glm::vec2 game_size, SDL_Rect area) {
  ScreenFit fit;
  // At least 1 by 1, so that the divisions by the game size cannot divide by zero.
  fit.game_size = glm::max(game_size, glm::vec2(1.0f));
  // The smaller ratio lets both sides fit: 1080 x 1920 in a 540 x 540 area takes 0.28125, which
  // gives 304 x 540 with 118 pixels free on either side.
  const float scale =
      std::min(static_cast<float>(area.w) / fit.game_size.x, static_cast<float>(area.h) / fit.game_size.y);
  const int w = std::max(1, static_cast<int>(std::lround(fit.game_size.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(fit.game_size.y * scale)));
  fit.target = {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
  return fit;
}

float ScreenFit::Scale() const {
  return static_cast<float>(target.w) / game_size.x;
}

glm::vec2 ScreenFit::ToTarget(glm::vec2 game) const {
  return {static_cast<float>(target.x) + game.x * Scale(),
          static_cast<float>(target.y) + (game_size.y - game.y) * Scale()};
}

glm::vec2 ScreenFit::ToGame(glm::vec2 point) const {
  return {(point.x - static_cast<float>(target.x)) / Scale(),
          game_size.y - (point.y - static_cast<float>(target.y)) / Scale()};
}

// The right and bottom edges are outside, as the pixel at `x + w` is already the next one.
bool ScreenFit::Contains(glm::vec2 p) const {
  return p.x >= static_cast<float>(target.x) && p.y >= static_cast<float>(target.y) &&
         p.x < static_cast<float>(target.x + target.w) && p.y < static_cast<float>(target.y + target.h);
}

void Paint(SDL_Renderer& renderer, const DrawList& list, const ScreenFit& fit) {
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  // Shapes may reach past the game screen; the clip keeps them off the margins around it.
  SDL_RenderSetClipRect(&renderer, &fit.target);
  std::vector<SDL_Vertex> vertices;
  for (const DrawItem& item : list.Items()) {
    if (item.is_text) {
      PaintText(renderer, item.text, fit);
      continue;
    }
    vertices.clear();
    for (const DrawVertex& v : item.triangles)
      vertices.push_back(Vertex(fit.ToTarget(v.position), ToSdl(v.color)));
    if (!vertices.empty()) {
      SDL_RenderGeometry(&renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
  }
  SDL_RenderSetClipRect(&renderer, nullptr);
}

}  // namespace garrison::viewer
