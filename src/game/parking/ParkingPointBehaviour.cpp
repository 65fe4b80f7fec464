// Parking point: stay time, the direction check every five seconds, the win with its snap, camera and effects,
// the wrong-way display and the reset after leaving; and the light pulse of a won level.
#include "game/parking/ParkingPointBehaviour.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {
// Adds up the time a "Player" collider stays in the trigger and, at parkingDelay, hands it to
// DetectDirection, which leads to Parked, to ShowWrongWay or to nothing. Parked then only changes
// the camera, or sets isWining and starts LevelWon, which aligns the vehicle, waits, and ends in
// GameManager's LevelWin. The callbacks share elapsed and isWining, and ExitDelay resets both once
// the vehicle has left. Sequences look GameManager up again after a wait instead of keeping the
// old pointer.
constexpr float kRecheckSeconds = 5;  // every check after the first: a fixed five, not parkingDelay
}  // namespace

// ---------------------------------------------------------------- light pulse

float VehicleLightsBlink::Brightness(double t) const {
  // Guards the division below. With duration 0.5 the result is 0 at t = 0, 0.25 at 0.25, 0.5 at
  // 0.5 and back to 0.25 at 0.75.
  if (duration <= 0) return 0;
  return 0.5f * engine::Clamp01(engine::PingPong(static_cast<float>(t), duration) / duration);
}

void VehicleLightsBlink::StartVehicleLightsBlinking() { StartSequence(LightsBlinking()); }

engine::Sequence VehicleLightsBlink::LightsBlinking() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleMisc) co_return;
  VehicleMisc& misc = *gm->selectedVehicleMisc;
  const std::vector<engine::Ref<engine::LensFlare>> lights = {misc.headLightLensFlare_1, misc.headLightLensFlare_2,
                                                              misc.brakeLightLensFlare_1, misc.brakeLightLensFlare_2};
  // Each light returns to its own resting glow between beats and at the end (the vehicles' head and brake
  // lights glow at rest; ending at 0 would leave them dark for the rest of the level).
  const engine::Ref<VehicleMisc> miscRef(&misc);
  auto set = [&](const engine::Ref<engine::LensFlare>& l, const float* b) {
    if (!l) return;
    VehicleMisc* m = miscRef.get();
    l->brightness = b ? *b : (m ? m->RestBrightness(l) : 0.0f);
  };
  for (const auto& l : lights) set(l, nullptr);  // notes the resting glow before the first beat
  auto trailer = [&](const float* b) {
    GameManager* g = GameManager::Instance();
    if (!g || !g->selectedVehicleMisc) return;
    VehicleMisc& m = *g->selectedVehicleMisc;
    if (!m.trailerObject || !m.trailerObject->activeInHierarchy()) return;
    set(m.trailerBrakeLensFlare_1, b);
    set(m.trailerBrakeLensFlare_2, b);
  };
  trailer(nullptr);
  float timer = timerDuration;
  while (timer > 0) {
    timer -= time().deltaTime;
    const float b = Brightness(time().time);
    for (const auto& l : lights) set(l, &b);
    trailer(&b);
    co_await engine::NextFrame();
    for (const auto& l : lights) set(l, nullptr);
    trailer(nullptr);
  }
}

// ---------------------------------------------------------------- parking point

void ParkingPointBehaviour::Start() {
  ToggleLevelWinParticles(false);
  if (useVehicleLightBlinking) vehicleLightsBlinking = GetComponent<VehicleLightsBlink>();
  // The two texts swap as a pair: with only one assigned, neither is touched here or in LevelWon.
  if (text1Obj && text2Obj) {
    text1Obj->SetActive(true);
    text2Obj->SetActive(false);
  }
  SetMarkingColour(startColor);
}

void ParkingPointBehaviour::SetMarkingColour(const engine::Color& c) {
  if (!parkingPointRenderer) return;
  if (auto material = parkingPointRenderer->material()) material->SetColor(c);
}

void ParkingPointBehaviour::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  elapsed += time().deltaTime;
  // With parkingDelay 3 the first check comes after 3 seconds and leaves elapsed near -2, so the
  // next one comes 5 seconds later, when it reaches 3 again.
  if (elapsed >= parkingDelay) {
    DetectDirection(other);
    elapsed -= kRecheckSeconds;
  }
}

void ParkingPointBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) StartSequence(ExitDelay());
}

// With None any facing counts as parked. With Detect the cosine between the two forward directions
// decides: 30 degrees off gives 0.87 and parks, 150 degrees gives -0.87 and shows the sign, and 90
// degrees gives 0, which does nothing until the next check.
void ParkingPointBehaviour::DetectDirection(engine::Collider& other) {
  switch (direction) {
    case DirectionDropDown::None: Parked(); break;
    case DirectionDropDown::Detect: {
      const float d = glm::dot(transform().forward(), other.transform().forward());
      if (FacesSameWay(d)) {
        Parked();
      } else if (FacesOppositeWay(d)) {
        isWining = false;
        StartSequence(ShowWrongWay());
      }
      break;
    }
  }
}

void ParkingPointBehaviour::Parked() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->UseTimer) gm->timeRunning = false;
  if (arrowObj) arrowObj->SetActive(false);
  if (!canWin) {
    ToggleCutSceneCamera();
    return;
  }
  isWining = true;
  if (gm) {
    // Scored before the snap onto the marker: the marker it would snap to, or the point itself.
    const engine::Transform* pose = vehicleForwardPosition ? vehicleForwardPosition.get() : vehicleReversePosition.get();
    const bool eitherWay = (vehicleForwardPosition && vehicleReversePosition) || direction == DirectionDropDown::None;
    NoteParkingArrival(*gm, pose ? *pose : transform(), eitherWay);
  }
  StartSequence(LevelWon(winDelay));
}

// Snaps the vehicle to a parking pose. A single assigned pose is used whatever the facing; with
// both assigned, the facing relative to the forward pose picks one, and a vehicle standing across
// the bay matches neither and is not moved. The marking is recoloured first, so that happens even
// without a GameManager.
void ParkingPointBehaviour::AlignVehicle() {
  SetMarkingColour(parkingColor);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (vehicleForwardPosition && !vehicleReversePosition) {
    gm->SetVehicleTransform(vehicleForwardPosition.get());
  } else if (vehicleReversePosition && !vehicleForwardPosition) {
    gm->SetVehicleTransform(vehicleReversePosition.get());
  } else if (vehicleForwardPosition && vehicleReversePosition && gm->selectedVehicle) {
    const float d = glm::dot(vehicleForwardPosition->forward(), gm->selectedVehicle->transform().forward());
    if (FacesSameWay(d)) {
      gm->SetVehicleTransform(vehicleForwardPosition.get());
    } else if (FacesOppositeWay(d)) {
      gm->SetVehicleTransform(vehicleReversePosition.get());
      // Overwrites the setting itself, which is why LevelWon has to align the vehicle before it
      // calls ToggleCutSceneCamera.
      if (useReverseTopDownCutScene) cutScene = CutSceneCameraDropDown::TopDownReverse;
    }
  }
}

void ParkingPointBehaviour::ToggleCutSceneCamera() {
  GameManager* gm = GameManager::Instance();
  VehicleMisc* misc = gm ? gm->selectedVehicleMisc.get() : nullptr;
  switch (cutScene) {
    case CutSceneCameraDropDown::None:
      if (misc) misc->ToggleCutScene(true, false, false, false);
      break;
    case CutSceneCameraDropDown::RotateAround:
      if (misc) misc->ToggleCutScene(true, true, false, false);
      break;
    case CutSceneCameraDropDown::TopDownForward:
      if (misc) misc->ToggleCutScene(true, false, true, false);
      break;
    case CutSceneCameraDropDown::TopDownReverse:
      if (misc) misc->ToggleCutScene(true, false, false, true);
      break;
    case CutSceneCameraDropDown::Cinematic: {
      // A bay nested in a level template cannot name the level's root: without a description of its own it
      // plays the cut scenes of the running level.
      LevelInfo* info = levelInfo ? levelInfo.get() : gm ? gm->levelInfo.get() : nullptr;
      if (info) {
        if (canWin) info->EnableLevelEndCutScene();
        else info->EnableLevelMidCutScene();
      }
      break;
    }
  }
}

void ParkingPointBehaviour::ToggleLevelWinParticles(bool state) {
  for (const auto& p : levelWinParticles) {
    if (p) p->SetActive(state);
  }
}

void ParkingPointBehaviour::CongratulationScreen() {
  if (!useCongratsScreen) return;
  if (GameManager* gm = GameManager::Instance()) {
    gm->EnableGameplayCanvas();
    gm->GameStateToggle(false, false, false, false, false, false, false, false, true, false);
  }
}

// The part before the wait takes control away and sets the pose; the part after it changes the
// camera, freezes the body and reports the win. isWining is read only at the top, so clearing it
// during the wait does not stop a win already under way.
engine::Sequence ParkingPointBehaviour::LevelWon(float _delay) {
  if (!isWining) co_return;
  AlignVehicle();
  GameManager* gm = GameManager::Instance();
  if (gm) {
    if (gm->selectedVehicleController) gm->selectedVehicleController->canControl = false;
    gm->DisableDriveCanvas();
  }
  if (text1Obj && text2Obj) {
    text1Obj->SetActive(false);
    text2Obj->SetActive(true);
  }
  CongratulationScreen();
  co_await engine::Wait(_delay);
  // The manager may have gone during the wait, so the earlier pointer is not reused.
  gm = GameManager::Instance();
  ToggleCutSceneCamera();
  if (gm) {
    // Comes after AlignVehicle, so the body is frozen in the pose it was given.
    if (gm->selectedVehicleRigidbody) gm->selectedVehicleRigidbody->constraints = engine::kFreezeAll;
    if (gm->levelInfo) gm->levelInfo->ToggleObjects(gm->levelInfo->togglePostCSObjects, false);
  }
  if (useVehicleLightBlinking && vehicleLightsBlinking) vehicleLightsBlinking->StartVehicleLightsBlinking();
  ToggleLevelWinParticles(true);
  if (gm) gm->LevelWin();
}

// Unlike the display in CheckInTriggers.cpp, this one also recolours the marking, and returns it
// to startColor whatever it was before. The sign lasts 2 seconds and checks are 5 apart, so a
// vehicle that stays the wrong way round sees it go off for about 3 seconds between showings.
engine::Sequence ParkingPointBehaviour::ShowWrongWay() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->wrongWay) gm->wrongWay->SetActive(true);
  SetMarkingColour(wrongDirectionColor);
  co_await engine::Wait(2);
  gm = GameManager::Instance();
  if (gm && gm->wrongWay) gm->wrongWay->SetActive(false);
  SetMarkingColour(startColor);
}

// Coming back within the half second does not cancel the reset: time counted meanwhile is dropped
// too.
engine::Sequence ParkingPointBehaviour::ExitDelay() {
  co_await engine::Wait(0.5);
  elapsed = 0;
  if (arrowObj) arrowObj->SetActive(true);
  GameManager* gm = GameManager::Instance();
  if (gm && gm->UseTimer) gm->timeRunning = true;
  isWining = false;
}

}  // namespace parkwell

// A specialisation of an engine template cannot be declared inside parkwell, so that namespace is
// closed above and reopened below for the registration.
template <>
struct engine::EnumNames<parkwell::DirectionDropDown> {
  static constexpr std::pair<const char*, parkwell::DirectionDropDown> values[] = {
      {"None", parkwell::DirectionDropDown::None}, {"Detect", parkwell::DirectionDropDown::Detect}};
};

template <>
struct engine::EnumNames<parkwell::CutSceneCameraDropDown> {
  using C = parkwell::CutSceneCameraDropDown;
  static constexpr std::pair<const char*, C> values[] = {{"None", C::None},
                                                         {"RotateAround", C::RotateAround},
                                                         {"TopDownForward", C::TopDownForward},
                                                         {"TopDownReverse", C::TopDownReverse},
                                                         {"Cinematic", C::Cinematic}};
};

namespace parkwell {

ENGINE_REGISTER_TYPE(VehicleLightsBlink) {
  type.Field("duration", &VehicleLightsBlink::duration);
  type.Field("timerDuration", &VehicleLightsBlink::timerDuration);
  type.Method("StartVehicleLightsBlinking", &VehicleLightsBlink::StartVehicleLightsBlinking);
}

// isWining, elapsed and vehicleLightsBlinking are left out: they are running state that the code
// fills in itself.
ENGINE_REGISTER_TYPE(ParkingPointBehaviour) {
  using P = ParkingPointBehaviour;
  type.Field("canWin", &P::canWin);
  type.Field("parkingDelay", &P::parkingDelay);
  type.Field("winDelay", &P::winDelay);
  type.Field("levelWinParticles", &P::levelWinParticles);
  type.Field("arrowObj", &P::arrowObj);
  type.Field("text1Obj", &P::text1Obj);
  type.Field("text2Obj", &P::text2Obj);
  type.Field("useCongratsScreen", &P::useCongratsScreen);
  type.Field("useVehicleLightBlinking", &P::useVehicleLightBlinking);
  type.Field("vehicleForwardPosition", &P::vehicleForwardPosition);
  type.Field("vehicleReversePosition", &P::vehicleReversePosition);
  type.Field("direction", &P::direction);
  type.Field("cutScene", &P::cutScene);
  type.Field("useReverseTopDownCutScene", &P::useReverseTopDownCutScene);
  type.Field("startColor", &P::startColor);
  type.Field("parkingColor", &P::parkingColor);
  type.Field("wrongDirectionColor", &P::wrongDirectionColor);
  type.Field("parkingPointRenderer", &P::parkingPointRenderer);
  type.Field("levelInfo", &P::levelInfo);
}

}  // namespace parkwell
