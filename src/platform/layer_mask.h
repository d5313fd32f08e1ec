#pragma once
// Layer masks: which layers a query, a weapon or a contact filter looks at.

#include <cstdint>

namespace garrison {

// A set of layers (bit n = layer n), as game code authors "which layers does this look at".
struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0u); }
  static constexpr LayerMask Layer(int layer) { return LayerMask(1u << (layer & 31)); }
  template <class... Layers>
  static constexpr LayerMask Of(Layers... layers) {
    return LayerMask(((1u << (static_cast<int>(layers) & 31)) | ... | 0u));
  }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
  }
  constexpr bool Empty() const { return value == 0; }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(value & other.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace garrison
