// Developer tools in a scene, shown only in a run started with the debug log (the command line's --verbose) and
// while the log is on (the device tweaks may keep it off): a player never sees them, a developer gets them with
// the log. Tests, whose log is on, see them only when they ask for a developer's run.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class DebugSwitchObjects : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;  // on with the debug log, off without it
  static inline bool developerRun = false;  // the run was started with the debug log (the command line sets it)

  void Update() override;
};

}  // namespace parkwell
