/*
 * Pairs the core types with the kind names they are registered under, data assets first and
 * components after.
 */
#include "core/core_kinds.h"

#include "core/event_raiser.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_events_initializer.h"
#include "core/keyboard_event_raiser.h"
#include "core/ref_value.h"
#include "core/remote_manager.h"
#include "core/remote_object_enabler.h"
#include "core/value_observer.h"
#include "core/value_setter.h"

namespace garrison::core {

void RegisterCoreKinds(KindRegistry& kinds) {
  // Asset kinds use lower-case names with underscores, while the component kinds below repeat
  // their class name exactly. A new core kind needs its header included above and a line in the
  // matching group.
  kinds.AddAsset<BoolRef>("bool_ref");
  kinds.AddAsset<IntRef>("int_ref");
  kinds.AddAsset<FloatRef>("float_ref");
  kinds.AddAsset<Float01Ref>("float01_ref");
  kinds.AddAsset<Vector2Ref>("vector2_ref");
  kinds.AddAsset<Vector3Ref>("vector3_ref");
  kinds.AddAsset<TransformRef>("transform_ref");
  kinds.AddAsset<GameEvent>("game_event");

  kinds.AddComponent<ValueObserver>("ValueObserver");
  kinds.AddComponent<ValueSetter>("ValueSetter");
  kinds.AddComponent<GameEventListener>("GameEventListener");
  kinds.AddComponent<GameEventsInitializer>("GameEventsInitializer");
  kinds.AddComponent<EventRaiser>("EventRaiser");
  kinds.AddComponent<KeyboardEventRaiser>("KeyboardEventRaiser");
  kinds.AddComponent<RemoteObjectEnabler>("RemoteObjectEnabler");
  // Registered as a component like the rest, although its weapon price multiplier is static and
  // WeaponUpgradable reads it without holding an instance.
  kinds.AddComponent<RemoteManager>("RemoteManager");
}

}  // namespace garrison::core
