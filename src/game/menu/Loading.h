// The loading panel: switching it on is all a caller does; it loads its scene in the background, shows the
// progress and a tip, and lets the scene switch over once the load reaches 90 per cent.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkwell {

class Loading : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> filler;
  engine::Ref<engine::Text> progressText;
  int sceneIndex = 0;
  bool showTips = false;
  std::vector<engine::Ref<engine::SceneObject>> tips;

  void Awake() override;
  void Start() override;

 private:
  engine::Sequence LoadScene();
};

}  // namespace parkwell
