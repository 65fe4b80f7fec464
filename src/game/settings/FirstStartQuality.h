// The graphics quality of a first start: until the player has chosen one ("QualitySetting" is not in the store),
// the game tries the levels from the best down, a few seconds each, and keeps the first at which the machine
// draws its frames at 60 a second. The player's choice in the settings always wins and is never measured over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

namespace parkwell {

class FirstStartQuality : public engine::Behaviour {
 public:
  float targetFrameRate = 60;
  float tolerance = 0.1f;   // a median frame time up to this share over the target's still counts as keeping up
  int warmUpFrames = 30;    // frames after a level change that are not counted
  int sampleFrames = 90;    // frames whose median decides
  bool measureHeadless = false;  // headless runs draw nothing, so they measure nothing unless asked (tests)

  void Start() override;

 private:
  engine::Sequence Measure();
};

}  // namespace parkwell
