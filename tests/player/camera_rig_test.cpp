// The camera rig driven by shared values: following on and off, distance and zoom, turn and tilt,
// and shakes through the virtual camera's noise channel.

#include "player/camera_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ref_value.h"
#include "frame_times.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "player/camera_shake.h"

namespace garrison::player::testing {
namespace {

// Fixture whose cameras stay inactive until a test has added its components and calls SetActive. A
// write to a shared value reaches the components at once, so frames are stepped just for work tied
// to ticks: the first update and the fading of a shake.
class CameraRigTest : public ::testing::Test {
 protected:
  // A virtual camera with a framing body and a shake noise channel, built inactive so that the
  // caller adds the rig's components before any hook runs.
  Entity& Camera(const char* name = "Virtual Camera") {
    Entity& entity = engine.CreateEntity(name, nullptr, false);
    entity.AddComponent<VirtualCamera>([](VirtualCamera& camera) {
      camera.noise = std::make_unique<NoiseChannel>();
      camera.noise->profile = std::make_shared<NoiseProfile>();
    });
    return entity;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kGameFrame);
  }

  // The shared values and the shake asset outlive the engine, as loaded content does.
  core::BoolRef following;
  core::FloatRef distance;
  core::FloatRef zoom;
  core::FloatRef default_zoom;
  core::Float01Ref horizontal;
  core::Float01Ref vertical;
  CameraShakeSource shake;
  // Must stay the last member: members are destroyed in reverse order, so the engine and the
  // components holding pointers to these values and to the shake go first.
  Engine engine;
};

TEST_F(CameraRigTest, FollowingOffLeavesTheCameraWhereItIsAndOnRestoresItsTargets) {
  Entity& player = engine.CreateEntity("Player");
  Entity& look = engine.CreateEntity("Look");
  following.SetValue(false);
  Entity& entity = Camera();
  entity.AddComponent<CameraFollowEnabler>([&](CameraFollowEnabler& e) { e.IsCameraFollowing = &following; });
  VirtualCamera& camera = *entity.GetComponent<VirtualCamera>();
  // Targets are set while the camera is inactive, so they are already in place when following
  // starts; they are what a later switch back on must restore.
  camera.SetFollow(&player);
  camera.SetLookAt(&look);
  entity.SetActive(true);
  Frames(1);
  EXPECT_TRUE(following.Value()) << "following from the first tick";

  // No frame is stepped after these writes: the enabler reacts within SetValue, both when clearing
  // the targets and when putting them back.
  following.SetValue(false);
  EXPECT_EQ(camera.Follow(), nullptr);
  EXPECT_EQ(camera.LookAt(), nullptr);
  following.SetValue(true);
  EXPECT_EQ(camera.Follow(), &player);
  EXPECT_EQ(camera.LookAt(), &look);
}

TEST_F(CameraRigTest, TheAuthoredDistanceComesFirstThenTheZoomTakesOver) {
  // The distances 12, 18, 30, 25 and 9 all differ, so the framing distance shows which component
  // wrote last.
  distance.SetValue(12.0f);
  default_zoom.SetValue(18.0f);
  Entity& entity = Camera();
  auto& setter = entity.AddComponent<CameraDistanceSetter>(
      [&](CameraDistanceSetter& s) { s.CameraDistanceRef = &distance; });
  entity.AddComponent<CameraZoomController>([&](CameraZoomController& z) {
    z.ZoomValue = &zoom;
    z.DefaultZoomValue = &default_zoom;
    z.DistanceSetter = Handle<CameraDistanceSetter>(&setter);
  });
  FramingBody& framing = *entity.GetComponent<VirtualCamera>()->Framing();
  entity.SetActive(true);
  zoom.SetValue(30.0f);
  EXPECT_NE(framing.camera_distance, 30.0f) << "a zoom before the first distance does nothing";

  // The first frame applies the authored 12, after which the zoom controller writes its default 18
  // over it; later zoom changes then go straight to the framing body.
  Frames(1);
  EXPECT_EQ(zoom.Value(), 18.0f) << "the default zoom is written once the distance is set";
  EXPECT_EQ(framing.camera_distance, 18.0f);
  zoom.SetValue(25.0f);
  EXPECT_EQ(framing.camera_distance, 25.0f);
  distance.SetValue(9.0f);
  EXPECT_EQ(framing.camera_distance, 9.0f) << "the distance setter still applies its changes";
}

// The turn covers the full circle backwards from the value, folded into -180..180; the tilt runs
// from 5 to 85 degrees.
struct RotationCase {
  float horizontal;
  float vertical;
  // 360 - 360 * horizontal, folded: 0.25 gives 270, which becomes -90, while 180 stays 180.
  float yaw;
  // 5 + 80 * vertical, so 0.25 gives 25.
  float pitch;
};

class CameraRotatorTest : public CameraRigTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(CameraRotatorTest, ValuesGiveTurnAndTilt) {
  const RotationCase& c = GetParam();
  Entity& camera = engine.CreateEntity("Camera");
  Entity& rig = engine.CreateEntity("Rig", nullptr, false);
  auto& rotator = rig.AddComponent<CameraRotator>([&](CameraRotator& r) {
    r.TargetCamera = Handle<Entity>(&camera);
    r.RotateHorizontalValue = &horizontal;
    r.RotateVerticalValue = &vertical;
  });
  // Activation overwrites both shared values with the rotator's starting state, so the case's
  // values have to be written after it.
  rig.SetActive(true);
  horizontal.SetValue(c.horizontal);
  vertical.SetValue(c.vertical);
  EXPECT_NEAR(rotator.HorizontalAngle(), c.yaw, 1e-3f);
  EXPECT_NEAR(rotator.VerticalAngle(), c.pitch, 1e-3f);
  const glm::vec3 euler = camera.LocalEulerAngles();
  EXPECT_NEAR(euler.x, c.pitch, 1e-2f);
}

// Horizontal 0 and 1 meet at the same turn, since both 360 and 0 fold to 0.
INSTANTIATE_TEST_SUITE_P(Values, CameraRotatorTest,
                         ::testing::Values(RotationCase{0.0f, 0.0f, 0.0f, 5.0f},      // 360 folded to 0
                                           RotationCase{0.25f, 1.0f, -90.0f, 85.0f},  // 270 folded
                                           RotationCase{0.5f, 0.5f, 180.0f, 45.0f},
                                           RotationCase{0.75f, 0.25f, 90.0f, 25.0f},
                                           RotationCase{1.0f, 0.0f, 0.0f, 5.0f}));

TEST_F(CameraRigTest, TheRotatorStartsFromTheCamerasTiltAndNoTurn) {
  horizontal.SetValue(0.6f);
  Entity& camera = engine.CreateEntity("Camera");
  camera.SetLocalEulerAngles({45.0f, 30.0f, 0.0f});
  Entity& rig = engine.CreateEntity("Rig", nullptr, false);
  rig.AddComponent<CameraRotator>([&](CameraRotator& r) {
    r.TargetCamera = Handle<Entity>(&camera);
    r.RotateHorizontalValue = &horizontal;
    r.RotateVerticalValue = &vertical;
  });
  rig.SetActive(true);
  EXPECT_EQ(horizontal.Value(), 0.0f);
  // The tilt is mapped back to a value: (45 - 5) / 80 = 0.5. The camera's 30 degree turn is not
  // carried over; horizontal goes to 0 instead.
  EXPECT_NEAR(vertical.Value(), 0.5f, 1e-4f);
}

TEST_F(CameraRigTest, AShakeGoesToEveryEnabledListenerAndEasesBackToRest) {
  shake.Amplitude = 3.0f;
  shake.Frequency = 4.0f;
  shake.Duration = 0.5f;
  std::vector<NoiseChannel*> noises;
  std::vector<Entity*> cameras;
  for (const char* name : {"First", "Second", "Off"}) {
    Entity& entity = Camera(name);
    entity.AddComponent<CameraShakeListener>([&](CameraShakeListener& l) { l.Sources = {&shake}; });
    entity.SetActive(true);
    noises.push_back(entity.GetComponent<VirtualCamera>()->Noise());
    cameras.push_back(&entity);
  }
  // This listener was active before, so a count of 2 shows that deactivating its entity takes it
  // off the shake's list.
  cameras[2]->SetActive(false);
  EXPECT_EQ(shake.ListenerCount(), 2u);

  shake.Shake();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(noises[i]->amplitude_gain, 3.0f);
    EXPECT_EQ(noises[i]->frequency_gain, 4.0f);
  }
  EXPECT_EQ(noises[2]->amplitude_gain, 0.0f) << "a disabled listener is not shaken";
  Frames(15);
  EXPECT_GT(noises[0]->amplitude_gain, 0.0f);
  // After half the duration a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way,
  // leaving 3 * 0.25 = 0.75; a linear fade would still be at 1.5.
  EXPECT_LT(noises[0]->amplitude_gain, 3.0f * 0.5f) << "a quadratic ease-out is past half way at half time";
  // With the 15 frames before, 31 in all have to outlast the 0.5 second duration for the gains to
  // land on exactly 0.
  Frames(16);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(noises[i]->amplitude_gain, 0.0f);
    EXPECT_EQ(noises[i]->frequency_gain, 0.0f);
  }
}

}  // namespace
}  // namespace garrison::player::testing
