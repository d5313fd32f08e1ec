#pragma once
// Colour theming of user-interface images: every themed image is a shade of one base colour.

#include "platform/describe.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace garrison::presentation {

// The theme's base colour, a calm blue.
inline constexpr Color DEFAULT_UI_COLOR{0.2224101f, 0.5468397f, 0.9245283f, 1.0f};

class UIColorize : public Component {
 public:
  Handle<Image> ColorImage;  // none: the image on the same entity
  Color UiColor = DEFAULT_UI_COLOR;
  int Shade = 0;

  void Describe(FieldVisitor& v) override {
    v.Field("ColorImage", ColorImage);
    v.Field("UiColor", UiColor);
    v.Field("Shade", Shade);
    v.Operation("ApplyColor", &UIColorize::ApplyColor);
  }
  void ApplyColor();
  void OnEnabled() override { ApplyColor(); }
};

class UiColorizeGradient : public Component {
 public:
  Color UiColor = DEFAULT_UI_COLOR;
  int BottomShade = -2;
  float BottomAlpha = 1.0f;
  int TopShade = 2;
  float TopAlpha = 1.0f;

  void Describe(FieldVisitor& v) override {
    v.Field("UiColor", UiColor);
    v.Field("BottomShade", BottomShade);
    v.Field("BottomAlpha", BottomAlpha, Range::Between(0, 1));
    v.Field("TopShade", TopShade);
    v.Field("TopAlpha", TopAlpha, Range::Between(0, 1));
    v.Operation("ApplyColors", &UiColorizeGradient::ApplyColors);
  }
  // Colours the Gradient on the same entity: its first (top) colour and its second (bottom) one.
  void ApplyColors();
};

// Recolours every active themed image and gradient below it with its own base colour.
class UiColorizeGroup : public Component {
 public:
  Color UiColor = DEFAULT_UI_COLOR;

  void Describe(FieldVisitor& v) override {
    v.Field("UiColor", UiColor);
    v.Operation("ApplyColors", &UiColorizeGroup::ApplyColors);
  }
  void ApplyColors();
};

}  // namespace garrison::presentation
