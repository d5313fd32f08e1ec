#pragma once
// Routes the pointer to the user interface: a press over a button presses it, a release over the
// same button clicks it. The viewer and the autopilot create this service (engine.Get<UiEvents>())
// when touches should reach the interface; headless tests that only drive the game leave it out
// and click buttons directly.
//
// Hit test: the active canvases in sorting order (then scene order), and inside each one its
// rectangles in drawing order (parents before children, siblings in order); the last rectangle
// under the pointer that catches touches is on top. An element catches touches when it carries a
// Button or an Image with raycast_target, and no canvas group above it stops blocking raycasts.

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/ui.h"

namespace garrison {

class Input;

class UiEvents final : public EngineService {
 public:
  explicit UiEvents(Engine& engine);

  // The topmost element catching touches at a screen point, or none.
  Entity* HitTest(glm::vec2 screen) const;
  // The pointer was over an element catching touches when input was last sampled.
  bool PointerOverUi() const { return pointer_over_ui_; }
  // The button the pointer went down on and has not yet left, or none.
  Button* PressedButton() const { return pressed_.Get(); }

  void SampleInput() override;

 private:
  Engine& engine_;
  Input& input_;
  Handle<Button> pressed_;
  bool pointer_over_ui_ = false;
};

}  // namespace garrison
