// How the autopilot touches the game's buttons: as a finger would, so that a press runs the button's whole call
// list and is seen by whatever listens to presses (a run recorder).
#pragma once

#include <string_view>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace parkwell::autopilot {

// The button under `root` (inactive ones included) whose click calls the game operation `method`, or null.
engine::Button* ButtonFor(const engine::SceneObject* root, std::string_view method);

// Presses the button for `method` under `root` when it is there to be pressed. False when the scene has no such
// button (the caller then calls the operation itself); true when the button exists, pressed or not.
bool PressButtonFor(const engine::SceneObject* root, std::string_view method);

}  // namespace parkwell::autopilot
