// A canvas group fades and locks a whole subtree: alpha multiplies every graphic below it, interactable false
// makes its controls ignore input, blocksRaycasts false lets touches pass through it. Nested groups combine.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// What the groups above (and on) an object say about it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
