// The driving widgets: pressed amounts over time under fingers, keys and the pad; the wheel's turn and spring
// back; the joystick's knob; hidden widgets read 0; bindings come from scene data.
#include "engine/resources/Resources.h"
#include "engine/vehicle/widgets/Joystick.h"
#include "engine/vehicle/widgets/SteeringWheel.h"
#include "engine/vehicle/widgets/TouchButton.h"
#include "../UiTestSupport.h"

#include <map>

namespace engine::uitest {
namespace {

// One canvas for the widgets, at scale 1 in the 1280x720 window, so canvas units and window pixels
// are the same size. A frame is 1/60 of a second, so a rate per second divided by 60 is the change
// the tests expect from one step.
class Widgets : public UiTest {
 protected:
  Widgets() { canvas = MakeCanvas("Canvas"); }
  // The Image is the area a finger can hit; the preset picks the keys and pad inputs that drive
  // the same pedal.
  TouchButton* MakePedal(const std::string& name, Vec2 position, const std::string& preset) {
    Image* image = MakeImage(name, canvas, {120, 180}, position);
    auto* b = image->sceneObject().AddComponent<TouchButton>();
    b->keyBinding.preset = preset;
    return b;
  }
  // Sets the key without stepping, so several keys can go down in one frame. The method hides the
  // type of the same name in this class, hence engine::Key in the parameter; Key::Up still
  // compiles in the tests, because lookup of a name before :: ignores functions.
  void Key(engine::Key k, bool down) { input().SetKey(k, down); }
  SceneObject* canvas;
};

TEST_F(Widgets, APedalRisesAtItsSensitivityWhileHeldAndFallsWithGravity) {
  TouchButton* gas = MakePedal("Gas", {400, 0}, "Gas");
  gas->sensitivity = 3;
  gas->gravity = 6;
  const Vec2 at = CentreOf(*gas);
  TouchDown(1, at);  // the press lands at frame start; this frame's update already rises
  EXPECT_NEAR(gas->input, 3.0f / 60, 1e-4f);
  // Each TouchMove is one frame even though the finger stays put: the press frame plus nine makes
  // 10 * 3 / 60 = 0.5.
  for (int i = 0; i < 9; ++i) TouchMove(1, at);
  EXPECT_NEAR(gas->input, 0.5f, 1e-4f) << "ten frames at 3 per second";
  h.Step(30);
  EXPECT_FLOAT_EQ(gas->input, 1) << "held: stays at full";
  // The release frame already falls by 6 / 60 = 0.1, to 0.9; nine more reach 0.
  TouchUp(1, at);
  EXPECT_NEAR(gas->input, 1 - 6.0f / 60, 1e-4f);
  h.Step(9);
  EXPECT_NEAR(gas->input, 0, 1e-4f) << "ten frames at 6 per second";
}

TEST_F(Widgets, KeysAndThePadPressTheWidgetTheirPresetNames) {
  struct Case {
    const char* preset;
    std::function<void(Input&, bool)> press;
    const char* what;
  };
  const Case cases[] = {
      {"Gas", [](Input& in, bool d) { in.SetKey(Key::Up, d); }, "up arrow"},
      {"Gas", [](Input& in, bool d) { in.SetKey(Key::W, d); }, "W"},
      {"Gas", [](Input& in, bool d) { in.SetGamepadAxis(GamepadAxis::RightTrigger, d ? 1.0f : 0.0f); }, "right trigger"},
      {"Brake", [](Input& in, bool d) { in.SetKey(Key::Down, d); }, "down arrow"},
      {"Brake", [](Input& in, bool d) { in.SetKey(Key::S, d); }, "S"},
      {"Brake", [](Input& in, bool d) { in.SetGamepadAxis(GamepadAxis::LeftTrigger, d ? 1.0f : 0.0f); }, "left trigger"},
      {"Left", [](Input& in, bool d) { in.SetKey(Key::A, d); }, "A"},
      {"Left", [](Input& in, bool d) { in.SetGamepadAxis(GamepadAxis::LeftX, d ? -1.0f : 0.0f); }, "stick left"},
      {"Right", [](Input& in, bool d) { in.SetKey(Key::D, d); }, "D"},
      {"Handbrake", [](Input& in, bool d) { in.SetKey(Key::Space, d); }, "space"},
      {"Boost", [](Input& in, bool d) { in.SetKey(Key::LeftShift, d); }, "left shift"},
  };
  const char* presets[] = {"Gas", "Brake", "Left", "Right", "Handbrake", "Boost"};
  std::map<std::string, TouchButton*> buttons;
  float x = -500;
  for (const char* p : presets) buttons[p] = MakePedal(p, {x += 140, 0}, p);
  input().SetGamepadConnected(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.press(input(), true);
    // A full second lets the amount reach its end, so the checks can compare with exactly 1 and 0.
    // Looking at all six pedals for each control also catches a key that drives a second preset.
    h.Step(60);
    for (const char* p : presets) EXPECT_EQ(buttons[p]->input, std::string(p) == c.preset ? 1.0f : 0.0f) << p;
    c.press(input(), false);
    h.Step(60);
    EXPECT_EQ(buttons[c.preset]->input, 0.0f);
  }
}

TEST_F(Widgets, AHalfPulledTriggerPressesPartWayAndTheDeadZoneIgnoresDrift) {
  TouchButton* gas = MakePedal("Gas", {0, 0}, "Gas");
  input().SetGamepadConnected(true);
  input().SetGamepadAxis(GamepadAxis::RightTrigger, 0.1f);
  h.Step(60);
  EXPECT_EQ(gas->input, 0);
  // The input settles at 0.5 and does not climb to 1 within the second, so the trigger sets how
  // far the pedal goes. Travel past the dead zone is stretched over the range: with a zone of 0.2,
  // (0.6 - 0.2) / 0.8 = 0.5.
  input().SetGamepadAxis(GamepadAxis::RightTrigger, 0.6f);
  h.Step(60);
  EXPECT_NEAR(gas->input, 0.5f, 1e-4f);
}

TEST_F(Widgets, HiddenWidgetsReadZeroEvenWhileHeld) {
  TouchButton* brake = MakePedal("Brake", {0, 0}, "Brake");
  RectTransform* wheelRect = MakeRect("Wheel", canvas, {200, 200}, {-400, 0});
  wheelRect->sceneObject().AddComponent<Image>();
  auto* wheel = wheelRect->sceneObject().AddComponent<SteeringWheel>();
  wheel->keyBinding.preset = "Steer";
  RectTransform* stickRect = MakeRect("Stick", canvas, {200, 200}, {400, 0});
  stickRect->sceneObject().AddComponent<Image>();
  auto* stick = stickRect->sceneObject().AddComponent<Joystick>();
  stick->horizontalBinding.preset = "Horizontal";
  Key(Key::Down, true);
  Key(Key::Right, true);
  h.Step(60);
  // The widgets must be at full first, or the zeros after hiding would prove nothing.
  ASSERT_EQ(brake->input, 1);
  ASSERT_EQ(wheel->input, 1);
  ASSERT_EQ(stick->inputHorizontal, 1);
  canvas->SetActive(false);
  // Read before the next step: hiding resets the values at once, not at a later update. Both keys
  // stay down, and ten more frames must not bring the values back.
  for (float v : {brake->input, wheel->input, wheel->angle, stick->inputHorizontal, stick->inputVertical}) EXPECT_EQ(v, 0);
  h.Step(10);
  EXPECT_EQ(brake->input, 0);
  EXPECT_EQ(wheel->input, 0);
  EXPECT_EQ(stick->inputHorizontal, 0);
}

TEST_F(Widgets, TheWheelTurnsWithTheFingerUpToItsLimitAndSpringsBack) {
  RectTransform* rt = MakeRect("Wheel", canvas, {300, 300});
  rt->sceneObject().AddComponent<Image>();
  auto* wheel = rt->sceneObject().AddComponent<SteeringWheel>();
  wheel->maximumSteeringAngle = 180;
  wheel->resetBackSpeed = 360;
  const Vec2 c = CentreOf(*wheel);
  // From the top, a quarter turn clockwise around the centre.
  TouchDown(1, c + Vec2(0, -100));
  // Window y is down, so subtracting 90 makes 0 degrees the top and 90 the right side, and growing
  // angles go clockwise. Turning 90 of a maximum 180 reads 0.5.
  for (int deg = 10; deg <= 90; deg += 10) {
    const float r = glm::radians(static_cast<float>(deg) - 90);
    TouchMove(1, c + Vec2(std::cos(r), std::sin(r)) * 100.0f);
  }
  EXPECT_NEAR(wheel->angle, 90, 0.01f);
  EXPECT_NEAR(wheel->input, 0.5f, 1e-4f) << "right is positive";
  // Positive z turns counter-clockwise, so a clockwise 90 is -90, which reads back as 270.
  EXPECT_NEAR(rt->transform().localEulerAngles().z, 270, 0.01f) << "drawn turned clockwise";
  // Keep going round: it stops at the limit.
  for (int deg = 100; deg <= 300; deg += 10) {
    // The finger goes on to 300 degrees, but the wheel holds at 180, where input is exactly 1.
    const float r = glm::radians(static_cast<float>(deg) - 90);
    TouchMove(1, c + Vec2(std::cos(r), std::sin(r)) * 100.0f);
  }
  EXPECT_EQ(wheel->input, 1);
  TouchUp(1, c + Vec2(0, -100));
  // The release frame springs back 360 / 60 = 6 degrees; the 29 frames after it cover the other
  // 174.
  EXPECT_NEAR(wheel->angle, 180 - 6, 0.01f);
  h.Step(29);
  EXPECT_NEAR(wheel->angle, 0, 0.01f) << "half a second at 360 degrees per second";
}

TEST_F(Widgets, TheJoystickKnobFollowsTheFingerWithinItsRange) {
  RectTransform* rt = MakeRect("Stick", canvas, {240, 240});
  rt->sceneObject().AddComponent<Image>();
  auto* stick = rt->sceneObject().AddComponent<Joystick>();
  stick->movementRange = 80;
  RectTransform* knob = MakeRect("Knob", &rt->sceneObject(), {80, 80});
  stick->knob = knob;
  const Vec2 c = CentreOf(*stick);
  TouchDown(2, c);
  // 40 of a range of 80 is 0.5. Vertical input and the knob's y count up as positive, although
  // window y grows downward.
  TouchMove(2, c + Vec2(40, 0));
  EXPECT_NEAR(stick->inputHorizontal, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->inputVertical, 0, 1e-4f);
  TouchMove(2, c + Vec2(0, -300));  // far above (window y is down)
  EXPECT_NEAR(stick->inputVertical, 1, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.y, 80, 1e-3f) << "the knob stops at the edge of its range";
  TouchUp(2, c + Vec2(0, -300));
  h.Step();
  EXPECT_EQ(stick->inputVertical, 0);
  EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
}

TEST_F(Widgets, MirroredControlsStillSteerTheWayTheFingerGoes) {
  // The controls for the other hand: the whole group mirrored, and its raycaster told to hit mirrored graphics.
  canvas->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
  RectTransform* group = MakeRect("Controls", canvas, {1280, 720});
  // Mirroring about the group's centre puts the stick's local x of 300 at window x 340. The knob
  // must then move by a negative local x to follow a finger going right.
  group->transform().SetLocalScale({-1, 1, 1});
  RectTransform* stickRect = MakeRect("Stick", &group->sceneObject(), {240, 240}, {300, 0});
  stickRect->sceneObject().AddComponent<Image>();
  auto* stick = stickRect->sceneObject().AddComponent<Joystick>();
  RectTransform* knob = MakeRect("Knob", &stickRect->sceneObject(), {80, 80});
  stick->knob = knob;
  const Vec2 c = CentreOf(*stick);
  EXPECT_NEAR(c.x, 640 - 300, 0.01f) << "mirrored to the left side";
  TouchDown(1, c);
  TouchMove(1, c + Vec2(40, 0));
  EXPECT_NEAR(stick->inputHorizontal, 0.5f, 1e-4f) << "right on the screen is right";
  EXPECT_NEAR(knob->screenRect().center().x, c.x + 40, 0.01f) << "the knob is under the finger";
  TouchUp(1, c + Vec2(40, 0));

  RectTransform* wheelRect = MakeRect("Wheel", &group->sceneObject(), {300, 300}, {-300, 0});
  wheelRect->sceneObject().AddComponent<Image>();
  auto* wheel = wheelRect->sceneObject().AddComponent<SteeringWheel>();
  const Vec2 w = CentreOf(*wheel);
  TouchDown(2, w + Vec2(0, -100));
  TouchMove(2, w + Vec2(100, 0));
  EXPECT_GT(wheel->input, 0) << "a clockwise turn on the screen steers right";
  // The wheel's top moves clockwise on the screen too: its up vector points right of the centre.
  const Affine2 m = wheelRect->Placement().toScreen;
  // An unturned wheel would give x 0 here, and one drawn turning the wrong way under the mirror
  // would give x below 0.
  EXPECT_GT(ApplyVector(m, {0, 1}).x, 0);
}

TEST_F(Widgets, ShownDrivingControlsKeepTheArrowKeysFromTheMenus) {
  auto* button = MakeImage("Pause", canvas, {80, 80}, {0, 300})->sceneObject().AddComponent<Button>();
  TouchButton* gas = MakePedal("Gas", {400, 0}, "Gas");
  input().SetKey(Key::Up, true);
  h.Step(10);
  EXPECT_EQ(ui().navigationSelected(), nullptr) << "the up arrow drives";
  EXPECT_GT(gas->input, 0);
  input().SetKey(Key::Up, false);
  // A frame with the key up makes the next press a fresh one for the navigation.
  h.Step();
  gas->sceneObject().SetActive(false);
  input().SetKey(Key::Up, true);
  h.Step();
  EXPECT_EQ(ui().navigationSelected(), &button->sceneObject()) << "with the controls hidden, the arrows reach the menu";
}

TEST_F(Widgets, TwoFingersHoldTwoPedalsAtOnce) {
  TouchButton* gas = MakePedal("Gas", {400, 0}, "");
  TouchButton* brake = MakePedal("Brake", {-400, 0}, "");
  TouchDown(1, CentreOf(*gas));
  TouchDown(2, CentreOf(*brake));
  // No touches are sent during these frames: both fingers stay down until an Ended phase is set.
  h.Step(30);
  EXPECT_EQ(gas->input, 1);
  EXPECT_EQ(brake->input, 1);
  TouchUp(1, CentreOf(*gas));
  h.Step(30);
  EXPECT_EQ(gas->input, 0);
  EXPECT_EQ(brake->input, 1) << "the other finger still holds the brake";
}

TEST_F(Widgets, SceneFilesChooseTheBindings) {
  testing_support::TempAssets assets;
  assets.Write("Controls/Pedal.json", R"({ "name": "Gas", "components": [
      { "type": "RectTransform", "sizeDelta": [100, 100] },
      { "type": "Image", "sprite": "Sprites/Pedal" },
      { "type": "TouchButton", "sensitivity": 60, "keyBinding": { "keys": ["Q"], "axes": ["RightY"], "axisScale": -1 } } ] })");
  h.UseAssets(assets.root());
  InstantiateOptions options;
  // The template has no canvas of its own, so it is placed under this one.
  options.parent = &canvas->transform();
  SceneObject* pedal = Instantiate(world(), "Controls/Pedal", options);
  ASSERT_NE(pedal, nullptr);
  auto* gas = pedal->GetComponent<TouchButton>();
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(pedal->GetComponent<Image>()->sprite, BuiltinSprite("Sprites/Pedal"));
  input().SetKey(Key::Up, true);
  h.Step(5);
  EXPECT_EQ(gas->input, 0) << "the scene's list replaces the usual keys";
  input().SetKey(Key::Up, false);
  // Up is released and Q pressed in the same frame. At sensitivity 60 one frame adds 60 / 60 = 1,
  // so a single step takes the pedal to full.
  input().SetKey(Key::Q, true);
  h.Step();
  EXPECT_EQ(gas->input, 1);
}

}  // namespace
}  // namespace engine::uitest
