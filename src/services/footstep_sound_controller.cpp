/*
 * Adds up frame time while the player moves and plays a step at this entity's position when the
 * interval is full.
 */
#include "services/footstep_sound_controller.h"

#include "platform/audio_manager.h"
#include "platform/entity.h"
#include "core/game_sounds.h"

namespace garrison::services {

void FootstepSoundController::OnTick() {
  // Without a speed to read the player counts as standing.
  if (PlayerNorSpeed == nullptr || PlayerNorSpeed->Value() < MOVING_SPEED) {
    // Standing still rearms the timer: with the defaults the next step comes 0.3 seconds after
    // setting off, later ones 0.4 apart.
    timer = TimerBeginValue;
    return;
  }
  timer += GetEngine().DeltaTime();
  if (timer < Interval) return;
  // Time beyond the interval is dropped, so a long frame plays one step, not several.
  timer = 0.0f;
  const bool outside = IsPlayerOutside != nullptr && IsPlayerOutside->Value();
  GetEngine().Get<AudioManager>().PlaySound(outside ? core::Sounds::OutsideFootstep : core::Sounds::IndoorFootstep,
                                            GetEntity().Position());
}

}  // namespace garrison::services
