/*
 * Tints images and gradients with shades derived from a base colour. A group hands its colour to
 * the components below it and has them redraw, while their shades and alphas stay their own.
 */
#include "presentation/ui_colorize.h"

#include "core/color_extensions.h"
#include "platform/entity.h"

namespace garrison::presentation {

using core::ColorExtensions;

void UIColorize::ApplyColor() {
  if (!ColorImage) ColorImage = Handle<Image>(GetEntity().GetComponent<Image>());
  if (Image* image = ColorImage.Get()) image->color = ColorExtensions::GetShadedColor(UiColor, Shade);
}

void UiColorizeGradient::ApplyColors() {
  Gradient* gradient = GetEntity().GetComponent<Gradient>();
  if (!gradient) return;
  Color top = ColorExtensions::GetShadedColor(UiColor, TopShade);
  // Set after shading, so the configured alpha replaces the one the shaded colour carried.
  top.a = TopAlpha;
  Color bottom = ColorExtensions::GetShadedColor(UiColor, BottomShade);
  bottom.a = BottomAlpha;
  gradient->color1 = top;
  gradient->color2 = bottom;
}

void UiColorizeGroup::ApplyColors() {
  for (UIColorize* colorize : GetEntity().GetComponentsInChildren<UIColorize>()) {
    // Stored in the component, so its next OnEnabled repeats the group's colour.
    colorize->UiColor = UiColor;
    colorize->ApplyColor();
  }
  for (UiColorizeGradient* gradient : GetEntity().GetComponentsInChildren<UiColorizeGradient>()) {
    gradient->UiColor = UiColor;
    gradient->ApplyColors();
  }
}

}  // namespace garrison::presentation
