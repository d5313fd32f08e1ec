#pragma once
// How far a base reaches from its way point (where the character comes into it), as a player
// learns from its walls. The way point stands in the base's inner half, so what lies farther
// belongs to another base.

namespace garrison::autopilot {

// Spots of the base's inner half (a popup spot) lie this close to the way point.
inline constexpr float BASE_RADIUS = 22.0f;
// The base's pay areas lie this close: its turret slots stand by the far wall, about 34 m away;
// the next base's areas begin about 40 m away.
inline constexpr float BASE_AREA_RADIUS = 36.0f;

}  // namespace garrison::autopilot
