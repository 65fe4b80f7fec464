// The vehicle package's settings and scene manager for one world: how the player's vehicle is controlled, which
// vehicle is the player's, and where its input comes from. The game's on-screen controls register the input
// source; the desktop controller type reads the keyboard directly, for debugging.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/vehicle/VehicleInput.h"

namespace engine {

class InputActions;

class Input;
class VehicleController;
class World;

enum class VehicleControllerType { Mobile, Desktop };

class VehiclePackage final : public System {
 public:
  using Listener = std::function<void()>;
  using ListenerId = int;
  static constexpr int kMobileControlKinds = 4;

  // The world's package, added on first use.
  static VehiclePackage& Of(World& world);

  VehicleControllerType controllerType() const { return controllerType_; }
  // Raises the controller-type event when the type changes.
  void SetControllerType(VehicleControllerType type);
  // Which on-screen layout the mobile type uses (0..3). Only stored: the game's controls read it.
  int mobileControlKind() const { return mobileControlKind_; }
  void SetMobileControlKind(int kind);
  float tiltSensitivity = 1;

  VehicleController* playerVehicle() const { return player_.get(); }
  // Raises the player-vehicle event when the vehicle changes; null means none.
  void SetPlayerVehicle(VehicleController* vehicle);

  ListenerId OnControllerTypeChanged(Listener listener) { return Add(typeListeners_, std::move(listener)); }
  ListenerId OnPlayerVehicleChanged(Listener listener) { return Add(vehicleListeners_, std::move(listener)); }
  void RemoveListener(ListenerId id);

  // The mobile type's input: set by the game's on-screen controls (tests set their own).
  void SetPlayerInputSource(VehicleInputSource source) { playerSource_ = std::move(source); }
  bool hasPlayerInputSource() const { return static_cast<bool>(playerSource_); }
  // This step's input for the player vehicle, by the controller type, passed through the tap when one is set.
  VehicleInput ReadPlayerInput(World& world, const VehicleController& vehicle) const;
  // Sees the player's input of every step and returns what the vehicle takes: a recorder notes it and hands it
  // on, a replay hands back its own. Null: the input goes through as it is.
  using InputTap = std::function<VehicleInput(const VehicleInput&)>;
  void SetPlayerInputTap(InputTap tap) { tap_ = std::move(tap); }
  // Arrows or WASD, Space for the handbrake, Shift for boost; back when stopped selects reverse.
  static VehicleInput ReadKeyboard(const Input& input, const InputActions& actions, const VehicleController& vehicle);

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  ListenerId Add(std::vector<Entry>& list, Listener fn);
  static void Raise(const std::vector<Entry>& list);

  VehicleControllerType controllerType_ = VehicleControllerType::Mobile;
  int mobileControlKind_ = 0;
  Ref<VehicleController> player_;
  VehicleInputSource playerSource_;
  InputTap tap_;
  std::vector<Entry> typeListeners_, vehicleListeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
