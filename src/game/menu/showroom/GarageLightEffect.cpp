// Garage flicker. The material is shared, so every renderer that uses it flickers together.
#include "game/menu/showroom/GarageLightEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace parkwell {

namespace {
constexpr float kFlashSeconds = 0.3f;
constexpr float kRestMinSeconds = 2;
constexpr float kRestMaxSeconds = 4;
}  // namespace

void GarageLightEffect::Start() { StartSequence(Flicker()); }

engine::Sequence GarageLightEffect::Flicker() {
  co_await engine::Wait(kFlashSeconds);
  for (;;) {
    if (_garageMaterial) _garageMaterial->SetColor(defaultColor);
    co_await engine::Wait(random().Range(kRestMinSeconds, kRestMaxSeconds));
    if (_garageMaterial) _garageMaterial->SetColor(changeColor);
    co_await engine::Wait(kFlashSeconds);
  }
}

ENGINE_REGISTER_TYPE(GarageLightEffect) {
  type.Field("_garageMaterial", &GarageLightEffect::_garageMaterial);
  type.Field("defaultColor", &GarageLightEffect::defaultColor);
  type.Field("changeColor", &GarageLightEffect::changeColor);
}

}  // namespace parkwell
