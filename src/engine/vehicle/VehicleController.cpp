// Building the raycast vehicle from the wheels, and driving it each fixed step.
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleRaycaster.h"
#include "engine/vehicle/VehiclePackage.h"
#include "engine/vehicle/WheelCollider.h"

namespace engine {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kRollInfluence = 0.1f;  // how much of the side grip rolls the chassis; less keeps it upright
constexpr float kRollingResistance = 0.03f;  // brake share that stands for the tyres' rolling resistance
constexpr float kBrakeGrip = 0.6f;      // share of a wheel's grip its brake can use before it locks
const btVector3 kWheelDown(0, -1, 0);
// The axle points left so that the wheel's forward (up x axle) is +z, the vehicle's forward.
const btVector3 kWheelAxle(-1, 0, 0);

}  // namespace

VehicleController::VehicleController() = default;

// Unregisters the vehicle from the physics world before its memory goes.
VehicleController::~VehicleController() { Drop(); }

DrivetrainTuning VehicleController::Tuning() const {
  DrivetrainTuning t;
  t.maxEngineTorque = maxEngineTorque;
  t.maxEngineTorqueAtRPM = maxEngineTorqueAtRPM;
  t.minEngineRPM = minEngineRPM;
  // Keeps the limiter at least 100 above idle. TorqueAt divides by the distances from the peak to
  // both ends and clamps the peak between them, which needs a real gap.
  t.maxEngineRPM = std::max(maxEngineRPM, minEngineRPM + 100);
  t.gearShiftingDelay = gearShiftingDelay;
  t.gearShiftingThreshold = gearShiftingThreshold;
  t.clutchInertia = clutchInertia;
  return t;
}

bool VehicleController::IsGrounded() const {
  // At 5 km/h or less the wheels are not asked at all, so a slow vehicle counts as grounded even
  // when it hangs in the air.
  if (speed <= 5) return true;
  return std::any_of(wheels_.begin(), wheels_.end(), [](const WheelCollider* w) { return w->grounded_; });
}

// ---------------------------------------------------------------- building

bool VehicleController::EnsureVehicle() {
  RigidBody* body = GetComponent<RigidBody>();
  if (vehicle_ && (body_.get() != body || !body)) Drop();  // the body went away under us
  // wheels_ holds plain pointers, so one lost wheel discards the whole vehicle. The code below
  // then rebuilds it from the remaining wheels in the same call.
  for (const auto& w : wheelRefs_) {
    if (!w) {
      Drop();
      break;
    }
  }
  if (vehicle_) return true;
  if (!body) {
    if (!warned_) log::Error("VehicleController on '{}' needs a RigidBody on its object", sceneObject().name());
    warned_ = true;
    return false;
  }
  Build(*body);
  // Build gives up when the body has no Bullet body yet; the next fixed step tries again.
  return vehicle_ != nullptr;
}

void VehicleController::Build(RigidBody& body) {
  physics_ = &PhysicsSystem::Of(world());
  body.keepAwake = true;  // a sleeping chassis would ignore its engine
  btRigidBody* chassis = body.bulletBody();
  if (!chassis) return;
  raycaster_ = std::make_unique<VehicleRaycaster>(physics_->bulletWorld());
  // The wheel rays start at the chassis and could otherwise report the car itself as ground.
  raycaster_->Ignore(chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  // Right is x, up is y and forward is z, matching the wheel direction and axle above.
  vehicle_->setCoordinateSystem(0, 1, 2);
  body_ = &body;

  const Transform& t = transform();
  const Quat invQ = glm::inverse(t.rotation());
  const float mass = std::max(body.mass, 1.0f);
  wheels_.clear();
  wheelRefs_.clear();
  modelRest_.clear();
  for (WheelCollider* w : sceneObject().GetComponentsInChildren<WheelCollider>(true)) {
    // A trailer carried as a child has wheels of its own body: they are not this vehicle's.
    if (w->sceneObject().GetComponentInParent<RigidBody>() != &body) continue;
    // Bullet places a body by its centre of mass, so wheel positions are taken relative to that
    // point and not to the object's origin.
    const Vec3 centre = invQ * (w->transform().position() - t.position()) - body.centerOfMass;
    // The ray starts one suspension length above the wheel, so at rest length the wheel hangs
    // where it was placed: a centre at 0.3 with a distance of 0.2 starts at 0.5 and comes back to
    // 0.3.
    const Vec3 hardPoint = centre + Vec3(0, w->suspensionDistance, 0);
    btWheelInfo& info = vehicle_->addWheel(bt::ToBt(hardPoint), kWheelDown, kWheelAxle, w->suspensionDistance,
                                           w->radius, tuning, w->steered);
    info.m_suspensionStiffness = w->suspensionStiffness;
    info.m_wheelsDampingRelaxation = w->suspensionDamping;
    info.m_wheelsDampingCompression = w->suspensionDamping * 0.8f;
    info.m_frictionSlip = w->friction;
    info.m_rollInfluence = kRollInfluence;
    // Bullet wants centimetres here: 0.2 m becomes 20.
    info.m_maxSuspensionTravelCm = w->suspensionDistance * 100;
    // Lets a single wheel carry up to four times the vehicle's weight, for hard landings; a 1000
    // kg body gives 39240 N.
    info.m_maxSuspensionForce = mass * 9.81f * 4;
    Transform* model = w->wheelModel.get();
    if (!model && w->transform().childCount() > 0) model = w->transform().GetChild(0);
    // Stores the fallback child in the component, because UpdateVisuals looks only at wheelModel.
    if (model && !w->wheelModel) w->wheelModel = model;
    // The model's rotation relative to the chassis, kept so that models authored at an angle stay
    // right once spin and steering are added. A wheel without a model still gets an entry, to keep
    // the indices in step.
    modelRest_.push_back(model ? glm::normalize(invQ * model->rotation()) : Quat(1, 0, 0, 0));
    wheels_.push_back(w);
    wheelRefs_.emplace_back(w);
  }
  // Anti-roll bars join the outermost wheels of the front and of the rear.
  front_ = rear_ = {};
  // Front and rear are split at the centre of mass, and the wheel farthest out wins on each side:
  // of two left wheels at x -0.7 and -0.9, the second is taken. A wheel at exactly x = 0 joins
  // neither side, and an axle that lacks a side gets no anti-roll force.
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    const btVector3& p = vehicle_->getWheelInfo(i).m_chassisConnectionPointCS;
    Axle& axle = p.z() >= 0 ? front_ : rear_;
    auto x = [&](int k) { return vehicle_->getWheelInfo(k).m_chassisConnectionPointCS.x(); };
    if (p.x() < 0 && (axle.left < 0 || p.x() < x(axle.left))) axle.left = i;
    if (p.x() > 0 && (axle.right < 0 || p.x() > x(axle.right))) axle.right = i;
  }
  physics_->AddAction(*vehicle_, body);
  drivetrain_.Reset();
  engineRPM = engineRunning ? minEngineRPM : 0;
}

// Undoes Build, and does no more than clear empty members when nothing is built. The order
// matters: the physics world lets go of the vehicle first, and the vehicle is freed before the
// raycaster it points to.
void VehicleController::Drop() {
  if (vehicle_ && physics_) physics_->RemoveAction(*vehicle_);
  vehicle_.reset();
  raycaster_.reset();
  wheels_.clear();
  wheelRefs_.clear();
  modelRest_.clear();
  body_.reset();
}

void VehicleController::OnDisable() {
  if (!vehicle_) return;
  // Bullet keeps the last engine force until it is overwritten, so without this a disabled vehicle
  // would go on driving. The vehicle itself stays built, with its last brake and steering values.
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->applyEngineForce(0, i);
}

void VehicleController::OnDestroy() { Drop(); }

// ---------------------------------------------------------------- each step

void VehicleController::ReadInput() {
  VehicleInput in;
  bool have = false;
  // Being the package's player vehicle takes precedence over an input source set on this
  // controller.
  if (auto* package = world().GetSystem<VehiclePackage>(); package && package->playerVehicle() == this) {
    in = package->ReadPlayerInput(world(), *this);
    have = true;
  } else if (source_) {
    in = source_();
    have = true;
  }
  // brakeInput and handbrakeInput are left alone, so a vehicle that cannot be controlled can still
  // be held by its brakes. Zeroing the gear input leaves an earlier reverse request standing.
  if (!canControl) {
    throttleInput = steerInput = boostInput = clutchInput = 0;
    gearInput_ = 0;
    return;
  }
  if (!have) return;  // fields set by hand stay as they are
  throttleInput = std::clamp(in.throttleInput, 0.0f, 1.0f);
  brakeInput = std::clamp(in.brakeInput, 0.0f, 1.0f);
  steerInput = std::clamp(in.steerInput, -1.0f, 1.0f);
  clutchInput = std::clamp(in.clutchInput, 0.0f, 1.0f);
  handbrakeInput = std::clamp(in.handbrakeInput, 0.0f, 1.0f);
  boostInput = std::clamp(in.boostInput, 0.0f, 1.0f);
  gearInput_ = in.gearInput;
}

void VehicleController::FixedUpdate() {
  if (!EnsureVehicle()) return;
  RigidBody& body = *body_;
  const float dt = time().fixedDeltaTime;
  const Vec3 v = body.velocity();
  forwardSpeed_ = glm::dot(v, transform().forward());
  // Along the road only: the suspension's bounce is not speed (and at rest the step ends with the springs'
  // push against gravity in the velocity).
  const Vec3 up = transform().up();
  // Removes the part of the velocity along the vehicle's up axis, then converts: 10 m/s along the
  // road reads 36 km/h.
  speed = glm::length(v - up * glm::dot(v, up)) * kMsToKmh;
  ReadInput();
  // A gear input of zero keeps the last request, so a single press is enough to stay in reverse.
  if (gearInput_ < 0) reverseRequested_ = true;
  if (gearInput_ > 0) reverseRequested_ = false;
  // Needs forwardSpeed_ from above, and has to run before ApplyAids and the drift test, which use
  // the compression and contact it stores.
  ReadWheels();
  Drive(dt);
  Steer(dt);
  ApplyAids(body);
  const float lateral = glm::dot(v, transform().right());
  // Sliding sideways faster than 2.5 m/s while moving above 15 km/h, with at least one wheel on
  // the ground.
  isDrifting = speed > 15 && std::abs(lateral) > 2.5f &&
               std::any_of(wheels_.begin(), wheels_.end(), [](const WheelCollider* w) { return w->grounded_; });
}

void VehicleController::Drive(float dt) {
  const bool reverse = inReverse();
  const bool outOfFuel = useFuelConsumption && fuelTank <= 0;
  const bool engineOn = engineRunning && !outOfFuel;
  const bool boosting = useNOS && boostInput > 0.5f && nosAmount > 0 && throttleInput > 0;
  const int driven = static_cast<int>(std::count_if(wheels_.begin(), wheels_.end(),
                                                     [](const WheelCollider* w) { return w->driven; }));
  float radius = 0.34f;
  for (const WheelCollider* w : wheels_) {
    if (w->driven) radius = w->radius;
  }
  // Throttle against the way the car still rolls brakes it first.
  const bool against = throttleInput > 0 && (reverse ? forwardSpeed_ > 0.5f : forwardSpeed_ < -0.5f);
  Drivetrain::Step step;
  step.throttle = against ? 0.0f : throttleInput;
  step.clutch = clutchInput;
  step.roadSpeed = forwardSpeed_;
  step.wheelRadius = radius;
  step.torqueScale = boosting ? 1.5f : 1.0f;
  step.reverse = reverse;
  step.engineOn = engineOn;
  step.dt = dt;
  float torque = drivetrain_.Update(Tuning(), step);
  engineRPM = drivetrain_.rpm();
  currentGear = drivetrain_.gear();

  // The limiter eases the drive off over the last per cent below the top speed.
  const float limit = reverse ? std::min(maxReverseSpeed, maxspeed) : maxspeed;
  const float band = std::max(limit * 0.01f, 0.5f);
  torque *= std::clamp((limit - speed) / band, 0.0f, 1.0f);

  float brake = std::max(brakeInput, against ? throttleInput : 0.0f);
  const bool idle = step.throttle < 0.05f;
  if (idle && std::abs(forwardSpeed_) < 0.3f) brake = std::max(brake, 0.5f);  // hold still, no creeping
  if (idle && brake == 0) brake = engineOn ? engineBraking : kRollingResistance;
  if (brake > 0.01f) torque = 0;  // Bullet applies a wheel's brake only while it has no drive

  const float substep = dt / static_cast<float>(std::max(physics_->substeps, 1));
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    const WheelCollider* w = wheels_[i];
    const float force = w->driven && driven > 0 ? torque / static_cast<float>(driven) / w->radius : 0.0f;
    float brakeForce = w->braked ? brakeTorque * brake / w->radius : 0.0f;
    if (w->handbrake && handbrakeInput > 0) {
      brakeForce = std::max(brakeForce, 1.5f * brakeTorque * handbrakeInput / w->radius);
    }
    // Bullet lets a brake pull up to twice the tyre's grip; a real tyre gives about its load times its grip.
    const float load = vehicle_->getWheelInfo(i).m_wheelsSuspensionForce;
    brakeForce = std::min(brakeForce, std::max(load, 0.0f) * w->friction * kBrakeGrip);
    vehicle_->applyEngineForce(brakeForce > 0 && w->handbrake && handbrakeInput > 0 ? 0.0f : force, i);
    vehicle_->setBrake(brakeForce * substep, i);
    // A pulled handbrake lets the rear slide.
    vehicle_->getWheelInfo(i).m_frictionSlip =
        w->friction * (w->handbrake && handbrakeInput > 0.5f ? 0.55f : 1.0f);
  }
  if (useFuelConsumption && engineOn) {
    fuelTank = std::max(0.0f, fuelTank - fuelConsumption * throttleInput * (engineRPM / maxEngineRPM) * dt);
  }
  fuelTank = std::min(fuelTank, fuelTankCapacity);
  nosAmount = std::clamp(nosAmount + (boosting ? -20.0f : 5.0f) * dt, 0.0f, 100.0f);
}

void VehicleController::Steer(float dt) {
  // Blends the steering limit with speed. With 40 degrees at rest and 10 degrees at 100 km/h, the
  // limit at 50 km/h is 25; beyond 100 it stays at 10.
  const float t = std::clamp(speed / std::max(highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f);
  const float limit = steerAngle + (highspeedsteerAngle - steerAngle) * t;
  // steer_ is in degrees and approaches the wanted angle by at most steerSpeed * dt a step; it
  // becomes radians only when handed to Bullet.
  steer_ = MoveTowards(steer_, steerInput * limit, steerSpeed * dt);
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    vehicle_->setSteeringValue(wheels_[i]->steered ? glm::radians(steer_) : 0.0f, i);
  }
}

void VehicleController::ApplyAids(RigidBody& body) {
  AntiRoll(body, front_, antiRollFrontHorizontal);
  AntiRoll(body, rear_, antiRollRearHorizontal);
  const Vec3 up = transform().up();
  // Grows linearly with speed in m/s: a downForce of 50 presses with 1000 N at 20 m/s.
  body.AddForce(-up * (downForce * glm::length(body.velocity())));
  if (antiRollVertical != 0) {
    // Damps pitching, so the nose does not dive and rear up under hard braking.
    const Vec3 right = transform().right();
    // Opposes the turning rate about the right axis, so it slows pitching without pulling the car
    // back to level.
    body.AddTorque(-right * (glm::dot(body.angularVelocity(), right) * antiRollVertical));
  }
}

void VehicleController::AntiRoll(RigidBody& body, const Axle& axle, float stiffness) {
  if (axle.left < 0 || axle.right < 0 || stiffness == 0) return;
  const WheelCollider* l = wheels_[axle.left];
  const WheelCollider* r = wheels_[axle.right];
  // When the left spring is compressed more, the body is lifted on the left and pressed down on
  // the right by the same amount, which resists the lean and adds no net force. Compressions of
  // 0.6 and 0.2 with a stiffness of 5000 give 2000 N on each side. A wheel in the air counts as 0.
  const float push = (l->compression_ - r->compression_) * stiffness;
  if (push == 0) return;
  const Vec3 up = transform().up();
  body.AddForceAtPosition(up * push, l->transform().position());
  body.AddForceAtPosition(-up * push, r->transform().position());
}

void VehicleController::ReadWheels() {
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    WheelCollider* w = wheels_[i];
    w->grounded_ = info.m_raycastInfo.m_isInContact;
    // Runs from 0 at rest length or in the air to 1 when fully pushed in: a length of 0.15 against
    // a rest length of 0.2 gives 0.25.
    w->compression_ =
        w->grounded_ ? std::clamp(1.0f - info.m_raycastInfo.m_suspensionLength / std::max(info.m_suspensionRestLength1, 1e-3f), 0.0f, 1.0f)
                     : 0.0f;
    // Derived from road speed, so it shows neither wheelspin nor locking and is negative when
    // rolling backwards.
    w->rpm_ = forwardSpeed_ / (2 * 3.14159265f * w->radius) * 60.0f;
    w->spin_ = info.m_rotation;
  }
}

// ---------------------------------------------------------------- each frame

void VehicleController::Update() {
  // Frames can come before the first fixed step has built the vehicle, or after the body has gone.
  if (!vehicle_ || !body_) return;
  UpdateVisuals();
  UpdateSound();
}

void VehicleController::UpdateVisuals() {
  // Worked out here rather than with Bullet's wheel transform, which assumes a right-handed basis and clears
  // the wheel's ground contact as a side effect.
  const Quat chassis = transform().rotation();
  const btTransform& pose = vehicle_->getRigidBody()->getCenterOfMassTransform();
  for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
    Transform* model = wheels_[i]->wheelModel.get();
    if (!model) continue;
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    // The connection point is relative to the centre of mass, as Build stored it, so it goes
    // through Bullet's body pose; the wheel then hangs below it by the current suspension length.
    const btVector3 centre = pose * info.m_chassisConnectionPointCS +
                             pose.getBasis() * info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    // Read from right to left, the wheel first spins about its axle and is then steered. The other
    // order would tilt the spin axis as the wheel rolls.
    const Quat turn = glm::angleAxis(info.m_steering, kVecUp) * glm::angleAxis(info.m_rotation, kVecRight);
    model->SetPositionAndRotation(bt::FromBt(centre), chassis * turn * modelRest_[i]);
  }
}

void VehicleController::UpdateSound() {
  auto* source = GetComponent<AudioSource>();
  if (!source) return;
  if (!engineRunning) {
    if (source->isPlaying()) source->Stop();
    return;
  }
  // Checked each frame, so the loop starts again once engineRunning is switched back on.
  if (source->clip() && !source->isPlaying()) {
    source->SetLoop(true);
    source->Play();
  }
  const float revs = std::clamp((engineRPM - minEngineRPM) / std::max(maxEngineRPM - minEngineRPM, 1.0f), 0.0f, 1.0f);
  // Two ramps over the rev range: under throttle from the minimum to the maximum volume, off
  // throttle from the idle to the minimum volume.
  const float volume = throttleInput > 0.05f
                           ? minEngineSoundVolume + (maxEngineSoundVolume - minEngineSoundVolume) * revs
                           : idleEngineSoundVolume + (minEngineSoundVolume - idleEngineSoundVolume) * revs;
  source->SetVolume(std::clamp(volume, 0.0f, 1.0f));
  // From 0.8 at idle to 2.0 at the limiter; 4000 rpm between 1000 and 7000 gives 1.4.
  source->SetPitch(0.8f + 1.2f * revs);
}

// ---------------------------------------------------------------- scene files

ENGINE_REGISTER_TYPE(VehicleController) {
  type.Field("gearShiftingDelay", &VehicleController::gearShiftingDelay);
  type.Field("gearShiftingThreshold", &VehicleController::gearShiftingThreshold);
  type.Field("clutchInertia", &VehicleController::clutchInertia);
  type.Field("maxEngineTorque", &VehicleController::maxEngineTorque);
  type.Field("maxEngineTorqueAtRPM", &VehicleController::maxEngineTorqueAtRPM);
  type.Field("brakeTorque", &VehicleController::brakeTorque);
  type.Field("engineBraking", &VehicleController::engineBraking);
  type.Field("maxspeed", &VehicleController::maxspeed);
  type.Field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
  type.Field("downForce", &VehicleController::downForce);
  type.Field("minEngineRPM", &VehicleController::minEngineRPM);
  type.Field("maxEngineRPM", &VehicleController::maxEngineRPM);
  type.Field("steerAngle", &VehicleController::steerAngle);
  type.Field("highspeedsteerAngle", &VehicleController::highspeedsteerAngle);
  type.Field("highspeedsteerAngleAtspeed", &VehicleController::highspeedsteerAngleAtspeed);
  type.Field("steerSpeed", &VehicleController::steerSpeed);
  type.Field("antiRollFrontHorizontal", &VehicleController::antiRollFrontHorizontal);
  type.Field("antiRollRearHorizontal", &VehicleController::antiRollRearHorizontal);
  type.Field("antiRollVertical", &VehicleController::antiRollVertical);
  type.Field("engineRunning", &VehicleController::engineRunning);
  type.Field("canControl", &VehicleController::canControl);
  type.Field("manualReverse", &VehicleController::manualReverse);
  type.Field("useNOS", &VehicleController::useNOS);
  type.Field("nosAmount", &VehicleController::nosAmount);
  type.Field("useFuelConsumption", &VehicleController::useFuelConsumption);
  type.Field("fuelTank", &VehicleController::fuelTank);
  type.Field("fuelTankCapacity", &VehicleController::fuelTankCapacity);
  type.Field("fuelConsumption", &VehicleController::fuelConsumption);
  type.Field("idleEngineSoundVolume", &VehicleController::idleEngineSoundVolume);
  type.Field("minEngineSoundVolume", &VehicleController::minEngineSoundVolume);
  type.Field("maxEngineSoundVolume", &VehicleController::maxEngineSoundVolume);
  type.Field("brakeInput", &VehicleController::brakeInput);
}

}  // namespace engine
