#include "services/base_enter_exit_sound_controller.h"

#include "platform/audio_manager.h"
#include "services/game_sounds.h"

namespace garrison::services {

void BaseEnterExitSoundController::PlayBaseEnterSound() {
  GetEngine().Get<AudioManager>().PlaySound(Sounds::BaseEnter);
}

void BaseEnterExitSoundController::PlayBaseExitSound() {
  GetEngine().Get<AudioManager>().PlaySound(Sounds::BaseExit);
}

}  // namespace garrison::services
