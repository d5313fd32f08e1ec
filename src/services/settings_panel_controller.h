#pragma once
// The settings panel: when created it restores every switch below it, inactive ones included.
// The stored choices (and the remote mutes) apply only from then on, so the panel belongs on an
// entity that is active from the start of the scene, even while the panel is not shown.

#include <vector>

#include "platform/component.h"
#include "services/settings_toggle_button.h"

namespace garrison::services {

class SettingsPanelController : public Component {
 public:
  const std::vector<Handle<SettingsToggleButton>>& ToggleButtons() const { return _toggleButtons; }

  void OnCreated() override;

 private:
  std::vector<Handle<SettingsToggleButton>> _toggleButtons;
};

}  // namespace garrison::services
