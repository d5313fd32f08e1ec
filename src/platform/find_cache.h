#pragma once
// The engine's memory of its searches for components by type (Engine::FindAll).
//
// A search walks every entity of the loaded scenes, and the game and the autopilot make a dozen
// of them each frame, while the components of any one type change far less often than that. Each
// type searched keeps its last result until a change could touch it: a component of that type
// is added or destroyed, its entity becomes active or inactive, or moves in the hierarchy. The
// engine reports those changes; a change to, say, a bullet leaves the list of turrets alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"

namespace garrison {

class Entity;

namespace detail {

// Numbers the searched types densely, in the order of their first search.
std::uint32_t NextFindSlot();

struct FoundList {
  virtual ~FoundList() = default;
  // Whether `component` is one of the searched type (and so a change to it may change the list).
  virtual bool Holds(Component& component) const = 0;
  bool stale = true;
};

template <class T>
struct FoundListOf final : FoundList {
  std::vector<T*> items;
  bool Holds(Component& component) const override { return ComponentAs<T>(component) != nullptr; }
};

class FindCache {
 public:
  // The remembered list for searches of T (with or without inactive entities); stale until filled.
  template <class T>
  FoundListOf<T>& ListFor(bool include_inactive) {
    static const std::uint32_t type_slot = NextFindSlot();
    const std::size_t slot = std::size_t{type_slot} * 2 + (include_inactive ? 1 : 0);
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    if (!lists_[slot]) lists_[slot] = std::make_unique<FoundListOf<T>>();
    return static_cast<FoundListOf<T>&>(*lists_[slot]);
  }

  // The entity's own components may have joined or left a search, or moved in its order.
  void ComponentsChanged(const Entity& entity);
  // The same for the entity and everything below it.
  void SubtreeChanged(const Entity& entity);
  void ComponentChanged(Component& component);

 private:
  std::vector<std::unique_ptr<FoundList>> lists_;  // by type slot x2, +1 with inactive entities
};

}  // namespace detail
}  // namespace garrison
