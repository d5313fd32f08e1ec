/*
 * Connects the names used in content to the service component types, and declares the save keys
 * those services use. It only fills the registry it is given; no component is created here. The
 * component types are included in full because the registration templates are instantiated with
 * them.
 */
#include "services/services_kinds.h"

#include "services/ad_handler.h"
#include "services/ad_revenue_reporter.h"
#include "services/audio_clip_player.h"
#include "services/base_enter_exit_sound_controller.h"
#include "services/footstep_sound_controller.h"
#include "services/interstitial_shower.h"
#include "services/outside_ambience_music.h"
#include "services/rewarded_ad_button.h"
#include "services/sdk_initialize.h"
#include "services/settings_keys.h"
#include "services/settings_panel_controller.h"
#include "services/settings_toggle_button.h"

namespace garrison::services {

void RegisterServicesKinds(core::KindRegistry& kinds) {
  // The string is the name content uses for the kind, so changing it breaks data that refers to
  // it, even if the class keeps its name.
  kinds.AddComponent<AdHandler>("AdHandler");
  kinds.AddComponent<InterstitialShower>("InterstitialShower");
  kinds.AddComponent<RewardedAdButton>("RewardedAdButton");
  kinds.AddComponent<AdRevenueReporter>("AdRevenueReporter");
  kinds.AddComponent<SDKInitialize>("SDKInitialize");

  // Only the three concrete switches are registered; their shared base SettingsToggleButton has
  // pure virtual methods and cannot be created.
  kinds.AddComponent<MusicToggleButton>("MusicToggleButton");
  kinds.AddComponent<SfxToggleButton>("SfxToggleButton");
  kinds.AddComponent<HapticsToggleButton>("HapticsToggleButton");
  kinds.AddComponent<SettingsPanelController>("SettingsPanelController");
  kinds.AddComponent<AudioClipPlayer>("AudioClipPlayer");
  kinds.AddComponent<FootstepSoundController>("FootstepSoundController");
  kinds.AddComponent<BaseEnterExitSoundController>("BaseEnterExitSoundController");
  kinds.AddComponent<OutsideAmbienceMusic>("OutsideAmbienceMusic");

  using core::SaveValueType;
  // The declared type must stay Bool, since SettingsToggleButton reads and writes these keys with
  // GetBool and SetBool.
  kinds.AddSaveKey(MUSIC_SETTING_SAVE_KEY, SaveValueType::Bool, "the music switch is on");
  kinds.AddSaveKey(SFX_SETTING_SAVE_KEY, SaveValueType::Bool, "the sound-effects switch is on");
  kinds.AddSaveKey(HAPTICS_SETTING_SAVE_KEY, SaveValueType::Bool, "the vibration switch is on");
}

}  // namespace garrison::services
