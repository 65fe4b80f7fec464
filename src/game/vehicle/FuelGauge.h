// The fuel gauge of the heads-up display: a car that uses fuel (a level played short of it) shows its tank, so
// the driver sees it run low and fill up at a fuel pickup. A car with no fuel use shows no gauge.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace parkwell {

class FuelGauge : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> gauge;  // the panel, shown only while the car uses fuel
  engine::Ref<engine::Image> bar;          // filled to the tank's share of its capacity
  float lowShare = 0.2f;                   // at or below this share the bar takes `lowColor`
  engine::Color color{0.95f, 0.7f, 0.15f, 1};
  engine::Color lowColor{0.95f, 0.2f, 0.15f, 1};

  void Update() override;
};

}  // namespace parkwell
