#pragma once
// Shows its entity only while its base is the current one. It stays subscribed while its entity
// is hidden (it subscribes on its first tick and leaves only when destroyed), so it can show the
// entity again when the level comes back.

#include "platform/describe.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/object.h"
#include "progression/base_level_provider.h"

namespace garrison::progression {

class BaseObjectEnabler : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentBaseLevel = nullptr;

  void Describe(FieldVisitor& v) override { v.Field("CurrentBaseLevel", CurrentBaseLevel); }

  void OnCreated() override;
  void OnFirstTick() override;
  void OnDestroyed() override;
  void OnBaseLevelChanged();

 private:
  Handle<BaseLevelProvider> _levelProvider;  // nearest provider on this entity or a parent
  bool _subscribed = false;
};

}  // namespace garrison::progression
