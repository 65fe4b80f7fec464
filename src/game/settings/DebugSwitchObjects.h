// Developer tools in a scene, shown only while the engine's debug log is on (the command line's --verbose, unless
// the device tweaks keep it off): a player never sees them, a developer gets them with the log.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class DebugSwitchObjects : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;  // on with the debug log, off without it

  void Update() override;
};

}  // namespace parkwell
