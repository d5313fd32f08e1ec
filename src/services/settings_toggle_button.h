#pragma once
// The on/off switches of the settings panel (music, sound effects, vibration). Each keeps the
// player's choice under its own save key; a remote switch that disables sounds or haptics wins
// over that choice, while the label still shows what the player chose.

#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ui.h"
#include "presentation/ui_colorize.h"

namespace garrison::services {

class SettingsToggleButton : public Component {
 public:
  // Configuration -------------------------------------------------------------------------------
  Handle<presentation::UiColorizeGroup> ColorizeGroup;  // recoloured to OnColor or OffColor
  Handle<garrison::Text> Text;                          // reads "ON" or "OFF"
  Color OnColor{0.30f, 0.75f, 0.35f, 1.0f};
  Color OffColor{0.55f, 0.55f, 0.58f, 1.0f};
  // The key of this switch's stored choice: fixed by each kind (settings_keys.h), not authored, so
  // that content can never move a player's choice to another key.
  std::string SaveKey;

  void Describe(FieldVisitor& v) override {
    v.Field("ColorizeGroup", ColorizeGroup);
    v.Field("Text", Text);
    v.Field("OnColor", OnColor);
    v.Field("OffColor", OffColor);
    v.Operation("Toggle", &SettingsToggleButton::Toggle);
  }

  // Flips the switch, applies it, refreshes the look and stores the new state.
  void Toggle();
  // Restores the stored state (on when nothing is stored) and applies it.
  void Load();
  bool IsOn() const { return isOn; }

  virtual void OnTurnedOn() = 0;
  virtual void OnTurnedOff() = 0;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void UpdateLook();

  Handle<Button> _button;  // the button on the same entity; its click toggles
  bool isOn = false;
};

class MusicToggleButton : public SettingsToggleButton {
 public:
  MusicToggleButton();
  void OnTurnedOn() override;
  void OnTurnedOff() override;
};

class SfxToggleButton : public SettingsToggleButton {
 public:
  SfxToggleButton();
  void OnTurnedOn() override;
  void OnTurnedOff() override;
};

class HapticsToggleButton : public SettingsToggleButton {
 public:
  HapticsToggleButton();
  void OnTurnedOn() override;
  void OnTurnedOff() override;
};

}  // namespace garrison::services
