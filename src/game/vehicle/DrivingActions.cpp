// The game's own driving actions beside the pedals and the steering (which the engine's driving widgets
// register): the buttons of the driving screen that a key or pad button presses, with their default buttons.
// The controls screen lets the player rebind them; the scenes' shortcuts and the horn name them.
#include "engine/core/InputActions.h"

namespace parkwell {

namespace {

using K = engine::Key;
using P = engine::GamepadButton;

bool Drive(const char* name, std::vector<K> keys, std::vector<P> buttons) {
  return engine::RegisterInputAction(name, "Drive", {std::move(keys), std::move(buttons)});
}

[[maybe_unused]] const bool kRegistered =
    Drive("DriveGear", {K::F}, {P::Y}) && Drive("ReverseGear", {K::R}, {P::X}) &&
    Drive("Horn", {K::H}, {P::LeftStick}) && Drive("Camera", {K::V}, {P::RightShoulder}) &&
    Drive("Pause", {K::Escape, K::P}, {P::Start}) && Drive("ResetCar", {K::Backspace}, {P::Back}) &&
    Drive("StartEngine", {K::Return, K::E}, {P::A}) && Drive("StopEngine", {K::Q}, {}) &&
    Drive("SwitchControls", {K::C}, {});

}  // namespace

}  // namespace parkwell
