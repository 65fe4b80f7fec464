// On-screen controls: which widgets each control kind shows, the sums that make the driving inputs, the
// mirrored layout, and the small press tracker.
#include "game/vehicle/MobileDriveButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

namespace {

// An empty reference gives a null object, which RectOf and MoveTo both accept, so callers need not
// test first.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
  return ref ? &ref->sceneObject() : nullptr;
}

// Looks at the widget's own active flag, not at its parents', so a widget under a hidden panel can
// still count as shown.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  return ref && ref->sceneObject().activeSelf();
}

template <class T>
void SetShown(const engine::Ref<T>& ref, bool state) {
  if (ref) ref->sceneObject().SetActive(state);
}

// "Hide X": if present and shown, hide it.
template <class T>
void Hide(const engine::Ref<T>& ref) {
  if (Shown(ref)) ref->sceneObject().SetActive(false);
}

// "Match X": if present and its shown state differs from the wanted one, set it.
template <class T>
void Match(const engine::Ref<T>& ref, bool wanted) {
  if (ref && ref->sceneObject().activeSelf() != wanted) ref->sceneObject().SetActive(wanted);
}

// A control missing from the layout counts as not pressed, which lets the sums in Update name
// every button.
float Pressed(const engine::Ref<engine::TouchButton>& b) { return b ? b->input : 0.0f; }

engine::RectTransform* RectOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }

// Places a control where another element stands (same parent in the layout: anchors and position).
void MoveTo(engine::SceneObject* moving, engine::SceneObject* target) {
  engine::RectTransform* m = RectOf(moving);
  engine::RectTransform* t = RectOf(target);
  if (m && t) {
    m->anchorMin = t->anchorMin;
    m->anchorMax = t->anchorMax;
    m->anchoredPosition = t->anchoredPosition;
  } else if (moving && target) {
    // Without a RectTransform on both sides the anchors cannot be copied, so only the world
    // position is. If either object is missing, nothing moves.
    moving->transform().SetPosition(target->transform().position());
  }
}

}  // namespace

// Looks the package up on first use and keeps the pointer, so no method depends on another having
// run first to find it.
engine::VehiclePackage& MobileDriveButtons::package() {
  if (!driveSettingsInstance) driveSettingsInstance = &engine::VehiclePackage::Of(world());
  return *driveSettingsInstance;
}

void MobileDriveButtons::OnEnable() {
  // The package reads the player's input from this record while its controller type is the mobile one.
  package().SetPlayerInputSource([ref = engine::Ref<MobileDriveButtons>(this)] {
    engine::VehicleInput in;
    // The source holds a reference instead of a bare `this` because OnDisable does not take the
    // source back. When the reference gives no object, the vehicle gets a default input record.
    if (MobileDriveButtons* self = ref.get()) {
      in.throttleInput = self->inputs.throttleInput;
      in.brakeInput = self->inputs.brakeInput;
      in.steerInput = self->inputs.steerInput;
      in.handbrakeInput = self->inputs.handbrakeInput;
      in.boostInput = self->inputs.boostInput;
    }
    return in;
  });
  // Both listeners capture `this`, so their ids are kept for OnDisable to remove exactly these
  // two. Either event can change whether the controls should show, hence the same check for both.
  typeListener_ = package().OnControllerTypeChanged([this] { CheckController(); });
  vehicleListener_ = package().OnPlayerVehicleChanged([this] { CheckController(); });
}

void MobileDriveButtons::OnDisable() {
  package().RemoveListener(typeListener_);
  package().RemoveListener(vehicleListener_);
}

void MobileDriveButtons::Start() {
  if (engine::RectTransform* r = RectOf(ObjectOf(brakeButton))) {
    orgBrakeButtonPos = {r->anchoredPosition, 0};
    orgBrakeAnchorMin_ = r->anchorMin;
    orgBrakeAnchorMax_ = r->anchorMax;
  } else if (brakeButton) {
    orgBrakeButtonPos = brakeButton->transform().position();
  }
  if (leftButton) leftButtonImage = leftButton->GetComponent<engine::Image>();
  if (rightButton) rightButtonImage = rightButton->GetComponent<engine::Image>();
  CheckController();
  CheckMobileControllerType();
  StartSequence(DelaytoCheckMobileControls(5));
}

engine::Sequence MobileDriveButtons::DelaytoCheckMobileControls(float seconds) {
  co_await engine::Wait(seconds);
  CheckMobileControllerType();
}

void MobileDriveButtons::CheckController() {
  // With no vehicle yet the widgets are left alone; the vehicle listener calls this again when the
  // player's vehicle changes.
  if (!package().playerVehicle()) return;
  if (package().controllerType() == engine::VehicleControllerType::Mobile) EnableButtons();
  else DisableButtons();
}

void MobileDriveButtons::EnableButtons() {
  SetShown(gasButton, true);
  SetShown(leftButton, true);
  SetShown(rightButton, true);
  SetShown(brakeButton, true);
  // canUseNos starts false and is copied from the vehicle in FeedVehicle, so on the first pass the
  // boost buttons are usually not shown here. CheckMobileControllerType brings up the one its kind
  // uses on a later frame.
  if (canUseNos) {
    SetShown(NOSButton, true);
    SetShown(NOSButtonSteeringWheel, true);
  }
}

// Hides the wheel and joystick too, which EnableButtons does not show: those two come back through
// CheckMobileControllerType, according to the control kind.
void MobileDriveButtons::DisableButtons() {
  SetShown(gasButton, false);
  SetShown(gradualGasButton, false);
  SetShown(leftButton, false);
  SetShown(rightButton, false);
  SetShown(brakeButton, false);
  SetShown(steeringWheel, false);
  SetShown(handbrakeButton, false);
  SetShown(NOSButton, false);
  SetShown(NOSButtonSteeringWheel, false);
  if (gearButton) gearButton->SetActive(false);
  SetShown(joystick, false);
}

void MobileDriveButtons::Update() {
  if (package().controllerType() != engine::VehicleControllerType::Mobile) return;
  // Keeps the index below 2: a value of 2 or more is back at 0 on the next mobile frame.
  if (GameManager* gm = GameManager::Instance(); gm && gm->controlIndex >= 2) gm->controlIndex = 0;
  // The layout is settled before the presses are read, and FeedVehicle comes last because it
  // copies the sums made in between. In tilt the brake takes the left button's place as
  // CheckFlipUI left it one frame earlier, so after a flip the brake follows a frame later.
  CheckMobileControllerType();
  CheckFlipUI();
  throttleInput = Pressed(gasButton) + Pressed(gradualGasButton);
  brakeInput = Pressed(brakeButton);
  leftInput = Pressed(leftButton);
  rightInput = Pressed(rightButton);
  handbrakeInput = Pressed(handbrakeButton);
  // The two boost buttons feed one input, so the sum is limited: 1 + 1 still gives 1.
  boostInput = engine::Clamp01(Pressed(NOSButton) + Pressed(NOSButtonSteeringWheel));
  if (steeringWheel) steeringWheelInput = steeringWheel->input;
  if (joystick) joystickInput = joystick->inputHorizontal;
  FeedVehicle();
}

void MobileDriveButtons::FeedVehicle() {
  engine::VehicleController* vehicle = package().playerVehicle();
  if (!vehicle) return;
  // Read after this frame's layout check, so a change in the vehicle's boost setting reaches the
  // buttons on the next frame.
  canUseNos = vehicle->useNOS;
  inputs.throttleInput = throttleInput;
  inputs.brakeInput = brakeInput;
  // Arrows pressed together cancel: 1 - 1 = 0, while right 0.75 and left 0.25 give 0.5. The other
  // sources are simply added, which is why the kinds without tilt set gyroInput to 0: a leftover
  // tilt would go on steering.
  inputs.steerInput = rightInput - leftInput + steeringWheelInput + gyroInput + joystickInput;
  inputs.handbrakeInput = handbrakeInput;
  inputs.boostInput = boostInput;
}

void MobileDriveButtons::CheckMobileControllerType() {
  switch (package().mobileControlKind()) {
    case 0:  // arrows
      gyroInput = 0;
      Hide(steeringWheel);
      Match(NOSButton, canUseNos);
      Hide(joystick);
      if (leftButton && !Shown(leftButton)) {
        RestoreBrakeButton();
        SetShown(leftButton, true);
      }
      if (rightButton && !Shown(rightButton)) SetShown(rightButton, true);
      break;
    case 1: {  // tilt
      const float t = engine::Clamp01(5 * time().deltaTime);
      gyroInput = gyroInput + (input().acceleration().x * package().tiltSensitivity - gyroInput) * t;
      MoveTo(ObjectOf(brakeButton), ObjectOf(leftButton));
      Hide(steeringWheel);
      Match(NOSButton, canUseNos);
      Hide(joystick);
      Hide(leftButton);
      Hide(rightButton);
      break;
    }
    case 2:  // steering wheel
      gyroInput = 0;
      if (steeringWheel && !Shown(steeringWheel)) {
        SetShown(steeringWheel, true);
        MoveTo(ObjectOf(brakeButton), brakePosition ? &brakePosition->sceneObject() : nullptr);
      }
      Hide(NOSButton);
      Match(NOSButtonSteeringWheel, canUseNos);
      Hide(joystick);
      Hide(leftButton);
      Hide(rightButton);
      break;
    case 3:  // joystick
      gyroInput = 0;
      Hide(steeringWheel);
      Match(NOSButton, canUseNos);
      if (joystick && !Shown(joystick)) {
        SetShown(joystick, true);
        RestoreBrakeButton();
      }
      Hide(leftButton);
      Hide(rightButton);
      break;
    default: break;
  }
}

void MobileDriveButtons::RestoreBrakeButton() {
  if (engine::RectTransform* r = RectOf(ObjectOf(brakeButton))) {
    r->anchorMin = orgBrakeAnchorMin_;
    r->anchorMax = orgBrakeAnchorMax_;
    r->anchoredPosition = {orgBrakeButtonPos.x, orgBrakeButtonPos.y};
  }
}

void MobileDriveButtons::CheckFlipUI() {
  // Read from the settings on each call, so a new choice takes effect on the next mobile frame.
  // Values other than 0 and 1 leave the buttons and sprites as they are.
  const int flip = prefs().GetInt(keys::kCanvasFlip);
  if (flip != 0 && flip != 1) return;
  engine::SceneObject* leftTarget = flip == 0 ? (leftPosition ? &leftPosition->sceneObject() : nullptr)
                                              : (rightPosition ? &rightPosition->sceneObject() : nullptr);
  engine::SceneObject* rightTarget = flip == 0 ? (rightPosition ? &rightPosition->sceneObject() : nullptr)
                                               : (leftPosition ? &leftPosition->sceneObject() : nullptr);
  // For buttons inside the panel that UIFlipper mirrors, this swap undoes the mirror: the left
  // button set at the right marker appears on the left again, and the right sprite, mirrored as
  // well, suits it there. The inputs themselves are not swapped.
  MoveTo(ObjectOf(leftButton), leftTarget);
  MoveTo(ObjectOf(rightButton), rightTarget);
  if (leftButtonImage) leftButtonImage->sprite = flip == 0 ? leftSprite : rightSprite;
  if (rightButtonImage) rightButtonImage->sprite = flip == 0 ? rightSprite : leftSprite;
}

void MobileDriveButtons::ChangeControlsToArrows() {
  package().SetMobileControlKind(0);
  // Applied at once, because Update would do it only on its next run and only with the mobile
  // controller type.
  CheckMobileControllerType();
}
void MobileDriveButtons::ChangeControlsToGyro() {
  package().SetMobileControlKind(1);
  CheckMobileControllerType();
}
void MobileDriveButtons::ChangeControlsToSteering() {
  package().SetMobileControlKind(2);
  CheckMobileControllerType();
}
void MobileDriveButtons::ChangeControlsToJoyStick() {
  package().SetMobileControlKind(3);
  CheckMobileControllerType();
}

void MobileDriveButtons::ChangeControls(int _controlIndex) {
  // Its order (arrows, wheel, tilt, joystick) is not the stored "Controls" order; scene buttons rely on it.
  static constexpr int kKinds[] = {0, 2, 1, 3};
  // Must come before the table is read, as an index outside 0..3 would run past its end. Such an
  // index is logged and the current kind kept. Of the valid ones, 1 stores kind 2 (wheel) and 2
  // stores kind 1 (tilt).
  if (_controlIndex < 0 || _controlIndex > 3) {
    engine::log::Info("Can not load the controls!");
    return;
  }
  package().SetMobileControlKind(kKinds[_controlIndex]);
  CheckMobileControllerType();
}

// The setting is read once here; a later change shows only when FlipDriveControls is called again.
void UIFlipper::Awake() { FlipDriveControls(); }

void UIFlipper::FlipDriveControls() {
  flipCanvas = prefs().GetInt(keys::kCanvasFlip);
  if (flipCanvas == 1) {
    // The raycaster's filter for reversed graphics is switched together with the scale: off for
    // the mirrored panel, on for the normal one. The two must change as a pair.
    if (canvasRaycaster) canvasRaycaster->ignoreReversedGraphics = false;
    // Only x is negated, so left and right trade places about the panel's pivot while height and
    // depth stay.
    if (rectTransform) rectTransform->transform().SetLocalScale({-1, 1, 1});
    isFlipped = true;
  } else if (flipCanvas == 0) {
    if (canvasRaycaster) canvasRaycaster->ignoreReversedGraphics = true;
    if (rectTransform) rectTransform->transform().SetLocalScale({1, 1, 1});
    isFlipped = false;
  }
}

void OnPressing::Awake() { button = GetComponent<engine::Button>(); }

void OnPressing::Update() {
  // A press held while the button is made non-interactable is dropped and does not resume by
  // itself: pressing becomes true again only with a new pointer-down.
  if (button && !button->interactable) {
    pressing = false;
    input = 0;
    return;
  }
  input = engine::Clamp01(input);
}

// Clears the press because the pointer may be lifted while this is disabled; otherwise it could
// come back still marked as pressed.
void OnPressing::OnDisable() {
  input = 0;
  pressing = false;
}

void OnPressing::OnPointerDown(engine::PointerEvent&) { pressing = true; }
void OnPressing::OnPointerUp(engine::PointerEvent&) { pressing = false; }

// Widgets, position markers and sprites are registered by name. The button images, which Start
// finds, and the inputs, which are worked out each frame, are not.
ENGINE_REGISTER_TYPE(MobileDriveButtons) {
  type.Field("gasButton", &MobileDriveButtons::gasButton);
  type.Field("gradualGasButton", &MobileDriveButtons::gradualGasButton);
  type.Field("brakeButton", &MobileDriveButtons::brakeButton);
  type.Field("leftButton", &MobileDriveButtons::leftButton);
  type.Field("rightButton", &MobileDriveButtons::rightButton);
  type.Field("handbrakeButton", &MobileDriveButtons::handbrakeButton);
  type.Field("NOSButton", &MobileDriveButtons::NOSButton);
  type.Field("NOSButtonSteeringWheel", &MobileDriveButtons::NOSButtonSteeringWheel);
  type.Field("steeringWheel", &MobileDriveButtons::steeringWheel);
  type.Field("joystick", &MobileDriveButtons::joystick);
  type.Field("gearButton", &MobileDriveButtons::gearButton);
  type.Field("brakePosition", &MobileDriveButtons::brakePosition);
  type.Field("leftPosition", &MobileDriveButtons::leftPosition);
  type.Field("rightPosition", &MobileDriveButtons::rightPosition);
  type.Field("leftSprite", &MobileDriveButtons::leftSprite);
  type.Field("rightSprite", &MobileDriveButtons::rightSprite);
  type.Method("ChangeControlsToArrows", &MobileDriveButtons::ChangeControlsToArrows);
  type.Method("ChangeControlsToGyro", &MobileDriveButtons::ChangeControlsToGyro);
  type.Method("ChangeControlsToSteering", &MobileDriveButtons::ChangeControlsToSteering);
  type.Method("ChangeControlsToJoyStick", &MobileDriveButtons::ChangeControlsToJoyStick);
  type.Method("ChangeControls", &MobileDriveButtons::ChangeControls);
  type.Method("CheckFlipUI", &MobileDriveButtons::CheckFlipUI);
}

ENGINE_REGISTER_TYPE(UIFlipper) {
  type.Field("canvasRaycaster", &UIFlipper::canvasRaycaster);
  type.Field("rectTransform", &UIFlipper::rectTransform);
  type.Method("FlipDriveControls", &UIFlipper::FlipDriveControls);
}

ENGINE_REGISTER_TYPE(OnPressing) {}

}  // namespace parkwell
