/*
 * Finds a mask's highest layer from its bit width: 8 gives 4 - 1 = 3.
 */
#include "core/layer_mask_extensions.h"

#include <bit>
#include <cstdint>

namespace garrison::core {

int LayerMaskExtensions::LayerMaskToLayer(int mask) {
  if (mask <= 0) return -1;
  return std::bit_width(static_cast<std::uint32_t>(mask)) - 1;
}

}  // namespace garrison::core
