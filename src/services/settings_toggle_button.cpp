/*
 * Holds the shared behaviour of the settings switches and the three concrete kinds. A click or a
 * Load ends in Toggle, which flips the state, calls the kind's OnTurnedOn or OnTurnedOff hook,
 * redraws and saves. Each kind sets its SaveKey in its constructor, so the key is ready before any
 * Load.
 */
#include "services/settings_toggle_button.h"

#include "core/remote_manager.h"
#include "platform/audio_manager.h"
#include "platform/entity.h"
#include "platform/haptics_service.h"
#include "platform/save_store.h"
#include "services/settings_keys.h"

namespace garrison::services {

void SettingsToggleButton::Toggle() {
  const bool was_on = isOn;
  isOn = !isOn;
  if (was_on) {
    OnTurnedOff();
  } else {
    OnTurnedOn();
  }
  UpdateLook();
  GetEngine().Get<SaveStore>().SetBool(SaveKey, isOn);
}

void SettingsToggleButton::Load() {
  // Starts from the opposite of the stored value so that Toggle lands on it. With nothing stored,
  // GetBool gives true, isOn becomes false, and Toggle turns it on, runs the hook and stores true.
  isOn = !GetEngine().Get<SaveStore>().GetBool(SaveKey, true);
  Toggle();
}

void SettingsToggleButton::UpdateLook() {
  // The member Text hides the type of the same name, hence the garrison:: qualifier.
  if (garrison::Text* label = Text.Get()) label->text = isOn ? "ON" : "OFF";
  if (presentation::UiColorizeGroup* group = ColorizeGroup.Get()) {
    group->UiColor = isOn ? OnColor : OffColor;
    group->ApplyColors();
  }
}

void SettingsToggleButton::OnCreated() {
  _button = Handle<Button>(GetEntity().GetComponent<Button>());
}

void SettingsToggleButton::OnEnabled() {
  // Paired with OnDisabled, so re-enabling does not add a second subscription that would flip the
  // switch twice per click.
  if (Button* button = _button.Get()) button->OnClick.Subscribe(this, &SettingsToggleButton::Toggle);
}

void SettingsToggleButton::OnDisabled() {
  if (Button* button = _button.Get()) button->OnClick.Unsubscribe(this, &SettingsToggleButton::Toggle);
}

// ---- the three switches ---------------------------------------------------------------------

MusicToggleButton::MusicToggleButton() {
  SaveKey = MUSIC_SETTING_SAVE_KEY;
}

void MusicToggleButton::OnTurnedOn() {
  // Only the effect is forced off: isOn stays true, and Toggle still shows and saves it as on.
  if (!core::RemoteManager::IsSoundsActive()) return OnTurnedOff();
  GetEngine().Get<AudioManager>().SetMusicMuted(false);
}

void MusicToggleButton::OnTurnedOff() {
  GetEngine().Get<AudioManager>().SetMusicMuted(true);
}

SfxToggleButton::SfxToggleButton() {
  SaveKey = SFX_SETTING_SAVE_KEY;
}

void SfxToggleButton::OnTurnedOn() {
  if (!core::RemoteManager::IsSoundsActive()) return OnTurnedOff();
  GetEngine().Get<AudioManager>().SetEffectsMuted(false);
}

void SfxToggleButton::OnTurnedOff() {
  GetEngine().Get<AudioManager>().SetEffectsMuted(true);
}

HapticsToggleButton::HapticsToggleButton() {
  SaveKey = HAPTICS_SETTING_SAVE_KEY;
}

void HapticsToggleButton::OnTurnedOn() {
  if (!core::RemoteManager::IsHapticsActive()) return OnTurnedOff();
  GetEngine().Get<HapticsService>().SetEnabled(true);
}

void HapticsToggleButton::OnTurnedOff() {
  GetEngine().Get<HapticsService>().SetEnabled(false);
}

}  // namespace garrison::services
