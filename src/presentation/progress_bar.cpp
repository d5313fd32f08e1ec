#include "presentation/progress_bar.h"

#include "core/ref_value.h"
#include "platform/entity.h"

namespace garrison::presentation {

void DrawBar(const Handle<Image>& filled_image, bool show_icon_on_edge,
             const Handle<RectTransform>& edge_icon, float fill_amount) {
  Image* image = filled_image.Get();
  if (!image) return;
  RectTransform* icon = edge_icon.Get();
  if (icon) icon->GetEntity().SetActive(show_icon_on_edge);
  if (image->FillAmount() != fill_amount) image->SetFillAmount(fill_amount);
  if (!show_icon_on_edge || !icon) return;
  const RectTransform* image_rect = image->GetEntity().GetComponent<RectTransform>();
  const glm::vec2 size = image_rect ? image_rect->Rect().size : glm::vec2(0.0f);
  switch (image->fill_method) {
    case FillMethod::Horizontal:
      icon->anchored_position = {(fill_amount - 0.5f) * size.x, 0.0f};
      break;
    case FillMethod::Vertical:
      icon->anchored_position = {0.0f, (fill_amount - 0.5f) * size.y};
      break;
    default:
      break;  // radial fills have no straight edge to follow
  }
}

void ProgressBar::SetProgress(float p) {
  // Same rule as a shared 0..1 value: NaN (a fraction of nothing) shows as empty.
  fillAmount = core::Float01Ref::Clamp01(p);
  UpdateBar();
}

}  // namespace garrison::presentation
