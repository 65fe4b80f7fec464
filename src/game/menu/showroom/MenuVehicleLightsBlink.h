// A showroom vehicle's lights pulse for a while each time the vehicle is shown, then go dark.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"

namespace parkwell {

class MenuVehicleLightsBlink : public engine::Behaviour {
 public:
  float duration = 0.5f;     // half period of the pulse, seconds
  float timerDuration = 8;   // how long the pulse runs, seconds
  engine::Ref<engine::LensFlare> headLight1, headLight2, brakeLight1, brakeLight2, indicator1, indicator2;

  void OnEnable() override;
  void StartVehicleLightsBlinking();

 private:
  engine::Sequence LightsBlinking();
  // Head and brake lights at `lights`, indicators at `indicators`.
  void SetBrightness(float lights, float indicators);
};

}  // namespace parkwell
