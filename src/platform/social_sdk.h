#pragma once
// The social SDK started at application start: is-initialised, initialise (a completion callback
// and a game-hidden callback that says whether the platform covers the game), activate the app.
// Simulated: initialisation completes on a later frame, successfully or not as configured;
// SimulateGameHidden plays the platform covering or uncovering the game.
//
// Reached by game code as engine.Get<SocialSdk>().

#include <cstdint>
#include <functional>

#include "platform/engine.h"

namespace garrison {

struct SocialSimulation {
  int initialize_frames = 2;        // frames from Initialize to its completion (at least 1)
  bool initialize_succeeds = true;  // false: completion comes, IsInitialized stays false
};

class SocialSdk : public EngineService {
 public:
  explicit SocialSdk(Engine& engine) : engine_(engine) {}

  bool IsInitialized() const { return initialized_; }
  void Initialize(std::function<void()> on_initialized, std::function<void(bool game_hidden)> on_game_hidden);
  // Reports an app activation; ignored with a warning before initialisation (as the SDK refuses).
  void ActivateApp();
  int ActivationCount() const { return activations_; }
  bool IsInitializing() const { return pending_; }

  // Simulation ----------------------------------------------------------------------------------
  SocialSimulation& Simulation() { return simulation_; }
  // The platform covers (true) or uncovers (false) the game: calls the game-hidden callback.
  void SimulateGameHidden(bool hidden);

  void Advance(float scaled_delta, float unscaled_delta) override;

 private:
  Engine& engine_;
  SocialSimulation simulation_;
  bool initialized_ = false;
  bool pending_ = false;
  std::uint64_t due_frame_ = 0;
  std::function<void()> on_initialized_;
  std::function<void(bool)> on_game_hidden_;
  int activations_ = 0;
};

}  // namespace garrison
