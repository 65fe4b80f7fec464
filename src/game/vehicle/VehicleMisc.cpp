// Vehicle extras: mud and water effects follow the patches the vehicle stands in; cut-scene cameras switch
// the view; a fuel pickup tops up the tank.
#include "game/vehicle/VehicleMisc.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {
// These must match the tags on the patch colliders exactly; a collider with another tag is ignored
// by the handlers below.
constexpr const char* kMudPatch = "MudPatch";
constexpr const char* kWaterPatch = "WaterPatch";

// Empty entries are skipped, so a list may have unfilled slots.
void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool state) {
  for (const auto& o : objects) {
    if (o) o->SetActive(state);
  }
}

void Show(const engine::Ref<engine::SceneObject>& o, bool state) {
  if (o) o->SetActive(state);
}
}  // namespace

void VehicleMisc::Awake() {
  // Puts mud, water and cut-scene cameras in a known off state, whatever the scene was saved with.
  // Even with delay 0 the tyre mud goes through ToggleDelay, and only if the object is active.
  ToggleMudEffects(false, 0);
  ToggleWaterEffects(false);
  Show(cutSceneCameraObj, false);
  Show(cutSceneTopDownForwardCameraObj, false);
  Show(cutSceneTopDownReverseCameraObj, false);
  // The flare fields name the flares' objects; the flare is the component there (already so when set by path).
}

float VehicleMisc::RestBrightness(const engine::Ref<engine::LensFlare>& flare) {
  if (!flare) return 0;
  for (const auto& [f, b] : restBrightness_) {
    if (f.get() == flare.get()) return b;
  }
  restBrightness_.emplace_back(flare, flare->brightness);
  return flare->brightness;
}

// Repeats while the vehicle stays in the patch, so the toggles must bear repeated calls with the
// same state. Each mud call also starts another delayed switch.
void VehicleMisc::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag(kMudPatch)) ToggleMudEffects(true, toggleEnterDelay);
  else if (other.CompareTag(kWaterPatch)) ToggleWaterEffects(true);
}

void VehicleMisc::OnTriggerExit(engine::Collider& other) {
  // Delayed on-switches may still be waiting at this point, so the exit delay should not be
  // shorter than the enter delay. With 1 s to enter and 2 s to exit, a last stay at 10 s switches
  // on at 11 s and an exit at 10.1 s switches off at 12.1 s, so off comes last.
  if (other.CompareTag(kMudPatch)) ToggleMudEffects(false, toggleExitDelay);
  else if (other.CompareTag(kWaterPatch)) ToggleWaterEffects(false);
}

// _state governs only the driving camera and its audio listener; the other three flags each govern
// one cut-scene camera. Nothing ties them together, so the caller has to pass a matching set, such
// as true with one view on, or four times false to return to driving.
void VehicleMisc::ToggleCutScene(bool _state, bool _rotateAroundCutSceneState, bool _topDownForwardCutSceneState,
                                 bool _topDownReverseCutSceneState) {
  Show(cutSceneCameraObj, _rotateAroundCutSceneState);
  Show(cutSceneTopDownForwardCameraObj, _topDownForwardCutSceneState);
  Show(cutSceneTopDownReverseCameraObj, _topDownReverseCutSceneState);
  if (GameManager* gm = GameManager::Instance()) {
    if (gm->camera) gm->camera->SetEnabled(!_state);
    if (gm->driveAudioListener) gm->driveAudioListener->SetEnabled(!_state);
  }
}

void VehicleMisc::ToggleMudEffects(bool _state, float _delay) {
  for (const auto& trail : mudWheelTrailRenderers) {
    if (trail) trail->emitting = _state;
  }
  SetAll(mudParticles, _state);
  // Trails and particles switch at once, the tyre mud only after the delay. On an object inactive
  // in the scene no sequence is started and the tyre mud keeps its state.
  if (sceneObject().activeInHierarchy()) StartSequence(ToggleDelay(_state, _delay));
}

engine::Sequence VehicleMisc::ToggleDelay(bool _state, float _delay) {
  co_await engine::Wait(_delay);
  // The sequence has its own copy of _state, so overlapping ones each apply the value they were
  // started with, and the last to finish decides.
  SetAll(tyreMuds, _state);
}

void VehicleMisc::ToggleWaterEffects(bool _state) { SetAll(waterParticles, _state); }

void WheelBehaviour::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag(kMudPatch)) ToggleMudEffects(true);
}

void WheelBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kMudPatch)) ToggleMudEffects(false);
}

// The single-wheel form: here the tyre mud switches together with the trail and particle, without
// a delay.
void WheelBehaviour::ToggleMudEffects(bool _state) {
  if (wheelTrailRenderer) wheelTrailRenderer->emitting = _state;
  Show(mudParticle, _state);
  SetAll(tyreMuds, _state);
}

// Seen from the patch's side: it shows its own particles while a collider tagged "Player" is
// inside, independently of the vehicle's effects.
void MudBehaviour::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag("Player")) Show(mudParticles, true);
}

void MudBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) Show(mudParticles, false);
}

void WaterBehaviour::Awake() { renderer_ = GetComponent<engine::MeshRenderer>(); }

void WaterBehaviour::Update() {
  // renderer_ is cast back to the mesh renderer on each use; with none on the object the cast
  // gives null and nothing scrolls.
  auto* renderer = dynamic_cast<engine::MeshRenderer*>(renderer_.get());
  if (!renderer) return;
  if (auto material = renderer->material()) {
    // Taken from the running time, not added up per frame, so frame length does not matter: at 10
    // s a scrollSpeed of 0.5 gives an offset of 5.
    material->mainTextureOffset = {static_cast<float>(time().time) * scrollSpeed, 0};
  }
}

void ReFuelVehicle::OnTriggerEnter(engine::Collider& other) {
  // Any body refuels the player's vehicle: the "Player" check of old never changed the outcome.
  GameManager* gm = GameManager::Instance();
  // Without a player vehicle the pickup is not used up and stays in the world.
  if (!gm || !gm->selectedVehicleController) return;
  engine::VehicleController& vehicle = *gm->selectedVehicleController;
  vehicle.fuelTank += fuelAmount;
  // Caps the tank: with 80 in a tank of 100, a pickup of 30 makes 110, which is cut to 100.
  if (vehicle.fuelTank >= vehicle.fuelTankCapacity) vehicle.fuelTank = vehicle.fuelTankCapacity;
  // Fuel use is switched on with the refill, even if it was off before.
  vehicle.useFuelConsumption = true;
  // The object goes half a second later, not at once.
  world().Destroy(&sceneObject(), 0.5f);
}

ENGINE_REGISTER_TYPE(VehicleMisc) {
  type.Field("mudWheelTrailRenderers", &VehicleMisc::mudWheelTrailRenderers);
  type.Field("mudParticles", &VehicleMisc::mudParticles);
  type.Field("tyreMuds", &VehicleMisc::tyreMuds);
  type.Field("waterParticles", &VehicleMisc::waterParticles);
  type.Field("toggleEnterDelay", &VehicleMisc::toggleEnterDelay);
  type.Field("toggleExitDelay", &VehicleMisc::toggleExitDelay);
  type.Field("headLightLensFlare_1", &VehicleMisc::headLightLensFlare_1);
  type.Field("headLightLensFlare_2", &VehicleMisc::headLightLensFlare_2);
  type.Field("brakeLightLensFlare_1", &VehicleMisc::brakeLightLensFlare_1);
  type.Field("brakeLightLensFlare_2", &VehicleMisc::brakeLightLensFlare_2);
  type.Field("trailerBrakeLensFlare_1", &VehicleMisc::trailerBrakeLensFlare_1);
  type.Field("trailerBrakeLensFlare_2", &VehicleMisc::trailerBrakeLensFlare_2);
  type.Field("cutSceneCameraObj", &VehicleMisc::cutSceneCameraObj);
  type.Field("cutSceneTopDownForwardCameraObj", &VehicleMisc::cutSceneTopDownForwardCameraObj);
  type.Field("cutSceneTopDownReverseCameraObj", &VehicleMisc::cutSceneTopDownReverseCameraObj);
  type.Field("trailerObject", &VehicleMisc::trailerObject);
  type.Method("ToggleCutScene", &VehicleMisc::ToggleCutScene);
}

ENGINE_REGISTER_TYPE(WheelBehaviour) {
  type.Field("wheelTrailRenderer", &WheelBehaviour::wheelTrailRenderer);
  type.Field("mudParticle", &WheelBehaviour::mudParticle);
  type.Field("tyreMuds", &WheelBehaviour::tyreMuds);
  // Registered by name, so the wheel's mud can be switched from outside as well as by its own
  // triggers.
  type.Method("ToggleMudEffects", &WheelBehaviour::ToggleMudEffects);
}

ENGINE_REGISTER_TYPE(MudBehaviour) { type.Field("mudParticles", &MudBehaviour::mudParticles); }

ENGINE_REGISTER_TYPE(WaterBehaviour) { type.Field("scrollSpeed", &WaterBehaviour::scrollSpeed); }

ENGINE_REGISTER_TYPE(ReFuelVehicle) { type.Field("fuelAmount", &ReFuelVehicle::fuelAmount); }

}  // namespace parkwell
