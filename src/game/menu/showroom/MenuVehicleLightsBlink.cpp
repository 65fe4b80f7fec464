// Showroom light pulse: each frame the lights are set, then put out after the frame, so the pulse leaves them
// dark the moment it stops.
#include "game/menu/showroom/MenuVehicleLightsBlink.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace parkwell {

namespace {
constexpr float kLightsPeak = 0.5f;
constexpr float kIndicatorsPeak = 0.15f;
}  // namespace

void MenuVehicleLightsBlink::OnEnable() { StartVehicleLightsBlinking(); }

void MenuVehicleLightsBlink::StartVehicleLightsBlinking() { StartSequence(LightsBlinking()); }

void MenuVehicleLightsBlink::SetBrightness(float lights, float indicators) {
  for (const auto* flare : {&headLight1, &headLight2, &brakeLight1, &brakeLight2}) {
    if (*flare) (*flare)->brightness = lights;
  }
  for (const auto* flare : {&indicator1, &indicator2}) {
    if (*flare) (*flare)->brightness = indicators;
  }
}

engine::Sequence MenuVehicleLightsBlink::LightsBlinking() {
  float countdown = timerDuration;
  while (countdown > 0) {
    countdown -= time().deltaTime;
    const float c =
        duration > 0 ? engine::Clamp01(engine::PingPong(static_cast<float>(time().time), duration) / duration) : 0;
    SetBrightness(kLightsPeak * c, kIndicatorsPeak * c);
    co_await engine::NextFrame();
    SetBrightness(0, 0);
  }
}

ENGINE_REGISTER_TYPE(MenuVehicleLightsBlink) {
  type.Field("duration", &MenuVehicleLightsBlink::duration);
  type.Field("timerDuration", &MenuVehicleLightsBlink::timerDuration);
  type.Field("headLight1", &MenuVehicleLightsBlink::headLight1);
  type.Field("headLight2", &MenuVehicleLightsBlink::headLight2);
  type.Field("brakeLight1", &MenuVehicleLightsBlink::brakeLight1);
  type.Field("brakeLight2", &MenuVehicleLightsBlink::brakeLight2);
  type.Field("indicator1", &MenuVehicleLightsBlink::indicator1);
  type.Field("indicator2", &MenuVehicleLightsBlink::indicator2);
  type.Method("StartVehicleLightsBlinking", &MenuVehicleLightsBlink::StartVehicleLightsBlinking);
}

}  // namespace parkwell
