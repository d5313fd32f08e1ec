/*
 * Gathers the switches below the panel and loads each one; Load needs nothing from a switch's own
 * OnCreated, so inactive switches can be restored too.
 */
#include "services/settings_panel_controller.h"

#include "platform/entity.h"

namespace garrison::services {

void SettingsPanelController::OnCreated() {
  _toggleButtons.clear();
  for (SettingsToggleButton* button : GetEntity().GetComponentsInChildren<SettingsToggleButton>(true))
    _toggleButtons.emplace_back(button);
  for (const Handle<SettingsToggleButton>& button : _toggleButtons) {
    if (SettingsToggleButton* live = button.Get()) live->Load();
  }
}

}  // namespace garrison::services
