#pragma once
// Cameras: the real cameras that draw the scene (the main camera and the user-interface camera
// stacked on it) with their projections, and the virtual-camera rig that places the main camera.
//
// Ownership: the camera brain owns the main camera's transform while a virtual camera is live;
// anything else that moves the main camera is overwritten after the frame's late ticks.
//
// Conventions: camera space has +x right, +y up, +z forward (the depth). Screen points are pixels
// with the origin at the bottom-left; viewport points are 0..1 over the camera's view. The z of a
// screen or viewport point is its depth in world units in front of the camera.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {

// A half-line: the origin and a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Tag of the camera that `Camera::Main` finds.
inline constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

class Camera : public Component {
 public:
  // Configuration (authored) ------------------------------------------------------------------
  bool orthographic = false;
  float field_of_view = 60.0f;     // vertical, degrees (perspective)
  float orthographic_size = 5.0f;  // half the view height in world units (orthographic)
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  float depth = 0.0f;  // drawing order among base cameras
  CameraClearFlags clear_flags = CameraClearFlags::Skybox;
  Color background_color{0.19f, 0.30f, 0.47f, 1.0f};
  // Overlay cameras drawn on top of this one, in order (the user-interface camera is the last).
  std::vector<Handle<Camera>> stack;

  // The first enabled camera tagged MAIN_CAMERA_TAG, in the order they were enabled; or none.
  static Camera* Main(Engine& engine);
  // The last live camera of the stack, or none.
  Camera* LastStacked() const;

  // View size in pixels: the screen's (Input).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // Conversions -------------------------------------------------------------------------------
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  // The world point at the screen/viewport position and the depth in z.
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // From the near plane through the screen/viewport position (z is ignored).
  Ray ScreenPointToRay(glm::vec3 screen) const;
  Ray ViewportPointToRay(glm::vec3 viewport) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Camera-space point at a viewport position and depth.
  glm::vec3 ViewportToCameraSpace(glm::vec3 viewport) const;
};

// A noise profile: per-axis sums of sine waves, for position (world units, in camera space) and
// rotation (degrees of pitch, yaw, roll). Deterministic: the same time gives the same offsets.
struct NoiseProfile {
  struct Wave {
    float amplitude = 0.0f;
    float frequency = 0.0f;  // cycles per second at frequency gain 1
    float phase = 0.0f;      // radians
  };
  std::string name;
  std::vector<Wave> position[3];
  std::vector<Wave> rotation[3];

  // The shake profile the camera shakes are authored for ("6D Shake").
  static std::shared_ptr<const NoiseProfile> SixDShake();
  // Offsets at noise time `t`, before the amplitude gain.
  glm::vec3 PositionAt(double t) const;
  glm::vec3 RotationAt(double t) const;
};

// The noise channel of a virtual camera (shakes are gains tweened down to 0).
struct NoiseChannel {
  float amplitude_gain = 0.0f;  // at rest; a shake raises it and eases it back to 0
  float frequency_gain = 1.0f;
  std::shared_ptr<const NoiseProfile> profile;  // none: no noise
};

// The framing body: keeps the follow target in view from `camera_distance` away, along the virtual
// camera's own forward.
struct FramingBody {
  float camera_distance = 10.0f;
};

struct LensSettings {
  float field_of_view = 60.0f;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
};

// A virtual camera: a description of where the main camera should be. The live one (the enabled
// virtual camera with the highest priority; among equals the one enabled last) places the main
// camera every frame.
class VirtualCamera : public Component {
 public:
  // Configuration (authored) ------------------------------------------------------------------
  int priority = 10;
  LensSettings lens;
  // Present when the camera has a framing body / a noise channel (content may leave them out).
  std::unique_ptr<FramingBody> body = std::make_unique<FramingBody>();
  std::unique_ptr<NoiseChannel> noise;

  Entity* Follow() const { return follow_.Get(); }
  void SetFollow(Entity* target) { follow_ = target; }
  Entity* LookAt() const { return look_at_.Get(); }
  void SetLookAt(Entity* target) { look_at_ = target; }
  FramingBody* Framing() const { return body.get(); }
  NoiseChannel* Noise() const { return noise.get(); }

  // Content: "Priority", "Follow" and "LookAt" (entities), "FieldOfView", "CameraDistance" (of the framing body) and "ShakeNoise",
  // which gives the camera a noise channel with the six-axis shake profile at rest.
  void Describe(FieldVisitor& v) override;

  // Outputs (written by the brain while live) -------------------------------------------------
  bool IsLive() const;
  // The pose before noise: also written to this entity's transform.
  glm::vec3 RawPosition() const { return GetEntity().Position(); }
  glm::quat RawRotation() const { return GetEntity().Rotation(); }
  double NoiseTime() const { return noise_time_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class CameraBrain;
  Handle<Entity> follow_;
  Handle<Entity> look_at_;
  std::uint64_t activation_ = 0;
  double noise_time_ = 0.0;
};

// Places the main camera from the live virtual camera after every late tick: the camera takes the
// virtual camera's pose (follow at its distance, turned to its look-at target) plus the noise, and
// its lens. When another virtual camera goes live the brain cuts to it, or with a blend time eases
// from where the main camera was (smoothstep over the blend, in game time).
class CameraBrain final : public EngineService {
 public:
  explicit CameraBrain(Engine& engine);
  CameraBrain(const CameraBrain&) = delete;
  CameraBrain& operator=(const CameraBrain&) = delete;

  // Seconds a change of live camera takes; 0 cuts.
  float default_blend = 0.0f;

  Camera* MainCamera() const;
  VirtualCamera* LiveCamera() const;
  bool IsBlending() const { return blend_duration_ > 0.0f; }

  void LateTick() override;

 private:
  friend class Camera;
  friend class VirtualCamera;
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };
  // Moves the virtual camera to its raw pose and returns the pose with noise.
  static Pose Evaluate(VirtualCamera& live, float delta);

  Engine& engine_;
  Handle<VirtualCamera> last_live_;
  Pose blend_from_{};
  float blend_elapsed_ = 0.0f;
  float blend_duration_ = 0.0f;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<VirtualCamera>> virtual_cameras_;
  std::uint64_t next_activation_ = 0;
};

}  // namespace garrison
