// The autopilot's presses of the game's buttons.
#include "game/autopilot/AutopilotPress.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace parkwell::autopilot {

engine::Button* ButtonFor(const engine::SceneObject* root, std::string_view method) {
  if (!root) return nullptr;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
    for (const auto& call : b->onClick.calls()) {
      if (call.method && call.method->name == method) return b;
    }
  }
  return nullptr;
}

bool PressButtonFor(const engine::SceneObject* root, std::string_view method) {
  engine::Button* button = ButtonFor(root, method);
  if (!button) return false;
  if (button->interactable) button->Press();
  return true;
}

}  // namespace parkwell::autopilot
