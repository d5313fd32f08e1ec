/*
 * Fills a label from a format string and a stack's counts. The text is built once on the first
 * tick, then again on each add or remove notification while enabled. SetCountInStack sends none,
 * so a count set that way shows only at the next refresh.
 */
#include "economy/stack_area_info_text.h"

#include "economy/stack_area.h"
#include "platform/entity.h"

namespace garrison::economy {
namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

void StackAreaInfoText::OnCreated() {
  _text = GetEntity().GetComponent<Text>();
}

void StackAreaInfoText::OnEnabled() {
  if (StackArea* area = Area.Get()) {
    area->OnStackAdded.Subscribe(this, &StackAreaInfoText::Refresh);
    area->OnStackRemoved.Subscribe(this, &StackAreaInfoText::Refresh);
    // Remembered so that OnDisabled unsubscribes from this same stack even if Area has been
    // pointed elsewhere since.
    _subscribedTo = area;
  }
}

void StackAreaInfoText::OnDisabled() {
  if (StackArea* area = _subscribedTo.Get()) {
    area->OnStackAdded.Unsubscribe(this, &StackAreaInfoText::Refresh);
    area->OnStackRemoved.Unsubscribe(this, &StackAreaInfoText::Refresh);
  }
  _subscribedTo.Reset();
}

void StackAreaInfoText::OnFirstTick() {
  Refresh();
}

std::string StackAreaInfoText::FormattedText() const {
  const StackArea* area = Area.Get();
  if (area == nullptr) return Format;
  std::string text = Format;
  ReplaceAll(text, "[countInStack]", std::to_string(area->CountInStack()));
  ReplaceAll(text, "[capacity]", std::to_string(area->Capacity()));
  ReplaceAll(text, "[emptySpace]", std::to_string(area->EmptySpace()));
  return text;
}

void StackAreaInfoText::Refresh() {
  if (Text* label = _text.Get()) label->text = FormattedText();
}

}  // namespace garrison::economy
