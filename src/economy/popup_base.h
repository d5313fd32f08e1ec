#pragma once
// The base of every popup panel: it opens when its record's open event is raised and closes on
// the close event or its close button, shrinking away. Kinds fill in what the panel shows.

#include "economy/popup_data.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace garrison::economy {

class PopupBase : public Component {
 public:
  static constexpr float CLOSE_SECONDS = 0.2f;

  // Configuration -------------------------------------------------------------------------------
  PopupData* Data = nullptr;
  Handle<Entity> Panel;
  Handle<Button> CloseButton;

  void Describe(FieldVisitor& v) override {
    v.Field("Data", Data);
    v.Field("Panel", Panel);
    v.Field("CloseButton", CloseButton);
    v.Require(Data != nullptr, "Data", "a popup needs its popup record");
    v.Operation("OpenAndUpdate", &PopupBase::OpenAndUpdate);
    v.Operation("ClosePopup", &PopupBase::ClosePopup);
  }

  void OpenAndUpdate();
  void ClosePopup();

  void OnCreated() override;
  void OnFirstTick() override;
  void OnDestroyed() override;

 protected:
  virtual void UpdateUI() = 0;
  virtual void OnPopupOpened() = 0;
  virtual void OnPopupClosed() = 0;

 private:
  Tween _closeTween;
  glm::vec3 _openScale{1.0f};
};

}  // namespace garrison::economy
