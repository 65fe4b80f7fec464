// The on-screen controls: the sums that become driving inputs, control kinds and their layout, the mirrored
// side, the press tracker; and the vehicle's camera distance and extras.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePackage.h"
#include "game/gameplay/SaveKeys.h"
#include "game/support/GameplayFixture.h"
#include "game/vehicle/CameraBehaviours.h"
#include "game/vehicle/MobileDriveButtons.h"

using parkwell::MobileDriveButtons;
using testing_support::Harness;

namespace {

class Controls : public ::testing::Test {
 protected:
  Controls() {
    auto* car = h.Create("Car");
    car->AddComponent<engine::RigidBody>();
    vehicle = car->AddComponent<engine::VehicleController>();
    engine::VehiclePackage::Of(h.world()).SetPlayerVehicle(vehicle);
    root = h.Create("DriveCanvas");
    root->SetActive(false);
    controls = root->AddComponent<MobileDriveButtons>();
    auto button = [&](const char* name, engine::Key key, engine::Vec2 at) {
      auto* o = h.Create(name, root);
      o->AddComponent<engine::RectTransform>()->anchoredPosition = at;
      auto* b = o->AddComponent<engine::TouchButton>();
      b->keyBinding.keys = {key};
      return engine::Ref<engine::TouchButton>(b);
    };
    controls->gasButton = button("Gas", engine::Key::Up, {-90, 120});
    controls->gradualGasButton = button("GradualGas", engine::Key::Up, {-90, 340});
    controls->brakeButton = button("Brake", engine::Key::Down, {-240, 105});
    controls->leftButton = button("Left", engine::Key::Left, {100, 100});
    controls->rightButton = button("Right", engine::Key::Right, {250, 100});
    // As in the scene: the pedals hang from the bottom right corner, the steer buttons from the bottom left.
    Rect(controls->brakeButton)->SetAnchors({1, 0}, {1, 0});
    controls->NOSButton = button("NOS", engine::Key::LeftShift, {-90, 300});
    controls->NOSButtonSteeringWheel = button("NOSWheel", engine::Key::LeftShift, {-240, 265});
    auto marker = [&](const char* name, engine::Vec2 at) {
      auto* o = h.Create(name, root);
      o->AddComponent<engine::RectTransform>()->anchoredPosition = at;
      return engine::Ref<engine::Transform>(&o->transform());
    };
    controls->leftPosition = marker("LeftPosition", {100, 100});
    controls->rightPosition = marker("RightPosition", {250, 100});
    controls->brakePosition = marker("BrakePosition", {-400, 200});
    for (auto* m : {controls->leftPosition.get(), controls->rightPosition.get()}) {
      m->sceneObject().GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 0});
    }
    auto* wheel = h.Create("Wheel", root);
    wheel->AddComponent<engine::RectTransform>();
    controls->steeringWheel = wheel->AddComponent<engine::SteeringWheel>();
    wheel->SetActive(false);
    auto* stick = h.Create("Joystick", root);
    stick->AddComponent<engine::RectTransform>();
    controls->joystick = stick->AddComponent<engine::Joystick>();
    stick->SetActive(false);
    root->SetActive(true);
    h.Step();
  }
  static engine::RectTransform* Rect(const engine::Ref<engine::TouchButton>& b) {
    return b->sceneObject().GetComponent<engine::RectTransform>();
  }
  engine::Vec2 Pos(const engine::Ref<engine::TouchButton>& b) {
    return b->sceneObject().GetComponent<engine::RectTransform>()->anchoredPosition;
  }
  engine::VehiclePackage& package() { return engine::VehiclePackage::Of(h.world()); }

  Harness h;
  engine::VehicleController* vehicle = nullptr;
  engine::SceneObject* root = nullptr;
  MobileDriveButtons* controls = nullptr;
};

}  // namespace

TEST_F(Controls, InputsArePlainSumsWithOnlyBoostClamped) {
  vehicle->useNOS = true;
  h.PressKey(engine::Key::Up);
  h.PressKey(engine::Key::Left);
  h.PressKey(engine::Key::Right);
  h.PressKey(engine::Key::LeftShift);
  // Button values build up while held, so a full second is given for them to reach 1. Throttle is
  // then 1 + 1, and steering is 1 - 1.
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(controls->inputs.throttleInput, 2) << "gas and gradual gas fully pressed, nothing clamps";
  EXPECT_FLOAT_EQ(controls->inputs.steerInput, 0) << "left and right cancel out";
  EXPECT_FLOAT_EQ(controls->inputs.boostInput, 1);
  h.ReleaseKey(engine::Key::Left);
  // The released button needs time to fall back to 0; after that the right one alone gives 1.
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(controls->inputs.steerInput, 1);
  // The package hands the record to the player's vehicle.
  EXPECT_FLOAT_EQ(package().ReadPlayerInput(h.world(), *vehicle).throttleInput, 2);
}

TEST_F(Controls, ControlKindsShowTheirWidgetsAndMoveTheBrake) {
  // Read before any switch, since the brake must later return to exactly this place.
  const engine::Vec2 laidOut = Pos(controls->brakeButton);
  controls->ChangeControlsToSteering();
  EXPECT_TRUE(controls->steeringWheel->sceneObject().activeSelf());
  EXPECT_FALSE(controls->leftButton->sceneObject().activeSelf());
  EXPECT_EQ(Pos(controls->brakeButton), engine::Vec2(-400, 200)) << "the brake moves to its wheel-layout place";
  controls->ChangeControlsToArrows();
  EXPECT_FALSE(controls->steeringWheel->sceneObject().activeSelf());
  EXPECT_TRUE(controls->leftButton->sceneObject().activeSelf());
  EXPECT_EQ(Pos(controls->brakeButton), laidOut) << "back where the scene laid it out";
  controls->ChangeControlsToGyro();
  EXPECT_EQ(Pos(controls->brakeButton), Pos(controls->leftButton)) << "under tilt the brake takes the left button's place";
  controls->ChangeControlsToJoyStick();
  EXPECT_TRUE(controls->joystick->sceneObject().activeSelf());
  EXPECT_EQ(Pos(controls->brakeButton), laidOut);
  controls->ChangeControls(7);  // logged and ignored
  // The kind is still 3, as set by the joystick, so the unknown index left the current choice
  // alone.
  EXPECT_EQ(package().mobileControlKind(), 3);
  controls->ChangeControls(1);
  EXPECT_EQ(package().mobileControlKind(), 2) << "this operation's index 1 is the steering wheel";
}

TEST_F(Controls, LeavingTiltPutsTheBrakeBackOnItsOwnAnchorsNotOnlyItsPosition) {
  const engine::Vec2 laidOut = Pos(controls->brakeButton);
  for (auto leave : {&MobileDriveButtons::ChangeControlsToArrows, &MobileDriveButtons::ChangeControlsToJoyStick}) {
    controls->ChangeControlsToGyro();
    h.Step();
    EXPECT_EQ(Rect(controls->brakeButton)->anchorMin, engine::Vec2(0, 0)) << "under tilt it stands in for the left button";
    (controls->*leave)();
    EXPECT_EQ(Rect(controls->brakeButton)->anchorMin, engine::Vec2(1, 0));
    EXPECT_EQ(Rect(controls->brakeButton)->anchorMax, engine::Vec2(1, 0));
    EXPECT_EQ(Pos(controls->brakeButton), laidOut);
    controls->ChangeControlsToSteering();  // so the joystick is hidden and shown anew
  }
}

TEST_F(Controls, TiltIsSmoothedTowardsTheAccelerometer) {
  // Tilt has to be the chosen control first; under the other kinds the accelerometer is not
  // followed.
  controls->ChangeControlsToGyro();
  h.world().input().SetAcceleration({0.5f, -1, 0});
  package().tiltSensitivity = 2;
  h.Step();
  // The target is 0.5 * 2 = 1. After one frame the value has left 0 but is short of 1, which shows
  // that it is smoothed and does not jump.
  const float first = controls->gyroInput;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 1);
  h.StepSeconds(3);
  EXPECT_NEAR(controls->gyroInput, 1.0f, 0.01f) << "accelerometer x times sensitivity";
  EXPECT_NEAR(controls->inputs.steerInput, 1.0f, 0.01f);
  controls->ChangeControlsToArrows();
  // No frame is stepped here: the switch itself clears the tilt, so no leftover steering is
  // carried into the next kind.
  EXPECT_EQ(controls->gyroInput, 0);
}

TEST_F(Controls, TheMirroredSideSwapsTheSteerButtonsEveryFrame) {
  h.prefs().SetInt(parkwell::keys::kCanvasFlip, 1);
  // The stored side is looked at each frame, so a changed pref takes effect after one step, with
  // no call to the controls.
  h.Step();
  EXPECT_EQ(Pos(controls->leftButton), engine::Vec2(250, 100));
  EXPECT_EQ(Pos(controls->rightButton), engine::Vec2(100, 100));
  h.prefs().SetInt(parkwell::keys::kCanvasFlip, 5);  // other values leave the layout
  h.Step();
  // The value 5 comes while the buttons are swapped, and they stay swapped: an unknown value keeps
  // the last layout and does not restore the normal one.
  EXPECT_EQ(Pos(controls->leftButton), engine::Vec2(250, 100));
  h.prefs().SetInt(parkwell::keys::kCanvasFlip, 0);
  h.Step();
  EXPECT_EQ(Pos(controls->leftButton), engine::Vec2(100, 100));
}

TEST_F(Controls, ADesktopControllerTypeHidesEverythingAndFeedsNothing) {
  h.PressKey(engine::Key::Up);
  h.StepSeconds(0.5);
  const float before = controls->inputs.throttleInput;
  package().SetControllerType(engine::VehicleControllerType::Desktop);
  // Checked without a step, so the widgets are hidden by the change of type itself.
  EXPECT_FALSE(controls->gasButton->sceneObject().activeSelf());
  EXPECT_FALSE(controls->brakeButton->sceneObject().activeSelf());
  // Up is still held during this half second, yet the record does not follow it.
  h.StepSeconds(0.5);
  EXPECT_EQ(controls->inputs.throttleInput, before) << "the record keeps its last values";
}

TEST(UIFlipperTest, MirrorsThePanelByTheStoredSide) {
  Harness h;
  // The side is stored before the canvas is switched on, because the flipper applies it at that
  // moment; no frame is stepped in this test.
  h.prefs().SetInt(parkwell::keys::kCanvasFlip, 1);
  auto* canvas = h.Create("Canvas");
  canvas->SetActive(false);
  auto* blocker = canvas->AddComponent<engine::GraphicRaycaster>();
  auto* panel = h.Create("Controls", canvas);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  auto* flipper = canvas->AddComponent<parkwell::UIFlipper>();
  flipper->canvasRaycaster = blocker;
  flipper->rectTransform = rect;
  canvas->SetActive(true);
  EXPECT_TRUE(flipper->isFlipped);
  // Only x changes sign, so the panel is mirrored left to right and keeps its height.
  EXPECT_EQ(panel->transform().localScale(), engine::Vec3(-1, 1, 1));
  EXPECT_FALSE(blocker->ignoreReversedGraphics);
}

TEST(OnPressingTest, FollowsTheFingerAndResetsWhenNotInteractable) {
  Harness h;
  auto* o = h.Create("Button");
  o->SetActive(false);
  auto* button = o->AddComponent<engine::Button>();
  auto* tracker = o->AddComponent<parkwell::OnPressing>();
  o->SetActive(true);
  // The test never assigns the button: the tracker finds the one on its own object when it is
  // enabled.
  ASSERT_EQ(tracker->button.get(), button);
  engine::PointerEvent e;
  tracker->OnPointerDown(e);
  EXPECT_TRUE(tracker->pressing);
  // A value the tracker would not produce. The next frame replaces it with 1, which shows that the
  // input is rewritten while the press lasts.
  tracker->input = 3;
  h.Step();
  EXPECT_EQ(tracker->input, 1);
  // No pointer-up event is sent, so the reset after this can only come from the button being
  // disabled.
  button->interactable = false;
  h.Step();
  EXPECT_FALSE(tracker->pressing);
  EXPECT_EQ(tracker->input, 0);
}

TEST(CameraBehaviours, RotationTurnsOnlyWhenAskedAndTheDollyRestarts) {
  Harness h;
  auto* rig = h.Create("Rig");
  // The player stays at the origin, so the rig's distance from it is 10 and the length of its
  // position is the circle's radius.
  rig->transform().SetPosition({0, 0, -10});
  auto* player = h.Create("Player");
  auto* rotation = h.CreateWith<parkwell::CameraRotation>("Rotator");
  rotation->RotateCamera = rig;
  rotation->Player = player;
  h.StepSeconds(1);
  EXPECT_EQ(rig->transform().position(), engine::Vec3(0, 0, -10)) << "CheckForRotate is off";
  rotation->CheckForRotate = true;
  rotation->speed = 90;
  h.StepSeconds(1);
  EXPECT_NEAR(glm::length(rig->transform().position()), 10, 1e-3) << "stays on its circle";
  // 90 degrees in one second takes the rig from (0, 0, -10) to (-10, 0, 0). A turn the other way
  // would end near x = 10, so the sign fixes the direction; 0.3 leaves room for a few frames.
  EXPECT_NEAR(rig->transform().position().x, -10, 0.3f) << "a quarter turn in a second";

  auto* dolly = h.CreateWith<parkwell::DollyCameraPathFollow>("Dolly");
  dolly->pathLength = 0.5f;
  // Much longer than the path needs. The position must stop growing once it has passed the end at
  // 0.5, and not run on for the full two seconds.
  h.StepSeconds(2);
  EXPECT_GE(dolly->pathPosition, 0.5f);
  EXPECT_LT(dolly->pathPosition, 0.5f + 1.0f / 60 + 1e-4f) << "overshoots by a frame at most";
  // Switching the object off and on is what restarts the path; the reset is there at once, without
  // a frame.
  dolly->sceneObject().SetActive(false);
  dolly->sceneObject().SetActive(true);
  EXPECT_EQ(dolly->pathPosition, 0);
}

TEST(CameraBehaviours, TheDollyRidesItsTrackLookingAheadAndStopsAtItsEnd) {
  Harness h;
  std::vector<engine::Ref<engine::SceneObject>> track;
  for (const engine::Vec3& p : {engine::Vec3(0, 2, 0), engine::Vec3(10, 2, 0), engine::Vec3(10, 2, 10)}) {
    track.emplace_back(h.Create("Waypoint"));
    track.back()->transform().SetPosition(p);
  }
  auto* dolly = h.CreateWith<parkwell::DollyCameraPathFollow>("Dolly");
  dolly->waypoints = track;
  dolly->dollySpeed = 5;
  dolly->pathLength = 20;
  const auto at = [&] { return dolly->transform().position(); };
  const auto facing = [&] { return dolly->transform().forward(); };
  struct Sample {
    double seconds;
    engine::Vec3 position, forward;
  };
  // Along the first leg, round the corner (looking ahead into the second), along the second, and held at the end
  // still looking the way it went.
  for (const Sample& s : {Sample{1, {5, 2, 0}, {1, 0, 0}}, Sample{1, {10, 2, 0}, {0, 0, 1}},
                          Sample{1, {10, 2, 5}, {0, 0, 1}}, Sample{3, {10, 2, 10}, {0, 0, 1}}}) {
    h.StepSeconds(s.seconds);
    EXPECT_NEAR(glm::distance(at(), s.position), 0, 0.1f) << "at " << h.time().time << " s";
    EXPECT_GT(glm::dot(facing(), s.forward), 0.9f) << "at " << h.time().time << " s";
  }
  dolly->sceneObject().SetActive(false);
  dolly->sceneObject().SetActive(true);
  EXPECT_NEAR(glm::distance(at(), track.front()->transform().position()), 0, 1e-3f) << "back at the start";
}
