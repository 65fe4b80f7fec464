// Marks the option a stored choice names: of its marks, the one at the index held under `key` is shown and
// the others hidden (the chosen mode's frame, the selected level's ring). It follows the store every frame, so
// a choice made anywhere shows at once. Inverted, it hides the chosen mark and shows the others (a part of a
// screen that one choice has no use for).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class StoredChoiceHighlight : public engine::Behaviour {
 public:
  std::string key;
  std::vector<engine::Ref<engine::SceneObject>> marks;
  bool inverted = false;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace parkwell
