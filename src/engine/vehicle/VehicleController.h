// The driven vehicle: a rigid body on raycast wheels (Bullet's btRaycastVehicle) with an engine, an automatic
// gearbox, brakes, speed-sensitive steering, anti-roll bars, down force, boost and a fuel tank. Wheels are the
// WheelCollider components on child objects. The player vehicle takes its input from the package
// (VehiclePackage); any other from its own source (traffic AI, autopilot).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/Drivetrain.h"
#include "engine/vehicle/VehicleInput.h"

class btRaycastVehicle;

namespace engine {

class PhysicsSystem;
class RigidBody;
class VehicleRaycaster;
class WheelCollider;

class VehicleController final : public Behaviour {
 public:
  VehicleController();
  ~VehicleController() override;

  // --- Tuning ---
  float gearShiftingDelay = 0.35f;
  float gearShiftingThreshold = 0.75f;
  float clutchInertia = 0.25f;
  float maxEngineTorque = 250;
  float maxEngineTorqueAtRPM = 4500;
  float brakeTorque = 2000;  // N m per braked wheel at full brake
  // The share of the brake the running engine drags with while the gas is off, so a car let go of slows down
  // within a few lengths instead of rolling on across the lot; a stopped engine leaves only rolling resistance.
  float engineBraking = 0.09f;
  float maxspeed = 240;      // km/h
  float maxReverseSpeed = 40;  // km/h
  float downForce = 25;
  float minEngineRPM = 1000;
  float maxEngineRPM = 7000;
  float steerAngle = 40;                    // degrees at standstill
  float highspeedsteerAngle = 5;            // degrees at highspeedsteerAngleAtspeed and above
  float highspeedsteerAngleAtspeed = 200;   // km/h
  float steerSpeed = 160;                   // degrees per second the wheels turn
  float antiRollFrontHorizontal = 1000;
  float antiRollRearHorizontal = 1000;
  float antiRollVertical = 0;

  // --- Switches and tanks ---
  bool engineRunning = true;
  bool canControl = true;     // accepts input; without it only brakeInput and handbrakeInput, as set, apply
  bool manualReverse = false; // the reverse gear: while set, throttle drives backwards
  bool useNOS = false;
  float nosAmount = 100;      // 0..100, drains while boosting and refills slowly
  bool useFuelConsumption = false;
  float fuelTank = 62;        // litres
  float fuelTankCapacity = 62;
  float fuelConsumption = 0.05f;  // litres per second at full throttle and full engine speed

  // --- Engine sound: the AudioSource on this object, when there is one ---
  float idleEngineSoundVolume = 0.35f;
  float minEngineSoundVolume = 0.45f;
  float maxEngineSoundVolume = 0.9f;

  // --- This step's input (from the source while canControl; the game may force brakeInput to 1) ---
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float clutchInput = 0;
  float handbrakeInput = 0;
  float boostInput = 0;

  // --- Read-outs ---
  float speed = 0;  // km/h, never negative
  bool isDrifting = false;
  float engineRPM = 0;
  int currentGear = 1;  // -1 reverse
  // A wheel touches the ground, or the vehicle is (almost) standing.
  bool IsGrounded() const;
  bool inReverse() const { return manualReverse || reverseRequested_; }
  // Metres per second along the vehicle's forward axis, negative backwards.
  float forwardSpeed() const { return forwardSpeed_; }
  float steerDegrees() const { return steer_; }
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }
  btRaycastVehicle* raycastVehicle() const { return vehicle_.get(); }

  // Input for a vehicle that is not the player's.
  void SetInputSource(VehicleInputSource source) { source_ = std::move(source); }

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Axle {
    int left = -1, right = -1;
  };

  bool EnsureVehicle();
  void Build(RigidBody& body);
  void Drop();
  void ReadInput();
  void Drive(float dt);
  void Steer(float dt);
  void ApplyAids(RigidBody& body);
  void AntiRoll(RigidBody& body, const Axle& axle, float stiffness);
  void ReadWheels();
  void UpdateVisuals();
  void UpdateSound();
  DrivetrainTuning Tuning() const;

  PhysicsSystem* physics_ = nullptr;
  Ref<RigidBody> body_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<WheelCollider*> wheels_;  // owned by child objects; valid while vehicle_ lives
  std::vector<Ref<WheelCollider>> wheelRefs_;
  std::vector<Quat> modelRest_;         // each wheel model's rotation in the chassis frame at build time
  Axle front_, rear_;
  Drivetrain drivetrain_;
  VehicleInputSource source_;
  bool reverseRequested_ = false;
  int gearInput_ = 0;
  float steer_ = 0;
  float forwardSpeed_ = 0;
  bool warned_ = false;
};

}  // namespace engine
