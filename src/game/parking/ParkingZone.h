// The end of a marked bay: once the bay is fully occupied the vehicle is braked and glided onto the bay's
// parking pose, and the glide's delayed events count as parking time in the parking zone, which then wins the
// level with the circling camera, a light pulse and particles.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace parkwell {

class VehicleLightsBlink;

enum class PositionDropDown { Center = 0, CurrentPosition = 1 };

// Glides the player's vehicle onto `parkingPosition` each time the bay reports full occupancy. Every glide
// raises `OnPlayerTransformSet` once per frame, each half a second late; glides started by repeated events
// overlap, and each moves the vehicle and raises its own events.
class SetVehicleTransform : public engine::Behaviour {
 public:
  PositionDropDown MoveTo = PositionDropDown::Center;
  // The two values MoveTo is compared with.
  PositionDropDown center = PositionDropDown::Center;
  PositionDropDown currentPosition = PositionDropDown::CurrentPosition;
  engine::Ref<engine::Transform> parkingPosition;
  float duration = 5;
  // The one wait every delayed event uses, in scaled seconds.
  const float invokeDelay = 0.5f;

  static engine::StaticEvent OnPlayerTransformSet;

  void OnEnable() override;
  void OnDisable() override;

  // Starts one glide. A bay that leaves the vehicle where it is sets `duration` to 0 for good, so its glides
  // only brake and raise nothing.
  void StartLerp();

  // The fraction of the remaining horizontal gap closed at `time` into a glide of `D` seconds. Divided by D
  // twice: with D = 5 it reaches only 0.2 at the end.
  static float GlideFactor(float time, float D) { return time / D / D; }

 private:
  // `targetPosition` is not used: the glide always heads for `parkingPosition`.
  engine::Sequence LerpPosition(engine::Ref<engine::Transform> targetPosition, float _duration);
  engine::Sequence InvokeDelay();

  engine::StaticEvent::Subscription onInAllTriggers_;
  bool reportedMissingPosition_ = false;
};

// The parking zone: counts glide events (and, with `useProcessWin`, stays of the vehicle in its own trigger
// volume) as parking time. From the first counted moment the vehicle is invincible, the clock stops and the
// level is marked as won; at `parkingDelay` a winning zone starts the win, again at every later count.
class ParkingBehaviour : public engine::Behaviour {
 public:
  bool useProcessWin = true;
  float parkingDelay = 5;
  std::vector<engine::Ref<engine::SceneObject>> levelWinParticles;
  engine::Ref<engine::SceneObject> arrowObj;
  bool isWining = false;
  float elapsed = 0;
  bool useVehicleLightBlinking = false;
  engine::Ref<VehicleLightsBlink> vehicleLightsBlinking;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // One parking-time step: one scaled time step more of parking.
  void ProcessWin();

 private:
  engine::Sequence LevelWon(float _delay);
  engine::Sequence ExitDelay();
  void ToggleLevelWinParticles(bool state);

  engine::StaticEvent::Subscription onPlayerTransformSet_;
};

}  // namespace parkwell
