#pragma once
// Layer masks are 32-bit values with one bit per layer (0..31).

namespace garrison::core {

class LayerMaskExtensions {
 public:
  // The highest set bit, which for a one-layer mask is its layer; -1 for 0 and for negative values
  // (a mask with layer 31 set reads as negative and is treated as "no single layer").
  static int LayerMaskToLayer(int mask);
};

}  // namespace garrison::core
