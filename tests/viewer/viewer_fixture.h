#pragma once
// A small scene for the viewer's tests: the player, a wall and an unlock area on open ground,
// seen from the viewer's angled view, and a picture of it in a software surface.

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "viewer/painter.h"
#include "viewer/picture.h"
#include "viewer/world_view.h"

namespace garrison::viewer::testing {

inline constexpr int PICTURE_WIDTH = 414;  // a third of the game screen

struct Rgba {
  int r, g, b, a;
};

class ViewerScene : public ::testing::Test {
 protected:
  Entity& AddPlayer(glm::vec3 at) {
    Entity& player = engine_.CreateEntity("Player", nullptr, false);
    player.SetTag("Player");
    player.SetPosition(at);
    player.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.center = {0, 1, 0}; });
    player.SetActive(true);
    return player;
  }
  Entity& AddBox(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger) {
    Entity& box = engine_.CreateEntity(name, nullptr, false);
    box.SetPosition(at);
    box.AddComponent<BoxCollider>([&](BoxCollider& c) {
      c.size = size;
      c.is_trigger = trigger;
    });
    box.SetActive(true);
    return box;
  }

  glm::vec2 ScreenSize() { return GameScreenSize(engine_); }
  // Where a world point lands in the picture, in surface pixels (origin top-left).
  glm::ivec2 PicturePixel(glm::vec3 world) {
    const WorldView view = WorldView::For(engine_, ScreenSize());
    return ToPicture(view.Project(world).position);
  }
  glm::ivec2 ToPicture(glm::vec2 game) {
    const int height = static_cast<int>(std::lround(PICTURE_WIDTH * ScreenSize().y / ScreenSize().x));
    const glm::vec2 p = ScreenFit::Into(ScreenSize(), {0, 0, PICTURE_WIDTH, height}).ToTarget(game);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  SurfacePtr Picture() {
    std::string error;
    SurfacePtr surface = RenderPicture(engine_, PICTURE_WIDTH, error);
    EXPECT_TRUE(surface) << error;
    return surface;
  }

  static Rgba PixelAt(SDL_Surface& surface, glm::ivec2 at) {
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < surface.w && at.y < surface.h) << at.x << "," << at.y;
    const auto* row = static_cast<const Uint8*>(surface.pixels) + at.y * surface.pitch;
    const Uint8* p = row + at.x * 4;  // RGBA bytes
    return {p[0], p[1], p[2], p[3]};
  }

  // The colour the picture shows, to within the rounding of 8-bit channels.
  static ::testing::AssertionResult Near(Rgba actual, Color expected, int tolerance = 3) {
    const int want[3] = {static_cast<int>(std::lround(expected.r * 255)),
                         static_cast<int>(std::lround(expected.g * 255)),
                         static_cast<int>(std::lround(expected.b * 255))};
    const int got[3] = {actual.r, actual.g, actual.b};
    for (int i = 0; i < 3; ++i) {
      if (std::abs(want[i] - got[i]) > tolerance) {
        return ::testing::AssertionFailure()
               << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << want[0]
               << ", " << want[1] << ", " << want[2] << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  Engine engine_;
};

}  // namespace garrison::viewer::testing
