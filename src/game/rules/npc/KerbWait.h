// A pedestrian's care at the kerb: about to step off the pavement onto the road (its next marker lower than the
// kerb while it stands on the pavement), it waits there while a vehicle (any moving body: the player's car, a
// patrol) is within `clearance`, and crosses once the road is clear. Put it before the NPCBehaviour it holds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class NPCBehaviour;

class KerbWait : public engine::Behaviour {
 public:
  float clearance = 12;     // m from the pedestrian to the nearest vehicle that keeps it waiting
  float kerbHeight = 0.05f; // a point at or above this is on the pavement
  engine::Ref<NPCBehaviour> walker;  // on the same object, taken when created if not set

  void Awake() override;
  void Update() override;
  // A waiting pedestrian still fails the level when it is hit, as a walking one does.
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool waiting() const { return waiting_; }

 private:
  bool VehicleNear() const;
  bool waiting_ = false;
};

}  // namespace parkwell
