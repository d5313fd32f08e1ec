/*
 * Buffers key, pointer and joystick events as they arrive and publishes them together. The Feed
 * methods write only the fed_ fields; SampleInput copies these into the sampled fields, clears the
 * one-shot edges and then samples the joysticks, whose callbacks run at that point. A press and
 * release that both fall between two samples still show up as edges. OnScreenJoystick ties a
 * component to a named joystick and resets it when disabled.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace garrison {

// The unnamed argument only selects the overload by its type; the table is static, so the returned
// span outlives the call.
std::span<const EnumEntry> EnumEntries(KeyCode) {
  static constexpr EnumEntry names[] = {
      {"None", 0},
      {"Backspace", 8},
      {"Tab", 9},
      {"Return", 13},
      {"Escape", 27},
      {"Space", 32},
      {"Alpha0", 48},
      {"Alpha1", 49},
      {"Alpha2", 50},
      {"Alpha3", 51},
      {"Alpha4", 52},
      {"Alpha5", 53},
      {"Alpha6", 54},
      {"Alpha7", 55},
      {"Alpha8", 56},
      {"Alpha9", 57},
      {"A", 97},
      {"B", 98},
      {"C", 99},
      {"D", 100},
      {"E", 101},
      {"F", 102},
      {"G", 103},
      {"H", 104},
      {"I", 105},
      {"J", 106},
      {"K", 107},
      {"L", 108},
      {"M", 109},
      {"N", 110},
      {"O", 111},
      {"P", 112},
      {"Q", 113},
      {"R", 114},
      {"S", 115},
      {"T", 116},
      {"U", 117},
      {"V", 118},
      {"W", 119},
      {"X", 120},
      {"Y", 121},
      {"Z", 122},
      {"Delete", 127},
      {"UpArrow", 273},
      {"DownArrow", 274},
      {"RightArrow", 275},
      {"LeftArrow", 276},
      {"F1", 282},
      {"F2", 283},
      {"F3", 284},
      {"F4", 285},
      {"F5", 286},
      {"F6", 287},
      {"F7", 288},
      {"F8", 289},
      {"F9", 290},
      {"F10", 291},
      {"F11", 292},
      {"F12", 293},
      {"LeftShift", 304},
      {"LeftControl", 306}};
  return names;
}

// ---- Joystick -------------------------------------------------------------------------------

glm::vec2 Joystick::Clamp(glm::vec2 axes) {
  // One NaN or infinite axis centres the whole stick, since it would otherwise spread through the
  // length into both axes.
  if (!std::isfinite(axes.x) || !std::isfinite(axes.y)) return {0.0f, 0.0f};
  const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
  // Pulls a push outside the unit circle back onto it and keeps its direction: (3, 4) has length 5
  // and becomes (0.6, 0.8).
  if (length > 1.0f) axes /= length;
  return {std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)};
}

// Clears fed and sampled state and the queued events alike, so a press cut off here gets no
// pointer-up callback.
void Joystick::Reset() {
  axes_ = fed_axes_ = {0.0f, 0.0f};
  pressed_ = fed_pressed_ = false;
  fed_events_.clear();
}

void Joystick::FeedPointerDown(glm::vec2 axes) {
  // A finger already on the stick only moves it, as a held key or pointer is not pressed again.
  if (!fed_pressed_) {
    fed_events_.push_back(Event::Down);
    fed_pressed_ = true;
  }
  fed_axes_ = Clamp(axes);
}

void Joystick::FeedAxes(glm::vec2 axes) {
  // Axes fed without a press count as one, so a Down is queued before the stick moves.
  if (!fed_pressed_) FeedPointerDown(axes);
  fed_axes_ = Clamp(axes);
}

void Joystick::FeedPointerUp() {
  // An up without a press queues nothing, which keeps Down and Up events alternating.
  if (!fed_pressed_) return;
  fed_events_.push_back(Event::Up);
  fed_pressed_ = false;
  fed_axes_ = {0.0f, 0.0f};
}

void Joystick::Sample() {
  // The axes are in place before the callbacks run, so a pointer-down handler sees the push.
  axes_ = fed_axes_;
  pressed_ = fed_pressed_;
  std::vector<Event> events;
  // Emptying the queue first lets a callback feed or reset this joystick without disturbing the
  // loop; what it feeds waits for the next sample.
  events.swap(fed_events_);
  for (Event event : events) {
    if (event == Event::Down) {
      OnPointerDown.Invoke();
    } else {
      OnPointerUp.Invoke();
    }
  }
}

// ---- Input ----------------------------------------------------------------------------------

Input::Input(Engine&) {}

// Registering a known name returns the same joystick. Each one is allocated on its own, so
// pointers such as OnScreenJoystick's stay valid as the map grows.
Joystick& Input::RegisterJoystick(const std::string& name) {
  auto found = joysticks_.find(name);
  if (found != joysticks_.end()) return *found->second;
  return *joysticks_.emplace(name, std::make_unique<Joystick>(name)).first->second;
}

Joystick* Input::GetJoystick(const std::string& name) const {
  auto found = joysticks_.find(name);
  return found == joysticks_.end() ? nullptr : found->second.get();
}

void Input::SetScreenSize(int width, int height) {
  screen_width_ = std::max(1, width);
  screen_height_ = std::max(1, height);
}

void Input::FeedPointerPosition(glm::vec2 position) {
  if (std::isfinite(position.x) && std::isfinite(position.y)) fed_pointer_position_ = position;
}

void Input::FeedPointerDown() {
  // Only the change from up to held makes an edge; a repeated down is ignored.
  if (fed_pointer_held_) return;
  fed_pointer_held_ = true;
  fed_pointer_pressed_ = true;
}

void Input::FeedPointerUp() {
  if (!fed_pointer_held_) return;
  fed_pointer_held_ = false;
  fed_pointer_released_ = true;
}

void Input::SetBit(KeyBits& bits, KeyCode key, bool value) {
  const int code = static_cast<int>(key);
  // Drops None (0), negative codes and codes past the end of the bit set.
  if (code > 0 && code < KEY_CODE_COUNT) bits.set(static_cast<std::size_t>(code), value);
}

void Input::FeedKeyDown(KeyCode key) {
  if (Bit(fed_keys_held_, key)) return;
  SetBit(fed_keys_held_, key, true);
  SetBit(fed_keys_down_, key, true);
}

void Input::FeedKeyUp(KeyCode key) {
  if (!Bit(fed_keys_held_, key)) return;
  SetBit(fed_keys_held_, key, false);
  SetBit(fed_keys_up_, key, true);
}

void Input::SampleInput() {
  pointer_position_ = fed_pointer_position_;
  pointer_pressed_ = fed_pointer_pressed_;
  pointer_released_ = fed_pointer_released_;
  pointer_held_ = fed_pointer_held_;
  // Edges last for one sample, while the held flag stays until a release is fed.
  fed_pointer_pressed_ = fed_pointer_released_ = false;

  keys_down_ = fed_keys_down_;
  keys_up_ = fed_keys_up_;
  keys_held_ = fed_keys_held_;
  fed_keys_down_.reset();
  fed_keys_up_.reset();

  // Joysticks in name order: callbacks run in the same order on every run.
  for (auto& [name, joystick] : joysticks_) joystick->Sample();
}

// ---- OnScreenJoystick -----------------------------------------------------------------------

void OnScreenJoystick::OnCreated() {
  joystick_ = &GetEngine().Get<Input>().RegisterJoystick(joystick_name);
}

void OnScreenJoystick::OnDisabled() {
  // Otherwise a push in progress would stay in the axes after the component is disabled.
  if (joystick_ != nullptr) joystick_->Reset();
}

}  // namespace garrison
