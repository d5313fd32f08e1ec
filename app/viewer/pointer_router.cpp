/*
 * Decides at the press who owns the pointer, and lets Move and Up follow that choice wherever the
 * pointer goes. Interface elements are tried from the top down; the first that catches touches
 * takes the press as a joystick, a button or plain interface, and the game gets it only when none
 * does. The choice is kept until Up clears it. The input's pointer position is updated on each
 * call, whoever owns the press.
 */
#include "viewer/pointer_router.h"

#include <algorithm>

#include "viewer/ui_layout.h"

namespace garrison::viewer {
namespace {

// An image counts only while enabled and marked as a raycast target; a button or on-screen
// joystick catches touches even without one.
bool CatchesTouches(const Entity& entity) {
  if (const Image* image = entity.GetComponent<Image>();
      image != nullptr && image->Enabled() && image->raycast_target)
    return true;
  return entity.GetComponent<Button>() != nullptr || entity.GetComponent<OnScreenJoystick>() != nullptr;
}

// Walks from the entity up through its parents. The first enabled group that does not block
// raycasts settles it as true; one that blocks them but ignores its parent groups settles it as
// false, so groups higher up have no say.
bool GroupsLetTouchesThrough(const Entity& entity) {
  for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
    for (const CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
      if (group->Enabled() && !group->blocks_raycasts) return true;
      if (group->Enabled() && group->ignore_parent_groups) return false;
    }
  }
  return false;
}

}  // namespace

void PointerRouter::Down(Engine& engine, const WorldView& view, glm::vec2 screen) {
  Input& input = engine.Get<Input>();
  input.FeedPointerPosition(screen);
  const std::vector<UiElement> elements = LayOutUi(engine, view);
  // The last painted element under the pointer is the one on top.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const Entity& entity = *it->entity;
    // An element that fails one of these tests is passed over, and the search goes on with what
    // lies beneath it.
    if (!it->Contains(screen) || !CatchesTouches(entity) || GroupsLetTouchesThrough(entity)) continue;
    OnScreenJoystick* stick = entity.GetComponent<OnScreenJoystick>();
    if (Joystick* joystick =
            stick != nullptr && stick->IsActiveAndEnabled() ? stick->GetJoystick() : nullptr) {
      target_ = Target::Joystick;
      stick_ = stick;
      // Centre and radius are measured once, at the press, and serve the whole drag. With a radius
      // of 100, a pointer 50 pixels right of the centre gives axes (0.5, 0). The minimum of 1
      // prevents a division by zero.
      stick_centre_ = (it->corners[0] + it->corners[2]) * 0.5f;
      stick_radius_ = std::max(1.0f, 0.5f * glm::length(it->corners[1] - it->corners[0]));
      joystick->FeedPointerDown(StickAxes(screen));
      return;
    }
    // The element hit may be a picture inside a button, so the parents are searched too.
    if (Button* button = entity.GetComponentInParent<Button>()) {
      target_ = Target::Button;
      button_ = button;
      button->PointerDown();
      return;
    }
    target_ = Target::Interface;
    return;
  }
  target_ = Target::Game;
  input.FeedPointerDown();
}

void PointerRouter::Move(Engine& engine, const WorldView&, glm::vec2 screen) {
  engine.Get<Input>().FeedPointerPosition(screen);
  if (Joystick* joystick = target_ == Target::Joystick ? StickJoystick() : nullptr)
    joystick->FeedAxes(StickAxes(screen));
}

void PointerRouter::Up(Engine& engine, const WorldView& view, glm::vec2 screen) {
  Input& input = engine.Get<Input>();
  input.FeedPointerPosition(screen);
  switch (target_) {
    case Target::Button:
      if (Button* button = button_.Get()) {
        button->PointerUp();
        // A click only when the finger is lifted over the button it went down on.
        for (const UiElement& element : LayOutUi(engine, view)) {
          // The layout is computed anew, so the button is tested where it is now and not where it
          // was at the press.
          if (element.entity == &button->GetEntity() && element.Contains(screen)) {
            button->Click();
            break;
          }
        }
      }
      break;
    case Target::Joystick:
      if (Joystick* joystick = StickJoystick()) joystick->FeedPointerUp();
      break;
    case Target::Game:
      input.FeedPointerUp();
      break;
    case Target::Interface:
    case Target::None:
      break;
  }
  target_ = Target::None;
  button_.Reset();
  stick_.Reset();
}

Joystick* PointerRouter::StickJoystick() const {
  const OnScreenJoystick* stick = stick_.Get();
  return stick != nullptr ? stick->GetJoystick() : nullptr;
}

glm::vec2 PointerRouter::StickAxes(glm::vec2 screen) const {
  return (screen - stick_centre_) / stick_radius_;  // the joystick keeps it inside the unit circle
}

}  // namespace garrison::viewer
