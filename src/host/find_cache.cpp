/*
 * Marks cached component lists stale when a component, an entity's components or a whole subtree
 * changes; nothing here refills a list.
 */
#include "platform/find_cache.h"

#include <atomic>

#include "platform/entity.h"

namespace garrison::detail {

std::uint32_t NextFindSlot() {
  static std::atomic<std::uint32_t> next{0};
  // The counter only hands out distinct numbers and orders no other memory, so relaxed order is
  // enough.
  return next.fetch_add(1, std::memory_order_relaxed);
}

void FindCache::ComponentChanged(Component& component) {
  for (const auto& list : lists_) {
    if (list && !list->stale && list->Holds(component)) list->stale = true;
  }
}

void FindCache::ComponentsChanged(const Entity& entity) {
  if (entity.Components().empty()) return;
  for (const auto& list : lists_) {
    if (!list || list->stale) continue;
    for (const auto& component : entity.Components()) {
      // One held component settles it, so the rest are skipped.
      if (list->Holds(*component)) {
        list->stale = true;
        break;
      }
    }
  }
}

void FindCache::SubtreeChanged(const Entity& entity) {
  ComponentsChanged(entity);
  for (const Entity* child : entity.Children()) SubtreeChanged(*child);
}

}  // namespace garrison::detail
