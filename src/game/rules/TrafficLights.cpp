// The traffic light's cycle and its red-light penalty.
#include "game/rules/TrafficLights.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"
#include "game/rules/Health.h"
#include "game/rules/RoadSigns.h"

namespace parkwell {

namespace {
// Each lamp gets the same time, so a full cycle takes 9 seconds.
constexpr float kPhaseSeconds = 3;

// Accepts an empty reference, which lets a light with a missing lamp, barrier or camera run the
// rest of its cycle.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void TrafficLights::Start() {
  // Logged but not fatal: the cycle still starts below.
  if (!redLight || !yellowLight || !greenLight)
    engine::log::Error("Traffic light '{}' is missing a lamp: its cycle shows only the lamps it has",
                       sceneObject().path());
  if (!trafficLightCamera)
    engine::log::Error("Traffic light '{}' has no close-up camera to show", sceneObject().path());
  // The close-up stays off until the player's vehicle enters the trigger.
  Show(trafficLightCamera, false);
  // Runs up to its first wait at once, so lights created together start red together and stay in step.
  StartSequence(ManageTrafficLights());
}

// Red from 0 to 3 seconds, yellow to 6, green to 9, then red again, without end. `hasEntered` is
// false during red alone, and that is what the exit test reads.
engine::Sequence TrafficLights::ManageTrafficLights() {
  for (;;) {
    ToggleTrafficLights(true, false, false);
    Show(trafficBarrier, true);
    // Each red phase arms the penalty again, and a penalty disarms it, so one red costs health at
    // most once.
    hasEntered = false;
    co_await engine::Wait(kPhaseSeconds);
    ToggleTrafficLights(false, true, false);
    // The barrier stays up through yellow although leaving is already free of penalty; it opens on
    // green.
    Show(trafficBarrier, true);
    hasEntered = true;
    co_await engine::Wait(kPhaseSeconds);
    ToggleTrafficLights(false, false, true);
    Show(trafficBarrier, false);
    hasEntered = true;
    co_await engine::Wait(kPhaseSeconds);
  }
}

void TrafficLights::ToggleTrafficLights(bool _isRed, bool _isYellow, bool _isGreen) {
  Show(redLight, _isRed);
  Show(yellowLight, _isYellow);
  Show(greenLight, _isGreen);
}

// The camera and the display container are switched together, so the view is not rendered without
// a place to show it.
void TrafficLights::ShowCloseUp(bool shown) {
  Show(trafficLightCamera, shown);
  if (GameManager* gm = GameManager::Instance()) Show(gm->rawImageContainer, shown);
}

void TrafficLights::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowCloseUp(true);
}

void TrafficLights::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Only the light at the moment of leaving counts; a vehicle standing still may leave on red.
  if (PenaltySteps(*this, kRulePenalty, !hasEntered && PlayerVehicleSpeed() > 0)) hasEntered = true;
  // Runs whether or not a penalty was taken, so the close-up does not outlast the visit.
  ShowCloseUp(false);
}

ENGINE_REGISTER_TYPE(TrafficLights) {
  // Assigned from outside and not looked up in code, which is why `Start` reports the missing
  // ones.
  type.Field("redLight", &TrafficLights::redLight);
  type.Field("yellowLight", &TrafficLights::yellowLight);
  type.Field("greenLight", &TrafficLights::greenLight);
  type.Field("trafficLightCamera", &TrafficLights::trafficLightCamera);
  type.Field("trafficBarrier", &TrafficLights::trafficBarrier);
}

}  // namespace parkwell
