#include "platform/object.h"

namespace garrison {

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  const bool registered = id.index < slots_.size() && slots_[id.index].generation == id.generation;
  // Only an object freed twice gets here with a stale id; release builds leave the slot alone.
  GARRISON_ASSERT(registered, "an object was unregistered twice");
  if (!registered) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
}

}  // namespace garrison
