// The weather a level starts in, for levels that are not played in the sun: on its first frame it asks the
// gameplay manager for the night or the rainy look (with its reflection probe, and the rain in front of the
// camera), a thunder storm (the rainy look with lightning), or whatever the manager's random draw gives. A level
// template carries it on any of its objects; without it a level keeps the scene's look.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class LevelWeather : public engine::Behaviour {
 public:
  enum Weather { kSunny = 0, kRainy = 1, kNight = 2, kStorm = 3, kRandom = 4 };
  int weather = kSunny;

  void Start() override;
};

}  // namespace parkwell
