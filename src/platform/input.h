#pragma once
// Player input as the game reads it: on-screen joysticks by name, the pointer (touch or mouse), the
// keyboard and the screen size.
//
// Something outside the game feeds it — a test, the autopilot, the viewer's keyboard and mouse —
// through the feeding calls below, at any time. The engine samples what was fed once per frame
// (frame step 4, `SampleInput`), so every component reads the same input for the whole frame
// whatever order things run in, and a press and release fed between two frames is still seen.

#include <bitset>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/callback_list.h"
#include "platform/describe.h"
#include "platform/engine.h"

namespace garrison {

// Keyboard key codes (letters and digits are their ASCII codes).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift = 304,
  LeftControl = 306,
};
inline constexpr int KEY_CODE_COUNT = 512;
// The key names content may use ("Space", "A", "F1", ...).
std::span<const EnumEntry> EnumEntries(KeyCode);

// An on-screen joystick. The stick's vector never leaves the unit circle, so each axis is in -1..1.
class Joystick {
 public:
  explicit Joystick(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // Read by the game (sampled values) -------------------------------------------------------
  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  glm::vec2 Direction() const { return axes_; }
  // A finger is on the stick.
  bool IsPressed() const { return pressed_; }

  // Called when a finger goes down on the stick, during input sampling.
  CallbackList<> OnPointerDown;
  // Called when the finger leaves the stick, during input sampling.
  CallbackList<> OnPointerUp;

  // Game side: centres the stick at once and forgets any fed input not yet sampled.
  void Reset();

  // Feeding (tests, autopilot, viewer); applied at the next sample -------------------------
  // Finger down, with the stick pushed to `axes`; with a finger already down it only moves the stick.
  void FeedPointerDown(glm::vec2 axes = {0.0f, 0.0f});
  // Moves the stick; a push without a finger down counts as a press.
  void FeedAxes(glm::vec2 axes);
  // Finger up: the stick springs back to the centre.
  void FeedPointerUp();

 private:
  friend class Input;
  void Sample();
  static glm::vec2 Clamp(glm::vec2 axes);

  enum class Event : std::uint8_t { Down, Up };
  std::string name_;
  glm::vec2 axes_{0.0f};
  bool pressed_ = false;
  glm::vec2 fed_axes_{0.0f};
  bool fed_pressed_ = false;
  std::vector<Event> fed_events_;
};

class Input final : public EngineService {
 public:
  // The screen the game is authored for (a tall phone); the viewer and tests may change it.
  static constexpr int DEFAULT_SCREEN_WIDTH = 1242;
  static constexpr int DEFAULT_SCREEN_HEIGHT = 2208;

  explicit Input(Engine& engine);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Joysticks ---------------------------------------------------------------------------------
  // Registers a joystick under `name`, or returns the one already registered under it.
  // Joysticks live as long as the engine; addresses stay valid.
  Joystick& RegisterJoystick(const std::string& name);
  // The joystick registered under `name`, or none.
  Joystick* GetJoystick(const std::string& name) const;

  // Pointer (primary touch or left mouse button), read by the game ----------------------------
  // In screen pixels, origin at the bottom-left corner.
  glm::vec2 PointerPosition() const { return pointer_position_; }
  bool PointerPressedThisFrame() const { return pointer_pressed_; }
  bool PointerHeld() const { return pointer_held_; }
  bool PointerReleasedThisFrame() const { return pointer_released_; }

  // Keys, read by the game ----------------------------------------------------------------------
  bool GetKeyDown(KeyCode key) const { return Bit(keys_down_, key); }
  bool GetKey(KeyCode key) const { return Bit(keys_held_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(keys_up_, key); }

  // Screen ------------------------------------------------------------------------------------
  int ScreenWidth() const { return screen_width_; }
  int ScreenHeight() const { return screen_height_; }
  // Takes effect at once (projections use it). Sizes below 1 pixel are raised to 1.
  void SetScreenSize(int width, int height);

  // Feeding; applied at the next sample -------------------------------------------------------
  void FeedPointerPosition(glm::vec2 position);
  void FeedPointerDown();
  void FeedPointerUp();
  void FeedKeyDown(KeyCode key);
  void FeedKeyUp(KeyCode key);

  void SampleInput() override;

 private:
  using KeyBits = std::bitset<KEY_CODE_COUNT>;
  static bool Bit(const KeyBits& bits, KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < KEY_CODE_COUNT && bits.test(static_cast<std::size_t>(code));
  }
  static void SetBit(KeyBits& bits, KeyCode key, bool value);

  std::map<std::string, std::unique_ptr<Joystick>, std::less<>> joysticks_;
  // Sampled state.
  glm::vec2 pointer_position_{0.0f};
  bool pointer_pressed_ = false;
  bool pointer_held_ = false;
  bool pointer_released_ = false;
  KeyBits keys_down_;
  KeyBits keys_held_;
  KeyBits keys_up_;
  // Fed since the last sample.
  glm::vec2 fed_pointer_position_{0.0f};
  bool fed_pointer_held_ = false;
  bool fed_pointer_pressed_ = false;
  bool fed_pointer_released_ = false;
  KeyBits fed_keys_held_;
  KeyBits fed_keys_down_;
  KeyBits fed_keys_up_;
  int screen_width_ = DEFAULT_SCREEN_WIDTH;
  int screen_height_ = DEFAULT_SCREEN_HEIGHT;
};

// The joystick as the interface shows it: registers `joystick_name` with Input when created, so
// the content places the stick on screen and the game finds it by name from its first tick on.
class OnScreenJoystick : public Component {
 public:
  std::string joystick_name = "Joystick";

  Joystick* GetJoystick() const { return joystick_; }
  void OnCreated() override;
  // Centres the stick when the interface is hidden, as a lifted finger would.
  void OnDisabled() override;

 private:
  Joystick* joystick_ = nullptr;
};

}  // namespace garrison
