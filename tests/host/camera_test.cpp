/*
 * Checks the camera's mapping between world and screen, and the virtual cameras that steer the
 * main camera. The first group places a camera at a known pose on a 1000 x 500 screen and compares
 * projections, their inverses and rays with values worked out by hand. The second adds a virtual
 * camera with a target; on each engine step the CameraBrain picks the live virtual camera and
 * moves the main camera to its pose. Changes to targets, priorities or noise therefore show only
 * after a step.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame_times.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace garrison {
namespace {

// Compares per axis, so a failure shows which coordinate is off; what names the table row or step.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A camera 10 up and 10 back, pitched 45 degrees down onto the origin, on a 1000 x 500 screen.
struct CameraScene {
  Engine engine;
  Camera* camera = nullptr;
  CameraScene() {
    // Gives the 2:1 aspect ratio on which the expected pixels in the tests below rely.
    engine.Get<Input>().SetScreenSize(1000, 500);
    Entity& entity = engine.CreateEntity("Main Camera");
    // Camera::Main finds the camera by this tag.
    entity.SetTag(MAIN_CAMERA_TAG);
    entity.SetPosition({0.0f, 10.0f, -10.0f});
    entity.SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera = &entity.AddComponent<Camera>([](Camera& c) { c.field_of_view = 60.0f; });
  }
  // A world point from camera-space coordinates (right, up, depth).
  glm::vec3 FromCameraSpace(glm::vec3 local) const {
    // Uses position and rotation but not the camera's projection, so the expected points do not
    // depend on the code under test.
    return camera->GetEntity().Position() + camera->GetEntity().Rotation() * local;
  }
};

// The scene is a separate struct, so it can also be built outside a fixture, as the noise test
// does with its second rig.
struct KnownCamera : ::testing::Test, CameraScene {};

TEST_F(KnownCamera, WorldToScreenAndBackForATableOfPoints) {
  EXPECT_EQ(Camera::Main(engine), camera);
  // At depth d the view reaches d * t up and down and d * t * aspect to each side.
  const float t = std::tan(glm::radians(30.0f));  // half the vertical field of view
  const float aspect = 2.0f;
  struct Case {
    glm::vec3 local;   // camera space
    glm::vec3 screen;  // expected pixels and depth
    const char* why;
  };
  // The origin lies sqrt(10 * 10 + 10 * 10), about 14.14, in front of the camera. For the inner
  // point at depth 8, the half width is about 9.24 and the half height 4.62, so one unit is about
  // 54.1 pixels on both axes and the point lands near (554.1, 304.1).
  const std::vector<Case> cases = {
      {{0, 0, std::sqrt(200.0f)},
       {500, 250, std::sqrt(200.0f)},
       "the origin is the look-at point: the centre"},
      {{5 * t * aspect, 0, 5}, {1000, 250, 5}, "right edge of the view at depth 5"},
      {{0, -20 * t, 20}, {500, 0, 20}, "bottom edge at depth 20"},
      {{-2 * t * aspect, 2 * t, 2}, {0, 500, 2}, "top-left corner near the camera"},
      {{1, 1, 8}, {500 + 250 / (8 * t * aspect) * 2, 250 + 125 / (8 * t) * 2, 8}, "an inner point"},
  };
  for (const Case& c : cases) {
    const glm::vec3 world = FromCameraSpace(c.local);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(screen, c.screen, 1e-2f, c.why);
    // Viewport coordinates are pixels divided by the screen size; the depth passes through
    // unscaled.
    ExpectNear(camera->WorldToViewportPoint(world), c.screen / glm::vec3(1000, 500, 1), 1e-5f, c.why);
    // The screen point carries its depth in z, without which it could not be turned back into a
    // single world point.
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, c.why);
    ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), screen, 1e-3f, c.why);

    // The ray under the projected point starts on the near plane and passes through the point.
    const Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Measured along the forward axis, not as a distance from the camera, because the near plane
    // is flat.
    const float depth_of_origin =
        glm::dot(ray.origin - camera->GetEntity().Position(), camera->GetEntity().Forward());
    EXPECT_NEAR(depth_of_origin, camera->near_clip_plane, 1e-4f) << c.why;
    const glm::vec3 to_point = world - ray.origin;
    // Removes the part of the vector that runs along the ray; what is left is the distance by
    // which the ray misses the point.
    const glm::vec3 off_ray = to_point - ray.direction * glm::dot(to_point, ray.direction);
    EXPECT_LT(glm::length(off_ray), 1e-3f) << c.why;
  }
  const Ray centre = camera->ScreenPointToRay({500, 250, 0});
  ExpectNear(centre.direction, camera->GetEntity().Forward(), 1e-5f, "the centre ray looks forward");
}

TEST_F(KnownCamera, PointsBehindTheCameraHaveNegativeDepthAndComeBack) {
  // Callers tell "behind" by the depth; x and y are mirrored through the centre, as a projection
  // divides by a negative depth.
  const glm::vec3 ahead = FromCameraSpace({1.0f, 0.5f, 4.0f});
  // The point ahead with all its coordinates negated. Dividing by the depth gives the same ratio,
  // -1 / -4 = 1 / 4, so both land on the same pixel and only the sign of the depth tells them
  // apart.
  const glm::vec3 behind = FromCameraSpace({-1.0f, -0.5f, -4.0f});
  const glm::vec3 ahead_screen = camera->WorldToScreenPoint(ahead);
  const glm::vec3 behind_screen = camera->WorldToScreenPoint(behind);
  EXPECT_NEAR(behind_screen.z, -4.0f, 1e-4f);
  EXPECT_NEAR(behind_screen.x, ahead_screen.x, 1e-2f);
  EXPECT_NEAR(behind_screen.y, ahead_screen.y, 1e-2f);
  ExpectNear(camera->ScreenToWorldPoint(behind_screen), behind, 1e-3f, "back to the same world point");
  // Depth 0 would divide by zero. The test asks just for finite numbers, not for a particular
  // position.
  const glm::vec3 on_plane = camera->WorldToScreenPoint(FromCameraSpace({1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(std::isfinite(on_plane.x) && std::isfinite(on_plane.y)) << "the camera plane stays finite";
}

TEST_F(KnownCamera, OrthographicCameraMapsItsSizeToTheScreen) {
  camera->orthographic = true;
  camera->orthographic_size = 5.0f;  // half height 5, half width 10 on a 2:1 screen
  // The view is 5 high and 5 * 2 = 10 wide on each side of the centre, so this is its top-right
  // corner at any depth.
  const glm::vec3 world = FromCameraSpace({10.0f, 5.0f, 3.0f});
  ExpectNear(camera->WorldToScreenPoint(world), {1000, 500, 3}, 1e-3f, "top-right corner");
  ExpectNear(camera->ScreenToWorldPoint({1000, 500, 3}), world, 1e-3f, "and back");
  // Taken from a corner of the screen, where a perspective ray would lean outwards.
  ExpectNear(camera->ScreenPointToRay({0, 0, 0}).direction, camera->GetEntity().Forward(), 1e-5f,
             "orthographic rays are parallel");
}

TEST_F(KnownCamera, UserInterfaceCameraIsTheLastOfTheStack) {
  Entity& ui = engine.CreateEntity("UI Camera");
  Camera& ui_camera = ui.AddComponent<Camera>([](Camera& c) { c.orthographic = true; });
  // With an empty stack there is no last camera, so callers have to expect null.
  EXPECT_EQ(camera->LastStacked(), nullptr);
  camera->stack.push_back(&ui_camera);
  EXPECT_EQ(camera->LastStacked(), &ui_camera);
  engine.Destroy(ui);
  // The destruction takes effect within this step. The stack was not edited by hand, yet
  // LastStacked no longer returns the destroyed camera.
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(camera->LastStacked(), nullptr);
  EXPECT_EQ(Camera::Main(engine), camera) << "an untagged camera is never the main one";
}

// The rig: a main camera and a virtual camera pitched 30 degrees down.
struct RigScene : CameraScene {
  // The entity that the virtual camera both follows and looks at, until a test gives it something
  // else.
  Entity* target = nullptr;
  VirtualCamera* vcam = nullptr;
  RigScene() {
    target = &engine.CreateEntity("Player");
    target->SetPosition({3.0f, 0.0f, 4.0f});
    Entity& rig = engine.CreateEntity("CM vcam");
    rig.SetEulerAngles({30.0f, 0.0f, 0.0f});
    // The lens angle differs from the main camera's 60 degrees, so a test can see that the live
    // lens has been applied.
    vcam = &rig.AddComponent<VirtualCamera>([&](VirtualCamera& v) {
      v.lens.field_of_view = 40.0f;
      v.body->camera_distance = 12.0f;
    });
    vcam->SetFollow(target);
    vcam->SetLookAt(target);
  }
  Entity& MainEntity() { return camera->GetEntity(); }
};
struct Rig : ::testing::Test, RigScene {};

TEST_F(Rig, LiveCameraFollowsAtItsDistanceAndLooksAtItsTarget) {
  engine.Step(kEighthSecondFrame);
  const glm::vec3 forward = vcam->GetEntity().Forward();
  // The target is at (3, 0, 4) and forward is about (0, -0.5, 0.866), so 12 back along it puts the
  // camera near (3, 6, -6.39).
  ExpectNear(MainEntity().Position(), target->Position() - forward * 12.0f, 1e-4f, "behind the target");
  ExpectNear(MainEntity().Forward(), forward, 1e-4f, "looking at it");
  EXPECT_FLOAT_EQ(camera->field_of_view, 40.0f) << "the live lens";
  ExpectNear(camera->WorldToScreenPoint(target->Position()), {500, 250, 12}, 1e-2f, "target centred");

  target->SetPosition({-5.0f, 1.0f, 20.0f});
  vcam->body->camera_distance = 6.0f;
  // One step is enough to reach the new distance and target; the follow has no lag in this setup.
  engine.Step(kEighthSecondFrame);
  ExpectNear(MainEntity().Position(), target->Position() - forward * 6.0f, 1e-4f, "follows the move");

  // A separate look-at target turns the camera without moving it off the follow position.
  Entity& beacon = engine.CreateEntity("Beacon");
  beacon.SetPosition({10.0f, 0.0f, 30.0f});
  vcam->SetLookAt(&beacon);
  engine.Step(kEighthSecondFrame);
  // Multiplying by (1, 1, 0) drops the depth, since only the position on the screen matters here.
  ExpectNear(camera->WorldToScreenPoint(beacon.Position()) * glm::vec3(1, 1, 0), {500, 250, 0}, 1e-2f,
             "look-at target centred");

  // Clearing both targets leaves the camera where it is.
  const glm::vec3 kept = MainEntity().Position();
  const glm::quat kept_rotation = MainEntity().Rotation();
  vcam->SetFollow(nullptr);
  vcam->SetLookAt(nullptr);
  target->SetPosition({100.0f, 0.0f, 0.0f});
  engine.Step(kEighthSecondFrame);
  ExpectNear(MainEntity().Position(), kept, 1e-5f, "stays");
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(MainEntity().Rotation(), kept_rotation)), 1.0f, 1e-6f);
}

TEST_F(Rig, HighestPriorityEnabledCameraIsLive) {
  // Created inactive, so its higher priority must not count until the entity is activated.
  Entity& turret_cam = engine.CreateEntity("TurretCam", nullptr, false);
  turret_cam.SetPosition({50.0f, 5.0f, 0.0f});
  auto& turret = turret_cam.AddComponent<VirtualCamera>([](VirtualCamera& v) { v.priority = 20; });
  engine.Step(kEighthSecondFrame);
  EXPECT_EQ(engine.Get<CameraBrain>().LiveCamera(), vcam);

  turret_cam.SetActive(true);
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(turret.IsLive());
  // This camera has no follow target, so the main camera takes the position of its entity as it
  // is.
  ExpectNear(MainEntity().Position(), {50.0f, 5.0f, 0.0f}, 1e-5f, "cut to the turret camera");

  turret.SetEnabled(false);
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(vcam->IsLive());
  ExpectNear(MainEntity().Position(), target->Position() - vcam->GetEntity().Forward() * 12.0f, 1e-4f,
             "back");

  // Equal priorities: the one enabled last wins.
  turret.priority = vcam->priority;
  // The turret was disabled above, which makes this the later of the two enables and decides the
  // tie.
  turret.SetEnabled(true);
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(turret.IsLive());

  // Raising the priority of an enabled camera takes over without re-enabling it.
  vcam->priority = 50;
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(vcam->IsLive());

  // A live camera destroyed hands over to the best one left.
  engine.Destroy(vcam->GetEntity());
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(turret.IsLive());
  ExpectNear(MainEntity().Position(), {50.0f, 5.0f, 0.0f}, 1e-5f, "on the turret camera again");
}

TEST_F(Rig, ABlendEasesFromTheOldPoseToTheNewLiveCamera) {
  // In seconds. The tests above leave this setting alone and see the main camera arrive in a
  // single step.
  engine.Get<CameraBrain>().default_blend = 1.0f;
  engine.Step(kEighthSecondFrame);  // the first live camera is a cut
  EXPECT_FALSE(engine.Get<CameraBrain>().IsBlending());
  const glm::vec3 from = MainEntity().Position();
  Entity& boss_cam = engine.CreateEntity("BossDeathCamera", nullptr, false);
  boss_cam.SetPosition(from + glm::vec3(8.0f, 0.0f, 0.0f));
  boss_cam.AddComponent<VirtualCamera>([](VirtualCamera& v) { v.priority = 30; });
  // Activated only after its position and priority are set, so the blend starts in the next step
  // with its final target.
  boss_cam.SetActive(true);
  engine.StepFrames(4, kEighthSecondFrame);  // half the blend: smoothstep(0.5) = 0.5
  ExpectNear(MainEntity().Position(), from + glm::vec3(4.0f, 0.0f, 0.0f), 1e-4f, "halfway");
  EXPECT_TRUE(engine.Get<CameraBrain>().IsBlending());
  // Together with the four frames before, this makes the full second, after which the pose is the
  // new camera's own and the blend is over.
  engine.StepFrames(4, kEighthSecondFrame);
  ExpectNear(MainEntity().Position(), boss_cam.Position(), 1e-5f, "arrived");
  EXPECT_FALSE(engine.Get<CameraBrain>().IsBlending());
}

TEST_F(Rig, NoiseShakesAroundThePoseAndDecaysWithItsGain) {
  vcam->noise = std::make_unique<NoiseChannel>();
  vcam->noise->profile = NoiseProfile::SixDShake();
  // At gain 0 the noise adds nothing, so this step gives the rest pose against which the shakes
  // are measured.
  vcam->noise->amplitude_gain = 0.0f;
  engine.Step(kEighthSecondFrame);
  const glm::vec3 rest = MainEntity().Position();
  const glm::quat rest_rotation = MainEntity().Rotation();

  // Bound of the profile's position offset per unit of gain.
  float bound = 0.0f;
  // Takes the waves of an axis as if they all peaked at once, then joins the three axis sums by
  // Pythagoras. The real offset may stay well below this, which is why a separate check asks for a
  // visible shake.
  for (const auto& axis : vcam->noise->profile->position) {
    float sum = 0.0f;
    for (const auto& wave : axis) sum += std::abs(wave.amplitude);
    bound += sum * sum;
  }
  bound = std::sqrt(bound);

  std::vector<glm::vec3> shaken;
  float largest = 0.0f;
  const int frames = 32;
  // Runs 33 steps, not 32, so that the last one has a gain of exactly 0.
  for (int i = 0; i <= frames; ++i) {
    const float gain = 1.0f - static_cast<float>(i) / frames;  // a shake tweened down to 0
    vcam->noise->amplitude_gain = gain;
    vcam->noise->frequency_gain = 2.0f;
    engine.Step(kEighthSecondFrame);
    const float offset = glm::length(MainEntity().Position() - rest);
    EXPECT_LE(offset, gain * bound + 1e-5f) << "frame " << i;
    largest = std::max(largest, offset);
    shaken.push_back(MainEntity().Position());
  }
  EXPECT_GT(largest, 0.05f) << "a full-gain shake moves the camera";
  ExpectNear(MainEntity().Position(), rest, 1e-5f, "at gain 0 the camera is back at rest");
  EXPECT_NEAR(std::abs(glm::dot(MainEntity().Rotation(), rest_rotation)), 1.0f, 1e-6f);
  // The rest step ran at frequency gain 1 and adds 0.125 s; the 33 shaken steps add 0.25 s each.
  // That makes 0.125 + 8.25 = 8.375 s.
  EXPECT_NEAR(vcam->NoiseTime(), kEighthSecondFrame + (frames + 1) * kEighthSecondFrame * 2.0f, 1e-6f)
      << "noise time runs at the frequency gain";

  // Deterministic: the same steps in a new engine shake the same way.
  RigScene again;
  again.vcam->noise = std::make_unique<NoiseChannel>();
  again.vcam->noise->profile = NoiseProfile::SixDShake();
  again.vcam->noise->amplitude_gain = 0.0f;
  // The first rig also made one step at gain 0. Leaving it out would shift the noise time and with
  // it all later positions.
  again.engine.Step(kEighthSecondFrame);
  for (int i = 0; i <= frames; ++i) {
    again.vcam->noise->amplitude_gain = 1.0f - static_cast<float>(i) / frames;
    again.vcam->noise->frequency_gain = 2.0f;
    again.engine.Step(kEighthSecondFrame);
    // Compared exactly and not within a tolerance: equal steps must give equal floats.
    EXPECT_EQ(again.MainEntity().Position(), shaken[static_cast<std::size_t>(i)]);
  }
}

}  // namespace
}  // namespace garrison
