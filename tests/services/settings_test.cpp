// The settings switches: stored choices under fixed keys, remote mutes that win over them, the
// look of a switch, and a click on its button as a player would make it.
#include <gtest/gtest.h>

#include "core/remote_manager.h"
#include "frame_times.h"
#include "platform/audio_manager.h"
#include "platform/engine.h"
#include "platform/haptics_service.h"
#include "platform/save_store.h"
#include "presentation/ui_colorize.h"
#include "services/settings_keys.h"
#include "services/settings_panel_controller.h"

namespace garrison::services::testing {
namespace {

// Builds a small settings panel in code and checks that a switch's state, its label and colour,
// the stored value and the audio or haptics service agree. AddSwitch assembles one switch,
// BuildPanel wires three of them under an inactive panel, activates it and steps a frame, and the
// tests then read the results or click. Choices stored beforehand must be in the save store before
// the panel is built. The remote switches are static and shared by all engines, so the fixture
// resets them around each test.
template <class T>
T& AddSwitch(Engine& engine, Entity& panel, const std::string& name, bool active = true) {
  Entity& entity = engine.CreateEntity(name, &panel, active);
  entity.AddComponent<Button>();
  Entity& label = engine.CreateEntity("Label", &entity);
  Entity& swatch = engine.CreateEntity("Swatch", &entity);
  swatch.AddComponent<Image>();
  swatch.AddComponent<presentation::UIColorize>();
  T& toggle = entity.AddComponent<T>();
  // The handles are filled in after the component is added, which works because the panel above is
  // still inactive at this point.
  toggle.Text = Handle<Text>(&label.AddComponent<Text>());
  toggle.ColorizeGroup =
      Handle<presentation::UiColorizeGroup>(&entity.AddComponent<presentation::UiColorizeGroup>());
  return toggle;
}

// Borrowed pointers into the engine that built the panel, valid only while that engine and its
// entities live.
struct Panel {
  MusicToggleButton* music = nullptr;
  SfxToggleButton* sfx = nullptr;
  HapticsToggleButton* haptics = nullptr;
};

// The panel with its three switches, the vibration one on an inactive entity.
Panel BuildPanel(Engine& engine) {
  Panel out;
  Entity& panel = engine.CreateEntity("Settings Panel", nullptr, false);
  out.music = &AddSwitch<MusicToggleButton>(engine, panel, "Music");
  out.sfx = &AddSwitch<SfxToggleButton>(engine, panel, "Sfx");
  out.haptics = &AddSwitch<HapticsToggleButton>(engine, panel, "Haptics", /*active=*/false);
  panel.AddComponent<SettingsPanelController>();
  // Activation comes last, when each switch has its label and colour group and the controller is
  // in place.
  panel.SetActive(true);
  engine.Step(kSixtyFourthSecondFrame);
  return out;
}

// Expects a switch wired by AddSwitch: the text handle is followed without a null check.
std::string Label(const SettingsToggleButton& button) {
  return button.Text.Get()->text;
}
// The colour the switch's theme group gave the images below it.
Color SwatchColor(const SettingsToggleButton& button) {
  return button.GetEntity().FindChild("Swatch")->GetComponent<presentation::UIColorize>()->UiColor;
}

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { core::RemoteManager::ResetToInitialValues(); }
  // The stored-choices test ends with both remote switches off, which would mute whatever runs
  // next.
  void TearDown() override { core::RemoteManager::ResetToInitialValues(); }
  void BuildPanel() {
    // The qualifier is needed: inside the fixture the plain name finds this member, which takes no
    // engine.
    const Panel panel = testing::BuildPanel(engine);
    music = panel.music;
    sfx = panel.sfx;
    haptics = panel.haptics;
  }

  // Declared first because the references below are initialized from it, in order of declaration.
  Engine engine;
  AudioManager& audio = engine.Get<AudioManager>();
  HapticsService& vibration = engine.Get<HapticsService>();
  SaveStore& store = engine.Get<SaveStore>();
  MusicToggleButton* music = nullptr;
  SfxToggleButton* sfx = nullptr;
  HapticsToggleButton* haptics = nullptr;
};

TEST_F(Settings, TheThreeKeysAreFixedDistinctAndUsedByTheirSwitches) {
  // Players' choices live under these keys: changing one loses them.
  EXPECT_STREQ(MUSIC_SETTING_SAVE_KEY, "Settings_Music_On");
  EXPECT_STREQ(SFX_SETTING_SAVE_KEY, "Settings_Sfx_On");
  EXPECT_STREQ(HAPTICS_SETTING_SAVE_KEY, "Settings_Haptics_On");
  EXPECT_EQ(MusicToggleButton().SaveKey, MUSIC_SETTING_SAVE_KEY);
  EXPECT_EQ(SfxToggleButton().SaveKey, SFX_SETTING_SAVE_KEY);
  EXPECT_EQ(HapticsToggleButton().SaveKey, HAPTICS_SETTING_SAVE_KEY);
}

TEST_F(Settings, AFreshInstallStartsEverySwitchOnAndStoresIt) {
  // Both services start opposite to the expected outcome, so the checks at the end pass only if
  // loading the switches really set them.
  vibration.SetEnabled(false);
  audio.SetMusicMuted(true);
  BuildPanel();
  // The casts give the list one element type, the common base class.
  for (const SettingsToggleButton* button :
       {static_cast<SettingsToggleButton*>(music), static_cast<SettingsToggleButton*>(sfx),
        static_cast<SettingsToggleButton*>(haptics)}) {
    EXPECT_TRUE(button->IsOn()) << button->SaveKey;
    EXPECT_EQ(Label(*button), "ON") << "inactive switches load too: " << button->SaveKey;
    EXPECT_TRUE(store.HasKey(button->SaveKey));
    // The fallback is the opposite of the expected value, so a missing key cannot pass for a
    // stored one.
    EXPECT_TRUE(store.GetBool(button->SaveKey, false));
    EXPECT_EQ(button->ColorizeGroup.Get()->UiColor, button->OnColor);
  }
  EXPECT_FALSE(audio.IsMusicMuted());
  EXPECT_FALSE(audio.IsEffectsMuted());
  EXPECT_TRUE(vibration.IsEnabled());
}

TEST_F(Settings, StoredChoicesComeBackAndRemoteSwitchesWinOverThem) {
  // Inputs first, then outcomes. A channel works only if both the stored choice and its remote
  // switch are on, while the label follows the stored choice alone: stored on with remote sounds
  // off gives muted music and effects, working vibration and the label ON.
  struct Case {
    const char* why;
    bool stored_on;
    bool remote_sounds;
    bool remote_haptics;
    bool music_muted, effects_muted, vibrates;
    const char* label;
  };
  const Case cases[] = {
      {"the player turned everything off", false, true, true, true, true, false, "OFF"},
      {"remote sounds off: muted, but the label shows the choice", true, false, true, true, true, true, "ON"},
      {"remote haptics off: no vibration, label still on", true, true, false, false, false, false, "ON"},
      {"both off and off", false, false, false, true, true, false, "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new engine per case keeps one case's saved keys and mutes out of the next.
    Engine fresh;
    core::RemoteManager::SetIsSoundsActive(c.remote_sounds);
    core::RemoteManager::SetIsHapticsActive(c.remote_haptics);
    SaveStore& saved = fresh.Get<SaveStore>();
    // Written before the panel is built, since building it is what applies the stored choices.
    for (const char* key : {MUSIC_SETTING_SAVE_KEY, SFX_SETTING_SAVE_KEY, HAPTICS_SETTING_SAVE_KEY})
      saved.SetBool(key, c.stored_on);
    const Panel panel = testing::BuildPanel(fresh);
    EXPECT_EQ(fresh.Get<AudioManager>().IsMusicMuted(), c.music_muted);
    EXPECT_EQ(fresh.Get<AudioManager>().IsEffectsMuted(), c.effects_muted);
    EXPECT_EQ(fresh.Get<HapticsService>().IsEnabled(), c.vibrates);
    EXPECT_EQ(Label(*panel.music), c.label);
    EXPECT_EQ(Label(*panel.haptics), c.label);
    // A remote mute must not overwrite what the player chose, or the choice would be lost once the
    // mute is lifted.
    EXPECT_EQ(saved.GetBool(MUSIC_SETTING_SAVE_KEY, !c.stored_on), c.stored_on) << "the choice is kept";
  }
}

TEST_F(Settings, AClickTogglesAndTwoClicksReturnToTheFirstStateAndStoreIt) {
  BuildPanel();
  Button& button = *music->GetEntity().GetComponent<Button>();
  button.Click();
  EXPECT_FALSE(music->IsOn());
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_EQ(Label(*music), "OFF");
  // Read from the child image's component rather than the group, so this also shows that the
  // colour was passed down.
  EXPECT_EQ(SwatchColor(*music), music->OffColor);
  EXPECT_FALSE(store.GetBool(MUSIC_SETTING_SAVE_KEY, true));
  EXPECT_FALSE(audio.IsEffectsMuted()) << "only its own channel";

  button.Click();
  EXPECT_TRUE(music->IsOn());
  EXPECT_FALSE(audio.IsMusicMuted());
  EXPECT_EQ(Label(*music), "ON");
  EXPECT_TRUE(store.GetBool(MUSIC_SETTING_SAVE_KEY, false));

  sfx->GetEntity().GetComponent<Button>()->Click();
  EXPECT_TRUE(audio.IsEffectsMuted());
  sfx->GetEntity().SetActive(false);
  // Raises the button's event directly. Effects are muted at this point, so a switch still
  // subscribed would flip back to on and unmute them.
  sfx->GetEntity().GetComponent<Button>()->OnClick.Invoke();
  EXPECT_TRUE(audio.IsEffectsMuted()) << "a hidden switch does not listen to its button";
}

}  // namespace
}  // namespace garrison::services::testing
