// Package settings, the player vehicle, their change events and the player's input.
#include "engine/vehicle/VehiclePackage.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// Holds one world's choice of controller type and player vehicle, tells listeners when either
// changes, and turns the controller type into input for the player's vehicle. Setters store the
// new value before raising the event, so a listener that queries the package sees the new state.
// Input comes from the keyboard for the desktop type and otherwise from the registered source.
VehiclePackage& VehiclePackage::Of(World& world) {
  if (auto* p = world.GetSystem<VehiclePackage>()) return *p;
  return *world.AddSystem(std::make_unique<VehiclePackage>());
}

void VehiclePackage::SetControllerType(VehicleControllerType type) {
  if (type == controllerType_) return;
  controllerType_ = type;
  Raise(typeListeners_);
}

void VehiclePackage::SetMobileControlKind(int kind) {
  // Out-of-range kinds are pulled to the nearest valid one, so 7 is stored as 3.
  mobileControlKind_ = std::clamp(kind, 0, kMobileControlKinds - 1);
}

void VehiclePackage::SetPlayerVehicle(VehicleController* vehicle) {
  if (player_.get() == vehicle) return;
  player_ = vehicle;
  Raise(vehicleListeners_);
}

VehiclePackage::ListenerId VehiclePackage::Add(std::vector<Entry>& list, Listener fn) {
  // Both lists draw ids from one counter, so an id is unique across them and RemoveListener can
  // search both without knowing the event.
  list.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void VehiclePackage::RemoveListener(ListenerId id) {
  auto drop = [id](const Entry& e) { return e.id == id; };
  std::erase_if(typeListeners_, drop);
  std::erase_if(vehicleListeners_, drop);
}

void VehiclePackage::Raise(const std::vector<Entry>& list) {
  // A snapshot: listeners may subscribe or unsubscribe while they run.
  const std::vector<Entry> snapshot = list;
  // A listener removed during this round is still called in it, and one added waits for the next
  // event.
  for (const Entry& e : snapshot) {
    if (e.fn) e.fn();
  }
}

VehicleInput VehiclePackage::ReadPlayerInput(World& world, const VehicleController& vehicle) const {
  VehicleInput in;
  if (controllerType_ == VehicleControllerType::Desktop) in = ReadKeyboard(world.input(), InputActions::Of(world), vehicle);
  else if (playerSource_) in = playerSource_();
  return tap_ ? tap_(in) : in;
}

VehicleInput VehiclePackage::ReadKeyboard(const Input& input, const InputActions& actions,
                                          const VehicleController& vehicle) {
  VehicleInput in;
  const bool forward = actions.Held("Gas", input);
  const bool back = actions.Held("Brake", input);
  const bool left = actions.Held("SteerLeft", input);
  const bool right = actions.Held("SteerRight", input);
  in.steerInput = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  in.handbrakeInput = actions.Held("Handbrake", input) ? 1.0f : 0.0f;
  in.boostInput = actions.Held("Boost", input) ? 1.0f : 0.0f;
  const bool reversing = vehicle.inReverse();
  if (forward) {
    in.throttleInput = 1;
    if (reversing) in.gearInput = 1;
  }
  if (back) {
    // Back brakes while rolling forwards, then drives backwards once (nearly) stopped.
    if (reversing || vehicle.speed < 1.0f) {
      in.throttleInput = 1;
      in.gearInput = -1;
    } else {
      in.brakeInput = 1;
    }
  }
  if (forward && reversing && vehicle.speed >= 1.0f) {
    in.throttleInput = 0;
    in.brakeInput = 1;
    in.gearInput = 0;
  }
  return in;
}

}  // namespace engine
