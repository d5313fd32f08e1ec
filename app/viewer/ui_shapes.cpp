/*
 * Turns the laid-out interface elements into fills, lines and texts in a draw list. DrawUi takes
 * the elements in the order given and, for each, adds its image, then its button marks, then its
 * label, so later shapes cover earlier ones. Positions go through the element's ToScreen or its
 * corners, and each colour is scaled by the element's alpha, which makes a fading canvas group
 * fade as a whole.
 */
#include "viewer/ui_shapes.h"

#include "platform/math.h"
#include "viewer/shape_colors.h"

namespace garrison::viewer {
namespace {

constexpr Color BUTTON_OUTLINE{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color DISABLED_TINT{0.2f, 0.2f, 0.2f, 0.45f};
// Capitals of a font are about this share of its size.
constexpr float CAP_HEIGHT = 0.7f;

// The material's colour multiplies the given one channel by channel, so a white, opaque material
// changes nothing.
Color Tinted(Color color, const Image& image, float alpha) {
  if (image.material) {
    color.r *= image.material->color.r;
    color.g *= image.material->color.g;
    color.b *= image.material->color.b;
    color.a *= image.material->color.a;
  }
  return WithAlpha(color, alpha);
}

void DrawImage(const UiElement& element, const Image& image, DrawList& out) {
  const UiRect r = element.canvas_rect;
  const Color color = Tinted(image.color, image, element.alpha);
  if (image.type == ImageType::Filled && image.fill_method != FillMethod::Horizontal &&
      image.fill_method != FillMethod::Vertical) {
    // A ring or a clock face: a pie from the centre, starting at the origin side.
    const float turn = image.fill_method == FillMethod::Radial90    ? 0.5f * kPi
                       : image.fill_method == FillMethod::Radial180 ? kPi
                                                                    : 2.0f * kPi;
    // Origin 0 starts at minus a quarter turn, and each further origin adds a quarter turn.
    const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(image.fill_origin);
    // A negative sweep runs clockwise. A clockwise Radial180 at half fill gives pi * 0.5 * -1, a
    // quarter turn.
    const float sweep = turn * image.FillAmount() * (image.fill_clockwise ? -1.0f : 1.0f);
    // Half the shorter side keeps the pie inside the rectangle: 100 by 60 units at 2 pixels per
    // unit give a radius of 60 pixels.
    const float radius = 0.5f * std::min(r.size.x, r.size.y) * element.pixels_per_unit;
    out.FillPie(element.ToScreen(r.Center()), radius, start, sweep, color);
    return;
  }
  UiRect shown = r;
  if (image.type == ImageType::Filled) {
    const int axis = image.fill_method == FillMethod::Horizontal ? 0 : 1;
    const float filled = r.size[axis] * image.FillAmount();
    // A bar 200 wide at a quarter fill is 50 long; from the far end its start moves up by the
    // other 150.
    if (image.fill_origin == 1) shown.min[axis] += r.size[axis] - filled;  // from the right or the top
    shown.size[axis] = filled;
  }
  // An empty bar ends here. The negated tests also stop a size that is not a number.
  if (!(shown.size.x > 0.0f) || !(shown.size.y > 0.0f)) return;
  const glm::vec2 corners[4] = {element.ToScreen(shown.min), element.ToScreen({shown.Max().x, shown.min.y}),
                                element.ToScreen(shown.Max()),
                                element.ToScreen({shown.min.x, shown.Max().y})};
  Color colors[4] = {color, color, color, color};
  if (const Gradient* gradient = element.entity->GetComponent<Gradient>();
      gradient != nullptr && gradient->Enabled()) {
    // The gradient's colours take the place of the image's own colour, but the material and the
    // alpha still apply. They spread over the filled part, not over the full rectangle.
    const Color first = Tinted(gradient->color1, image, element.alpha);
    const Color second = Tinted(gradient->color2, image, element.alpha);
    if (gradient->direction == GradientDirection::Vertical) {
      colors[0] = colors[1] = second;  // colour 1 at the top
      colors[2] = colors[3] = first;
    } else {
      colors[0] = colors[3] = first;  // colour 1 on the left
      colors[1] = colors[2] = second;
    }
  }
  out.FillQuad(corners, colors);
}

void DrawButton(const UiElement& element, const Button& button, bool has_image, DrawList& out) {
  const std::vector<glm::vec2> outline(element.corners.begin(), element.corners.end());
  if (!has_image) out.Polyline(outline, 2.0f, WithAlpha(BUTTON_OUTLINE, element.alpha), true);
  // Drawn after the image and before the entity's own label, so the text stays bright on a dimmed
  // button.
  if (!button.IsInteractable()) out.FillConvex(outline, WithAlpha(DISABLED_TINT, element.alpha));
}

}  // namespace

std::string PlainText(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // A '<' with no '>' after it is ordinary text, so "1 < 2" stays whole.
      const std::size_t close = text.find('>', i);
      if (close != std::string::npos) {
        if (text.compare(i, 7, "<sprite") == 0) plain += '*';
        // Moves to the closing bracket, and the loop's own step then goes past it.
        i = close;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

void DrawUi(const std::vector<UiElement>& elements, DrawList& out) {
  for (const UiElement& element : elements) {
    if (!element.visible || element.alpha <= 0.0f) continue;
    const Image* image = element.entity->GetComponent<Image>();
    const bool shows_image = image != nullptr && image->Enabled();
    if (shows_image) DrawImage(element, *image, out);
    if (const Button* button = element.entity->GetComponent<Button>();
        button != nullptr && button->Enabled()) {
      DrawButton(element, *button, shows_image, out);
    }
    if (const Text* label = element.entity->GetComponent<Text>(); label != nullptr && label->Enabled()) {
      // The text is placed at the rectangle's centre. A font size of 20 at 2.5 pixels per unit
      // gives a height of 20 * 2.5 * 0.7 = 35 pixels.
      out.Text(element.ToScreen(element.canvas_rect.Center()),
               label->font_size * element.pixels_per_unit * CAP_HEIGHT,
               WithAlpha(label->color, element.alpha), PlainText(label->text));
    }
  }
}

}  // namespace garrison::viewer
