// The graphics quality of a first start: until the player has chosen one ("QualitySetting" is not in the store),
// the game tries the levels from the platform's starting one down (the best on the desktop), a few seconds each,
// then the lowest level at smaller render scales, and keeps the first step at which the machine draws its frames
// at 60 a second. The player's choices in the settings always win and are never measured over. Every start also
// puts the stored render scale in force.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

namespace parkwell {

class FirstStartQuality : public engine::Behaviour {
 public:
  float targetFrameRate = 60;
  float tolerance = 0.1f;   // a median frame time up to this share over the target's still counts as keeping up
  int warmUpFrames = 30;    // frames after a change that are not counted
  int sampleFrames = 90;    // frames whose median decides
  bool measureHeadless = false;  // headless runs draw nothing, so they measure nothing unless asked (tests)

  void Start() override;

  // One step tried: a quality level at a render scale (per cent).
  struct Step {
    int quality;
    int renderScale;
  };
  static constexpr Step kSteps[] = {{2, 100}, {1, 100}, {0, 100}, {0, 75}, {0, 50}};

 private:
  engine::Sequence Measure();
  void Apply(const Step& step);
};

}  // namespace parkwell
