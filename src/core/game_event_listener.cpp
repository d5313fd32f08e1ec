#include "core/game_event_listener.h"

#include "core/real_time_delay.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison::core {

void GameEventListener::OnEnabled() {
  if (Event) Event->RegisterListener(*this);
}

void GameEventListener::OnDisabled() {
  if (Event) Event->UnregisterListener(*this);
}

bool GameEventListener::GetComparisonResult() const {
  return CompareReference(Reference, {ResponseIfNumberComparison, CompareToValueBool, CompareToValueFloat,
                                      CompareToValueFloat01, CompareToValueInt});
}

void GameEventListener::GiveResponse() {
  if (IsComparable(Reference) && HasCondition && !GetComparisonResult()) return;
  if (UseDelay) {
    float delay = FloatDelay;
    if (DelayType == FloatOrFloatRef::RefValue) {
      if (!RefDelay) {
        DevLog::Warning("GameEventListener on " + GetEntity().Name() + " has no RefDelay; no response");
        return;
      }
      delay = RefDelay->Value();
    }
    // The response list is copied: the answer goes out even if the listener is gone by then, and
    // each of its callbacks still skips a target that has been destroyed.
    CallAfterRealSeconds(GetEngine(), delay, [response = Response] { response.Invoke(); });
    return;
  }
  Response.Invoke();
}

}  // namespace garrison::core
