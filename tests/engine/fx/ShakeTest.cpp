// Camera shake: the offset shows only while the frame is drawn, fades to nothing, and the camera always gets its
// own pose back exactly, also while it moves by itself and while shakes overlap.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/Fx.h"
#include "support/Harness.h"

using engine::Vec3;
using testing_support::Harness;

namespace {

// Moves its object along x each Update, like a follow camera would.
class Dolly : public engine::Behaviour {
 public:
  // The step is a fixed 0.1 per Update and ignores frame time, so two worlds stepped equally often
  // end at bit-identical positions.
  void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3(0.1f, 0, 0)); }
};

// Notes where the camera is when the frame is drawn.
class DrawnPose : public engine::System {
 public:
  explicit DrawnPose(engine::Transform& t) : camera(t) {}
  // Adds one entry per drawn frame, so back() is the pose of the latest Step.
  void OnRender(engine::World&) override { positions.push_back(camera.localPosition()); }
  engine::Transform& camera;
  std::vector<Vec3> positions;
};

class ShakeTest : public ::testing::Test {
 protected:
  ShakeTest() {
    camera = h.Create("Camera");
    camera->transform().SetLocalPosition({1, 2, -10});
    camera->transform().SetLocalEulerAngles({10, 20, 0});
    shake = camera->AddComponent<engine::CameraShake>();
    drawn = h.world().AddSystem(std::make_unique<DrawnPose>(camera->transform()));
  }
  // Declared first because the constructor body builds everything else through it; the pointers
  // below are plain observers and own nothing.
  Harness h;
  engine::SceneObject* camera;
  engine::CameraShake* shake;
  DrawnPose* drawn;
};

}  // namespace

TEST_F(ShakeTest, ShakesWhileDrawnAndLeavesTheCameraExactlyWhereItWas) {
  const Vec3 ownPosition = camera->transform().localPosition();
  const engine::Quat ownRotation = camera->transform().localRotation();
  shake->ShakeOnce(4, 10, 0.1f, 0.5f);
  float largest = 0;
  // At 1/60 s a frame this covers 1 s, well past the 0.6 s of fade-in plus fade-out.
  for (int frame = 0; frame < 60; ++frame) {
    h.Step();
    largest = std::max(largest, glm::length(drawn->positions.back() - ownPosition));
    // Compared exactly, because adding and then subtracting an offset could leave a rounding drift
    // that a tolerance would hide.
    EXPECT_EQ(camera->transform().localPosition(), ownPosition) << "frame " << frame;
    EXPECT_EQ(camera->transform().localRotation(), ownRotation) << "frame " << frame;
  }
  EXPECT_GT(largest, 0.05f) << "the shake showed";
  // Each axis may reach 4 * 0.15 = 0.6, and three axes at that limit give a length of about 1.04.
  EXPECT_LE(largest, 4 * 0.15f * std::sqrt(3.0f)) << "never beyond magnitude times influence";
  EXPECT_EQ(shake->activeShakeCount(), 0) << "faded out after 0.6 s";
  EXPECT_EQ(shake->positionOffset(), Vec3(0));
  EXPECT_EQ(drawn->positions.back(), ownPosition) << "and it is drawn at its own pose again";
}

TEST_F(ShakeTest, FadesInThenOutAndOverlappingShakesEachRunTheirCourse) {
  shake->ShakeOnce(2, 8, 0.5f, 0.5f);
  h.Step(3);
  // Read before the second shake starts, so the value belongs to the first one alone. Three frames
  // are 0.05 s, a tenth of the fade-in, hence the factor 0.1 in the bound below.
  const float early = glm::length(shake->rotationOffset());
  shake->ShakeOnce(2, 8, 0, 0.2f);
  EXPECT_EQ(shake->activeShakeCount(), 2);
  h.Step(18);  // 0.35 s: the short one has gone
  EXPECT_EQ(shake->activeShakeCount(), 1);
  // 66 frames in all, or 1.1 s, which outlasts the first shake's 1 s.
  h.Step(45);
  EXPECT_EQ(shake->activeShakeCount(), 0);
  EXPECT_EQ(shake->rotationOffset(), Vec3(0));
  EXPECT_LT(early, 2 * 0.1f * std::sqrt(3.0f)) << "three frames into a 0.5 s fade-in it is still small";
}

TEST_F(ShakeTest, AddsToTheCamerasOwnMotionWithoutChangingIt) {
  // A second world with the same start and the same Dolly but no shake gives the path to compare
  // with. The loop's 40 frames include the 24 of the shake and some after it.
  Harness reference;
  engine::SceneObject* twin = reference.Create("Camera");
  twin->transform().SetLocalPosition(camera->transform().localPosition());
  twin->AddComponent<Dolly>();
  camera->AddComponent<Dolly>();
  shake->ShakeOnce(3, 15, 0, 0.4f);
  for (int frame = 0; frame < 40; ++frame) {
    h.Step();
    reference.Step();
    EXPECT_EQ(camera->transform().localPosition(), twin->transform().localPosition()) << "frame " << frame;
  }
  EXPECT_NE(drawn->positions[5], camera->transform().localPosition());
}

TEST_F(ShakeTest, ScaledShakesPauseAtTimeScaleZeroAndDisablingStopsThem) {
  shake->ShakeOnce(1, 10, 0, 0.2f);
  h.time().timeScale = 0;
  h.Step(30);
  EXPECT_EQ(shake->activeShakeCount(), 1);
  // Switched while the shake is still waiting: the change applies to running shakes, and 15 frames
  // (0.25 s) then use up its 0.2 s.
  shake->useUnscaledTime = true;
  h.Step(15);
  EXPECT_EQ(shake->activeShakeCount(), 0);
  // Long enough that only the disabling can explain the count of zero one frame later.
  shake->ShakeOnce(1, 10, 0, 5);
  h.Step();
  shake->SetEnabled(false);
  EXPECT_EQ(shake->activeShakeCount(), 0);
  // Draws once more, so that back() is a pose recorded after the disabling.
  h.Step();
  EXPECT_EQ(drawn->positions.back(), Vec3(1, 2, -10));
}
