// Tells the player when their progress is not being kept: a banner that names the reason (a full disk, a
// read-only folder, another copy of the game holding the save), or that a damaged save was replaced by a fresh one
// and where the old file is kept; and, for the first seconds of a run, that the last run crashed and where its
// report is. It sits on a canvas of each scene and hides itself while all is well.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/StringTable.h"

namespace engine {
class Text;
}

namespace parkwell {

class SaveStatusNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> banner;  // shown while there is something to tell
  engine::Ref<engine::Text> message;
  float checkInterval = 0.5f;  // real-time seconds between looks at the store
  float crashNoticeSeconds = 20;  // how long after the start the last run's crash is told of (real time)

  void Start() override;
  void Update() override;

  // What the banner says for the store's state; empty when there is nothing to tell.
  static std::string Describe(const std::string& saveProblem, const std::string& resetSaveKeptAt,
                              const std::string& crashReport = {},
                              const engine::StringTable& strings = engine::StringTable::Untranslated());

 private:
  void Refresh();
  float nextCheck_ = 0;
};

}  // namespace parkwell
