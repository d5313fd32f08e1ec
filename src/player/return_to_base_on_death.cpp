#include "player/return_to_base_on_death.h"

#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::player {

void ReturnToBaseOnDeath::ReturnToBase() {
  // One fall, one return: a second call while one is on its way does not bring it back twice.
  if (_pending.IsActive()) return;
  _pending = GetEngine()
                 .Get<Tweens>()
                 .DelayedCall(
                     Duration, [this] { Return(); }, /*real_time=*/true)
                 .SetTarget(Id());
}

void ReturnToBaseOnDeath::Return() {
  Entity* base = Base != nullptr ? Base->Value().Get() : nullptr;
  if (base != nullptr) {
    glm::vec3 position = base->Position();
    position.y = 0.0f;
    GetEntity().SetPosition(position);
  } else {
    // Brought back where it fell rather than left lying there for good.
    DevLog::Warning(
        "The player has no base to return to (its way point is not set); it stands up where it fell");
  }
  OnReturn.Invoke();
}

}  // namespace garrison::player
