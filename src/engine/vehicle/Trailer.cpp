// Hitching, unhitching and re-placing a trailer behind its vehicle.
#include "engine/vehicle/Trailer.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void Trailer::Awake() {
  // A trailer rolls on its wheels with no engine and no brakes of its own.
  if (!GetComponent<VehicleController>()) {
    auto* wheels = sceneObject().AddComponent<VehicleController>();
    wheels->engineRunning = false;
    wheels->canControl = false;
    wheels->brakeTorque = 0;
    wheels->downForce = 0;
  }
}

void Trailer::OnEnable() { Detach(); }  // attaches at the next fixed step, once the vehicle is known

void Trailer::OnDisable() { Detach(); }

void Trailer::OnDestroy() { Detach(); }

bool Trailer::shown() const { return sceneObject().activeSelf(); }

void Trailer::Show() { sceneObject().SetActive(true); }

void Trailer::Hide() { sceneObject().SetActive(false); }

Vec3 Trailer::VehicleHitchWorld() const {
  if (hitchPoint) return hitchPoint->position();
  if (!vehicle) return {0, 0, 0};
  const Transform& t = vehicle->transform();
  return t.position() + t.rotation() * vehicleHitch;
}

Vec3 Trailer::TrailerHitchWorld() const { return transform().position() + transform().rotation() * trailerHitch; }

void Trailer::FixedUpdate() {
  if (joint_ && attachedTo_.get() != vehicle.get()) Detach();
  if (!joint_ && vehicle) Attach();
}

void Trailer::Attach() {
  RigidBody* own = GetComponent<RigidBody>();
  RigidBody* pulling = vehicle->GetComponent<RigidBody>();
  if (!own || !pulling) return;
  // Line the trailer up behind the vehicle with its coupling on the tow ball, moving as the vehicle moves.
  const Transform& vt = vehicle->transform();
  const Vec3 ball = VehicleHitchWorld();
  const Quat q = vt.rotation();
  transform().SetPositionAndRotation(ball - q * trailerHitch, q);
  own->SetVelocity(pulling->velocity());
  own->SetAngularVelocity({0, 0, 0});
  const Vec3 onVehicle = glm::inverse(q) * (ball - vt.position());
  auto& physics = PhysicsSystem::Of(world());
  joint_ = physics.AddBallJoint(*pulling, onVehicle, *own, trailerHitch);
  attachedTo_ = vehicle;
}

void Trailer::Detach() {
  if (joint_) PhysicsSystem::Of(world()).RemoveJoint(joint_);
  joint_ = 0;
  attachedTo_.reset();
}

ENGINE_REGISTER_TYPE(Trailer) {
  type.Field("vehicle", &Trailer::vehicle);
  type.Field("hitchPoint", &Trailer::hitchPoint);
  type.Field("vehicleHitch", &Trailer::vehicleHitch);
  type.Field("trailerHitch", &Trailer::trailerHitch);
  type.Method("Show", &Trailer::Show);
  type.Method("Hide", &Trailer::Hide);
}

}  // namespace engine
