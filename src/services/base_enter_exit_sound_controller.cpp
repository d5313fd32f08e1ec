/*
 * Two operations that each send one fixed cue to the audio manager without a position, so where
 * this entity stands plays no part.
 */
#include "services/base_enter_exit_sound_controller.h"

#include "platform/audio_manager.h"
#include "core/game_sounds.h"

namespace garrison::services {

void BaseEnterExitSoundController::PlayBaseEnterSound() {
  GetEngine().Get<AudioManager>().PlaySound(core::Sounds::BaseEnter);
}

void BaseEnterExitSoundController::PlayBaseExitSound() {
  GetEngine().Get<AudioManager>().PlaySound(core::Sounds::BaseExit);
}

}  // namespace garrison::services
