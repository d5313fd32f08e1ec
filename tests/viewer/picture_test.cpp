// The picture shows each thing where the view puts it, in its own colour: the player, a wall seen
// from above, an unlock area as a tinted footprint, and the interface over the world.
#include "viewer/picture.h"

#include <fstream>

#include "content/content_fixture.h"
#include "platform/renderers.h"
#include "viewer/shape_colors.h"
#include "viewer_fixture.h"

namespace garrison::viewer::testing {
namespace {

class PictureTest : public ViewerScene {};

TEST_F(PictureTest, PlayerWallAndUnlockAreaAppearWhereTheViewPutsThem) {
  AddPlayer({0, 0, 0});
  AddBox("Wall", {6, 0, 0}, {1, 3, 8}, false);
  AddBox("Unlock Area", {-6, 0, 4}, {4, 0.1f, 4}, true);
  const SurfacePtr picture = Picture();
  ASSERT_TRUE(picture);

  const Color background{0.17f, 0.2f, 0.17f, 1};  // the ground where nothing stands
  // The view follows the player: it is in the middle of the picture, drawn in the player's blue.
  EXPECT_TRUE(Near(PixelAt(*picture, PicturePixel({0, 1, 0})), NameColor("Player")));
  // A wall's top face shows its own colour.
  EXPECT_TRUE(Near(PixelAt(*picture, PicturePixel({6, 1.5f, 0})), NameColor("Wall")));
  // An area is a translucent footprint over the ground: its colour mixed with the ground's.
  const Color area = NameColor("Unlock Area");
  const Color mixed = Color::Lerp(background, area, 0.45f);
  EXPECT_TRUE(Near(PixelAt(*picture, PicturePixel({-6, 0, 4})), mixed, 6));
  // Far from everything: bare ground.
  EXPECT_TRUE(Near(PixelAt(*picture, PicturePixel({-12, 0, -13})), background, 6));
}

TEST_F(PictureTest, SomethingSwitchedOffIsNotDrawn) {
  AddPlayer({0, 0, 0});
  Entity& wall = AddBox("Wall", {6, 0, 0}, {1, 3, 8}, false);
  wall.SetActive(false);
  const SurfacePtr picture = Picture();
  ASSERT_TRUE(picture);
  EXPECT_FALSE(Near(PixelAt(*picture, PicturePixel({6, 1.5f, 0})), NameColor("Wall"), 20));
}

TEST_F(PictureTest, MaterialColourWinsOverTheNameAndNearerSolidsCoverFartherOnes) {
  AddPlayer({0, 0, -20});  // the view centres far away, so the boxes are in the upper half
  AddBox("Crate", {0, 0, 0}, {2, 2, 2}, false);
  Entity& near_box = AddBox("Crate", {0, 0, -1.5f}, {2, 6, 2}, false);
  near_box.AddComponent<MeshRenderer>().SetSharedMaterial(
      std::make_shared<Material>(Material{"red", Color::Red()}));
  const SurfacePtr picture = Picture();
  ASSERT_TRUE(picture);
  // The tall near box's top face stands in front of the far one's.
  EXPECT_TRUE(Near(PixelAt(*picture, PicturePixel({0, 3, -1.5f})), Color::Red()));
}

TEST_F(PictureTest, InterfaceIsDrawnOverTheWorldWithFilledBars) {
  AddPlayer({0, 0, 0});
  Entity& canvas = engine_.CreateEntity("Canvas", nullptr, false);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  Entity& bar = engine_.CreateEntity("Bar", &canvas);
  bar.AddComponent<RectTransform>([](RectTransform& r) {
    r.anchor_min = r.anchor_max = {0.5f, 0.5f};
    r.size_delta = {600, 120};
  });
  Image& image = bar.AddComponent<Image>([](Image& i) {
    i.color = Color::Green();
    i.type = ImageType::Filled;
    i.fill_method = FillMethod::Horizontal;
  });
  image.SetFillAmount(0.5f);
  canvas.SetActive(true);
  const SurfacePtr picture = Picture();
  ASSERT_TRUE(picture);
  const glm::vec2 centre = ScreenSize() * 0.5f;
  // The left half is filled (over the player in the middle), the right half is not.
  EXPECT_TRUE(Near(PixelAt(*picture, ToPicture(centre + glm::vec2(-150, 0))), Color::Green()));
  EXPECT_FALSE(Near(PixelAt(*picture, ToPicture(centre + glm::vec2(150, 0))), Color::Green(), 40));
}

TEST(PngTest, WritesAPngOfThePictureSizeAndRefusesAMissingFolder) {
  content::testing::ScratchFolder folder;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(surface);
  std::string error;
  ASSERT_TRUE(WritePng(*surface, folder.Path("p.png"), error)) << error;
  std::ifstream file(folder.Path("p.png"), std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  EXPECT_EQ(header[19], 30);  // width and height, big-endian, in the header chunk
  EXPECT_EQ(header[23], 20);

  EXPECT_FALSE(WritePng(*surface, folder.Path("missing/p.png"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

}  // namespace
}  // namespace garrison::viewer::testing
