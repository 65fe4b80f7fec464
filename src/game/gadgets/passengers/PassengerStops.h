// A taxi stop: the pad a car has to stand on while a passenger walks to it and gets in, or gets out and walks
// away. It ties the passenger figures of Walkers.h to the car: the walker is hidden until the player's car stands
// still in the stop's volume, its door point and its seat follow the car from then on (so the figure walks to
// the car where it stands and, seated, rides in it), and call lists run when the walk begins and once it is over
// (the figure seated, or standing at the end of its way out). A level uses them to show the next stop or the
// goal only once the passenger is on board or has got out.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider;
}

namespace parkwell {

class PassengerWalk;

class PassengerStop : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> walker;  // a passenger or passenger_Drop figure, hidden until the car stands here
  engine::Ref<engine::SceneObject> door;    // kept beside the car's door, on the ground: where the figure walks
  engine::Ref<engine::SceneObject> seat;    // kept in the car: where a boarding figure sits
  engine::Vec3 doorOffset{-1.6f, 0, 0.3f};  // in the car's frame (y is left on the ground)
  engine::Vec3 seatOffset{-0.4f, 0.45f, -0.2f};
  bool walkerFromDoor = false;  // a figure getting out starts at the door
  float standSpeed = 2;         // km/h: the car counts as standing at or below this
  engine::CallList onArrive;    // the car has stopped here: the walk begins
  engine::CallList onDone;      // the figure is seated, or has walked away from the car

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool begun() const { return begun_; }
  bool done() const { return done_; }

 private:
  bool CarStandsHere() const;
  void Follow();
  bool WalkOver() const;

  std::vector<engine::Ref<engine::Collider>> inside_;  // the player's colliders in the volume
  bool begun_ = false, done_ = false;
};

}  // namespace parkwell
