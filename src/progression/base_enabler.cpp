#include "progression/base_enabler.h"

#include "progression/base_progression.h"

namespace garrison::progression {

void BaseEnabler::OnFirstTick() {
  if (BaseLevel == nullptr) return;
  const int position = PositionInWorld(BaseLevel->Value());
  // The first base of a world keeps the states the world was authored with.
  if (position == 0) return;
  StartSequence(EnableBasesCo(position));
}

Sequence BaseEnabler::EnableBasesCo(int position) {
  for (std::size_t i = 0; i < BaseEntities.size(); ++i) {
    const int index = static_cast<int>(i);
    if (Entity* base = BaseEntities[i].Get()) {
      base->SetActive(index >= position - 1 && index <= position + 1);
    }
    co_await WaitEndOfFrame();
  }
}

}  // namespace garrison::progression
