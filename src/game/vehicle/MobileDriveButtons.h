// The on-screen driving controls: shows the widgets of the current control kind, reads their pressed amounts
// and writes the driving inputs that the player's vehicle takes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehiclePackage.h"
#include "engine/vehicle/widgets/Joystick.h"
#include "engine/vehicle/widgets/SteeringWheel.h"
#include "engine/vehicle/widgets/TouchButton.h"

namespace parkwell {

// The driving inputs the controls produce: the vehicle package's own input record, of which the vehicle takes
// throttle, brake, steer, handbrake and boost (clutch and gear are not the controls' to set).
using DriveInputs = engine::VehicleInput;

class MobileDriveButtons : public engine::Behaviour, public engine::SingleInstance<MobileDriveButtons> {
 public:
  engine::Ref<engine::TouchButton> gasButton, gradualGasButton, brakeButton, leftButton, rightButton,
      handbrakeButton, NOSButton, NOSButtonSteeringWheel;
  engine::Ref<engine::SteeringWheel> steeringWheel;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::SceneObject> gearButton;
  engine::Ref<engine::Transform> brakePosition, leftPosition, rightPosition;
  engine::SpritePtr leftSprite, rightSprite;
  engine::Ref<engine::Image> leftButtonImage, rightButtonImage;

  DriveInputs inputs;
  float throttleInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0,
        handbrakeInput = 0, boostInput = 1, gyroInput = 0, joystickInput = 0;
  bool canUseNos = false;
  engine::Vec3 orgBrakeButtonPos{0, 0, 0};

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void ChangeControlsToArrows();
  void ChangeControlsToGyro();
  void ChangeControlsToSteering();
  void ChangeControlsToJoyStick();
  void ChangeControls(int _controlIndex);
  void CheckFlipUI();
  void CheckController();
  void CheckMobileControllerType();

 private:
  engine::VehiclePackage& package();
  void EnableButtons();
  void DisableButtons();
  void FeedVehicle();
  engine::Sequence DelaytoCheckMobileControls(float seconds);

  // Puts the brake back where the scene laid it out: its anchors as well as its position, since the tilt layout
  // takes the steer-left button's anchors.
  void RestoreBrakeButton();

  engine::VehiclePackage* driveSettingsInstance = nullptr;
  engine::Vec2 orgBrakeAnchorMin_{0.5f, 0.5f}, orgBrakeAnchorMax_{0.5f, 0.5f};
  engine::VehiclePackage::ListenerId typeListener_ = 0, vehicleListener_ = 0;
};

// Mirrors the whole driving-controls panel when the player chose the other driving side.
class UIFlipper : public engine::Behaviour {
 public:
  engine::Ref<engine::GraphicRaycaster> canvasRaycaster;
  engine::Ref<engine::RectTransform> rectTransform;
  int flipCanvas = 0;
  bool isFlipped = false;

  void Awake() override;
  void FlipDriveControls();
};

// A press tracker for an ordinary button.
class OnPressing : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;
  float input = 0;
  bool pressing = false;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
};

}  // namespace parkwell
