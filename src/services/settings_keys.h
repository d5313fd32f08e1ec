#pragma once
// The save keys of the settings panel's three switches (bools, default on). Players' choices are
// stored under them: they are fixed here once and never change.

namespace garrison::services {

inline constexpr const char* MUSIC_SETTING_SAVE_KEY = "Settings_Music_On";
inline constexpr const char* SFX_SETTING_SAVE_KEY = "Settings_Sfx_On";
inline constexpr const char* HAPTICS_SETTING_SAVE_KEY = "Settings_Haptics_On";

}  // namespace garrison::services
