#pragma once
// The player's upgrade panel: a popup whose rows look after themselves.

#include "economy/popup_base.h"

namespace garrison::economy {

class PopupPlayerUpgrade : public PopupBase {
 protected:
  void UpdateUI() override {}
  void OnPopupOpened() override {}
  void OnPopupClosed() override {}
};

}  // namespace garrison::economy
