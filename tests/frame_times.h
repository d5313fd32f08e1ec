#pragma once
// The frame times the tests step the engine by, one name per length, shared by every test file so
// that no two files define the same name (the test binary compiles its files in batches).

namespace garrison {

// The frame of the game on a device.
inline constexpr float kGameFrame = 1.0f / 60.0f;

// Near the game's frame but exact in binary: any number of frames adds up without rounding.
inline constexpr float kSixtyFourthSecondFrame = 1.0f / 64.0f;

// A power of two: sums of frames land exactly on the times a test names (eight frames, one second).
inline constexpr float kEighthSecondFrame = 0.125f;

// A coarse frame for tests that count whole tenths of a second.
inline constexpr float kTenthSecondFrame = 0.1f;

}  // namespace garrison
