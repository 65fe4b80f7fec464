// The level clock: counts down while the manager's timeRunning is set, shows minutes and seconds, turns red in
// the last ten seconds and fails the level at zero.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace parkwell {

class TimerController : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> clockObj;
  engine::Ref<engine::Text> timerText;
  bool useSeconds = false;
  float time = 0;
  float minutes = 0;
  float seconds = 0;

  void Start() override;
  void Update() override;
  void TimeRunningState(bool state);
  // Shows a remaining time t.
  void Display(float t);
};

}  // namespace parkwell
