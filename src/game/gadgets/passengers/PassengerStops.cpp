// The taxi stop: when the walk begins, what the figure walks to, and when it is over.
#include "game/gadgets/passengers/PassengerStops.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/rules/npc/Walkers.h"

namespace parkwell {

void PassengerStop::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.emplace_back(&other);
}

void PassengerStop::OnTriggerExit(engine::Collider& other) {
  inside_.erase(std::remove(inside_.begin(), inside_.end(), &other), inside_.end());
}

bool PassengerStop::CarStandsHere() const {
  if (inside_.empty()) return false;
  const GameManager* gm = GameManager::Instance();
  return gm && gm->selectedVehicleController && gm->selectedVehicleController->speed <= standSpeed;
}

void PassengerStop::Follow() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return;
  const engine::Transform& car = gm->selectedVehicle->transform();
  if (door) {
    engine::Transform& t = door->transform();
    const engine::Vec3 at = car.TransformPoint(doorOffset);
    t.SetPosition({at.x, t.position().y, at.z});
    t.SetRotation(car.rotation());
  }
  if (seat) seat->transform().SetPositionAndRotation(car.TransformPoint(seatOffset), car.rotation());
}

bool PassengerStop::WalkOver() const {
  if (!walker) return true;
  // A boarding figure loses its walk once it is seated; one getting out stops walking at the end of its way.
  const PassengerWalk* walk = walker->GetComponent<PassengerWalk>();
  if (!walk) return true;
  return dynamic_cast<const passenger_Drop*>(walk) && !walk->iswalk;
}

void PassengerStop::Update() {
  if (done_) return;
  if (!begun_) {
    if (!CarStandsHere()) return;
    begun_ = true;
    Follow();
    if (walker) {
      if (walkerFromDoor && door) walker->transform().SetPosition(door->transform().position());
      walker->SetActive(true);
    } else {
      engine::log::Warn("Passenger stop '{}' has no walker: it is over as soon as the car stops", sceneObject().path());
    }
    onArrive.Invoke();
    return;
  }
  Follow();
  if (WalkOver()) {
    done_ = true;
    onDone.Invoke();
  }
}

ENGINE_REGISTER_TYPE(PassengerStop) {
  type.Field("walker", &PassengerStop::walker);
  type.Field("door", &PassengerStop::door);
  type.Field("seat", &PassengerStop::seat);
  type.Field("doorOffset", &PassengerStop::doorOffset);
  type.Field("seatOffset", &PassengerStop::seatOffset);
  type.Field("walkerFromDoor", &PassengerStop::walkerFromDoor);
  type.Field("standSpeed", &PassengerStop::standSpeed);
  type.Field("onArrive", &PassengerStop::onArrive);
  type.Field("onDone", &PassengerStop::onDone);
}

}  // namespace parkwell
