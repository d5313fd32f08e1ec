#pragma once
// The fill bar of every timed area, health display and collection, with an optional icon riding
// on the fill's edge.

#include "platform/describe.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace garrison::presentation {

// Draws a bar: the image's fill, and the edge icon shown and placed on the fill's edge. Shared by
// the plain and the stepped bar, which draw identically.
void DrawBar(const Handle<Image>& filled_image, bool show_icon_on_edge,
             const Handle<RectTransform>& edge_icon, float fill_amount);

class ProgressBar : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<Image> FilledImage;  // drawn with a fill amount; horizontal or vertical fill
  bool ShowIconOnEdge = false;
  Handle<RectTransform> EdgeIcon;
  float fillAmount = 0.0f;  // 0..1

  void Describe(FieldVisitor& v) override {
    v.Field("FilledImage", FilledImage);
    v.Field("ShowIconOnEdge", ShowIconOnEdge);
    v.Field("EdgeIcon", EdgeIcon);
    v.Field("fillAmount", fillAmount, Range::Between(0, 1));
  }

  float Progress() const { return fillAmount; }
  // Stores p clamped to 0..1 (NaN stores 0) and redraws.
  void SetProgress(float p);

 private:
  void UpdateBar() { DrawBar(FilledImage, ShowIconOnEdge, EdgeIcon, fillAmount); }
};

}  // namespace garrison::presentation
