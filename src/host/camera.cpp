/*
 * Converts points between world, viewport and screen space for cameras, and moves the main camera
 * each frame to the pose of the winning virtual camera. Cameras and virtual cameras enter
 * CameraBrain's lists when enabled and leave them when disabled. In LateTick the brain picks the
 * live virtual camera, evaluates its follow, look-at and noise into a pose, eases towards it if
 * the winner changed, and writes pose and lens to the main camera.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/describe.h"
#include "platform/input.h"
#include "platform/math.h"

namespace garrison {

namespace {

// Smallest depth used in place of zero, both when dividing by depth and when building a ray
// direction.
constexpr float MIN_DEPTH = 1e-6f;

// Pitch about x, yaw about y, roll about z, in degrees; applied roll first, then pitch, then yaw.
glm::quat ShakeRotation(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float SumWaves(const std::vector<NoiseProfile::Wave>& waves, double t) {
  // Summed in double and narrowed only at the end, so the sine argument stays precise as t grows.
  // Frequency counts cycles per unit of t, while phase is in radians.
  double sum = 0.0;
  for (const NoiseProfile::Wave& wave : waves) {
    sum += wave.amplitude * std::sin(2.0 * std::numbers::pi * wave.frequency * t + wave.phase);
  }
  return static_cast<float>(sum);
}

}  // namespace

// ---- Camera ---------------------------------------------------------------------------------

Camera* Camera::Main(Engine& engine) {
  return engine.Get<CameraBrain>().MainCamera();
}

Camera* Camera::LastStacked() const {
  // Searched from the back, so the last entry whose camera still exists wins. Null means the stack
  // is empty or holds only dead handles.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (Camera* camera = it->Get()) return camera;
  }
  return nullptr;
}

int Camera::PixelWidth() const {
  return GetEngine().Get<Input>().ScreenWidth();
}
int Camera::PixelHeight() const {
  return GetEngine().Get<Input>().ScreenHeight();
}
float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

// Divides the camera-space offset by the half extents of the view at that depth; 0.5 is the
// centre. With a 90 degree field of view, aspect 1 and a local point (1, 0, 2), both half extents
// are 2, so x is 0.5 + 0.5 * 1 / 2 = 0.75 and y is 0.5. The returned z is the signed depth: behind
// a perspective camera it is negative and x and y come out mirrored, so callers must check it.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Entity& entity = GetEntity();
  const glm::vec3 local = glm::inverse(entity.Rotation()) * (world - entity.Position());
  float half_height;
  if (orthographic) {
    half_height = orthographic_size;
  } else {
    // Points on the camera plane project to infinity; keep them finite on the correct side.
    float z = local.z;
    if (std::abs(z) < MIN_DEPTH) z = z < 0.0f ? -MIN_DEPTH : MIN_DEPTH;
    half_height = z * std::tan(glm::radians(field_of_view) * 0.5f);
  }
  const float half_width = half_height * Aspect();
  return {0.5f + 0.5f * local.x / half_width, 0.5f + 0.5f * local.y / half_height, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
          viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
          screen.z};
}

// Inverse of the projection in WorldToViewportPoint: viewport (0.75, 0.5, 2) in the same 90
// degree, aspect 1 view gives (1, 0, 2) again. In perspective, z is the depth at which to place
// the point, so a z of 0 yields the camera's own position whatever x and y are.
glm::vec3 Camera::ViewportToCameraSpace(glm::vec3 viewport) const {
  const float half_height =
      orthographic ? orthographic_size : viewport.z * std::tan(glm::radians(field_of_view) * 0.5f);
  const float half_width = half_height * Aspect();
  return {(viewport.x * 2.0f - 1.0f) * half_width, (viewport.y * 2.0f - 1.0f) * half_height, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Entity& entity = GetEntity();
  return entity.Position() + entity.Rotation() * ViewportToCameraSpace(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera. Clamping the depth to MIN_DEPTH keeps the
// vector from being zero when the near plane is 0, as it could not be normalized then.
Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
  const Entity& entity = GetEntity();
  const glm::vec3 on_near =
      ViewportToCameraSpace({viewport.x, viewport.y, std::max(near_clip_plane, MIN_DEPTH)});
  // Orthographic rays all run parallel to the camera's forward axis and differ only in origin;
  // perspective rays fan out through the point on the near plane.
  const glm::vec3 direction = orthographic ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(on_near);
  return {entity.Position() + entity.Rotation() * on_near, entity.Rotation() * direction};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnabled() {
  // Appending keeps the list in order of enabling, and MainCamera takes the first match, so the
  // earliest enabled tagged camera stays main.
  GetEngine().Get<CameraBrain>().cameras_.push_back(this);
}

void Camera::OnDisabled() {
  if (auto* brain = GetEngine().Find<CameraBrain>()) {
    std::erase_if(brain->cameras_, [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
  }
}

// ---- Noise ----------------------------------------------------------------------------------

std::shared_ptr<const NoiseProfile> NoiseProfile::SixDShake() {
  // Built on first use and then shared by the callers as a const object, so no virtual camera can
  // change another's shake through it.
  static const std::shared_ptr<const NoiseProfile> profile = [] {
    auto p = std::make_shared<NoiseProfile>();
    p->name = "6D Shake";
    // Two incommensurate waves per axis so the shake never visibly repeats.
    const float position_amplitude[3] = {0.12f, 0.12f, 0.06f};
    const float rotation_amplitude[3] = {0.8f, 0.8f, 0.5f};
    for (int axis = 0; axis < 3; ++axis) {
      // Shifts frequency and phase per axis so the axes do not move in step: the first position
      // wave runs at 1.1, 1.47 and 1.84 cycles for axes 0, 1 and 2.
      const float offset = 0.37f * static_cast<float>(axis);
      p->position[axis] = {{position_amplitude[axis], 1.1f + offset, 0.3f + offset},
                           {position_amplitude[axis] * 0.5f, 2.7f + offset, 1.9f + offset}};
      p->rotation[axis] = {{rotation_amplitude[axis], 0.9f + offset, 2.1f + offset},
                           {rotation_amplitude[axis] * 0.5f, 2.3f + offset, 0.7f + offset}};
    }
    return p;
  }();
  return profile;
}

glm::vec3 NoiseProfile::PositionAt(double t) const {
  return {SumWaves(position[0], t), SumWaves(position[1], t), SumWaves(position[2], t)};
}

glm::vec3 NoiseProfile::RotationAt(double t) const {
  return {SumWaves(rotation[0], t), SumWaves(rotation[1], t), SumWaves(rotation[2], t)};
}

// ---- VirtualCamera --------------------------------------------------------------------------

bool VirtualCamera::IsLive() const {
  auto* brain = GetEngine().Find<CameraBrain>();
  return brain != nullptr && brain->LiveCamera() == this;
}

void VirtualCamera::Describe(FieldVisitor& v) {
  v.Field("Priority", priority);
  v.Field("Follow", follow_);
  v.Field("LookAt", look_at_);
  v.Field("FieldOfView", lens.field_of_view, Range::Between(1, 179));
  if (body) v.Field("CameraDistance", body->camera_distance, Range::AtLeast(0));
  // Noise is shown to the visitor as a plain on/off flag, which the visitor may change. Switching
  // it on creates a channel with the shared shake profile, switching it off deletes the channel,
  // and a channel that stays on keeps its own profile and gains.
  bool shake_noise = noise != nullptr;
  v.Field("ShakeNoise", shake_noise);
  if (shake_noise && !noise) {
    noise = std::make_unique<NoiseChannel>();
    noise->profile = NoiseProfile::SixDShake();
  } else if (!shake_noise) {
    noise.reset();
  }
}

void VirtualCamera::OnEnabled() {
  auto& brain = GetEngine().Get<CameraBrain>();
  // The number grows with each enable, so among equal priorities LiveCamera can prefer the virtual
  // camera enabled last. Disabling and enabling again moves a camera to the front of its priority.
  activation_ = ++brain.next_activation_;
  brain.virtual_cameras_.push_back(this);
}

void VirtualCamera::OnDisabled() {
  if (auto* brain = GetEngine().Find<CameraBrain>()) {
    std::erase_if(brain->virtual_cameras_,
                  [this](const Handle<VirtualCamera>& h) { return !h || h.Get() == this; });
  }
}

// ---- CameraBrain ----------------------------------------------------------------------------

CameraBrain::CameraBrain(Engine& engine) : engine_(engine) {}

Camera* CameraBrain::MainCamera() const {
  for (const Handle<Camera>& handle : cameras_) {
    Camera* camera = handle.Get();
    if (camera != nullptr && camera->IsActiveAndEnabled() && camera->GetEntity().Tag() == MAIN_CAMERA_TAG) {
      return camera;
    }
  }
  return nullptr;
}

// Highest priority wins, then the latest activation: with priorities 10, 10 and 5 and activations
// 3, 4 and 9, the camera with activation 4 is live. Null when no virtual camera is active and
// enabled.
VirtualCamera* CameraBrain::LiveCamera() const {
  VirtualCamera* live = nullptr;
  for (const Handle<VirtualCamera>& handle : virtual_cameras_) {
    VirtualCamera* camera = handle.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
    if (live == nullptr || camera->priority > live->priority ||
        (camera->priority == live->priority && camera->activation_ > live->activation_)) {
      live = camera;
    }
  }
  return live;
}

void CameraBrain::LateTick() {
  std::erase_if(virtual_cameras_, [](const Handle<VirtualCamera>& h) { return !h; });
  std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
  VirtualCamera* live = LiveCamera();
  if (live == nullptr) return;
  const float delta = engine_.DeltaTime();
  Camera* main = MainCamera();

  // Handles are compared, not pointers, so a new camera that happens to reuse a freed address
  // still counts as a change.
  if (Handle<VirtualCamera>(live) != last_live_) {
    // The first live camera of a run is a cut: there is nothing to blend from.
    const bool had_live = last_live_.Id().generation != 0;
    last_live_ = live;
    blend_duration_ = 0.0f;
    if (had_live && default_blend > 0.0f && main != nullptr) {
      // The blend starts from where the main camera is now. If the live camera changes again in
      // mid-blend, the new blend therefore carries on from the blended pose without a jump.
      blend_from_ = {main->GetEntity().Position(), main->GetEntity().Rotation()};
      blend_elapsed_ = 0.0f;
      blend_duration_ = default_blend;
    }
  }

  // Evaluated even when there is no main camera, so the rig keeps following its target and its
  // noise time keeps running.
  Pose pose = Evaluate(*live, delta);
  if (main == nullptr) return;
  if (blend_duration_ > 0.0f) {
    blend_elapsed_ += delta;
    const float t = std::clamp(blend_elapsed_ / blend_duration_, 0.0f, 1.0f);
    // Smoothstep, which starts and ends with zero speed. After 0.5 of a 2 second blend, t is 0.25
    // and s is 0.0625 * 2.5 = 0.15625.
    const float s = t * t * (3.0f - 2.0f * t);
    pose.position = glm::mix(blend_from_.position, pose.position, s);
    pose.rotation = glm::slerp(blend_from_.rotation, pose.rotation, s);
    if (t >= 1.0f) blend_duration_ = 0.0f;
  }
  main->GetEntity().SetPositionAndRotation(pose.position, pose.rotation);
  // The lens is not part of the blend: field of view and clip planes take the live camera's values
  // at once.
  main->field_of_view = live->lens.field_of_view;
  main->near_clip_plane = live->lens.near_clip_plane;
  main->far_clip_plane = live->lens.far_clip_plane;
}

// Moves the rig itself for follow and look-at, but adds noise only to the returned pose. Writing
// the shake back to the rig would let it pile up from frame to frame.
CameraBrain::Pose CameraBrain::Evaluate(VirtualCamera& live, float delta) {
  Entity& rig = live.GetEntity();
  // Follow: sit `camera_distance` behind the target along the rig's own forward.
  if (Entity* follow = live.Follow(); follow != nullptr && live.body) {
    rig.SetPosition(follow->Position() - rig.Forward() * live.body->camera_distance);
  }
  if (Entity* look_at = live.LookAt()) {
    const glm::vec3 direction = look_at->Position() - rig.Position();
    // A target on top of the rig gives no usable direction, so the rig keeps its rotation.
    if (glm::length(direction) > 1e-5f) rig.SetRotation(LookRotation(direction));
  }

  Pose pose{rig.Position(), rig.Rotation()};
  if (NoiseChannel* noise = live.Noise(); noise != nullptr && noise->profile) {
    // Noise time advances even at zero amplitude, so raising the gain later joins the waves in
    // progress.
    live.noise_time_ += static_cast<double>(delta) * static_cast<double>(noise->frequency_gain);
    const float gain = noise->amplitude_gain;
    if (gain != 0.0f) {
      // The offset is in the camera's own axes and uses the unshaken rotation, so this must come
      // before the next line.
      pose.position += pose.rotation * (noise->profile->PositionAt(live.noise_time_) * gain);
      pose.rotation = pose.rotation * ShakeRotation(noise->profile->RotationAt(live.noise_time_) * gain);
    }
  }
  return pose;
}

}  // namespace garrison
