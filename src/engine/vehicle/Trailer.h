// A trailer: its own rigid body on its own wheels (a VehicleController with the engine off, added when missing),
// hitched to a point of a vehicle by a ball joint. Hiding it (deactivating its object) takes it out of the
// simulation; showing it again puts it back behind the vehicle, at the hitch, moving with it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

class Transform;
class VehicleController;

class Trailer final : public Behaviour {
 public:
  Ref<VehicleController> vehicle;  // what pulls it
  Ref<Transform> hitchPoint;       // the tow ball on the vehicle; without one, vehicleHitch is used
  Vec3 vehicleHitch{0, 0.4f, -2.4f};  // in the vehicle's local space
  Vec3 trailerHitch{0, 0.4f, 2.2f};   // the trailer's coupling, in its own local space

  void Show();
  void Hide();
  bool shown() const;
  bool hitched() const { return joint_ != 0; }
  // Where the two halves of the hitch are now; apart by more than a few centimetres means trouble.
  Vec3 VehicleHitchWorld() const;
  Vec3 TrailerHitchWorld() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Attach();
  void Detach();

  PhysicsSystem::JointId joint_ = 0;
  Ref<VehicleController> attachedTo_;
};

}  // namespace engine
