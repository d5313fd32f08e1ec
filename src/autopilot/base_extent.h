#pragma once
// How far a base reaches from its middle, as a player learns from its walls: what lies farther
// (an area, a popup spot, a banknote) belongs to another base.

namespace garrison::autopilot {

inline constexpr float BASE_RADIUS = 22.0f;

}  // namespace garrison::autopilot
