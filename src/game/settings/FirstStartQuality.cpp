#include "game/settings/FirstStartQuality.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/SetGraphicsQuality.h"

namespace parkwell {

void FirstStartQuality::Start() {
  if (prefs().HasKey(keys::kQualitySetting)) return;
  auto* render = world().GetSystem<engine::RenderSystem>();
  if (!render || (render->backend().isNull() && !measureHeadless)) return;
  StartSequence(Measure());
}

engine::Sequence FirstStartQuality::Measure() {
  const float budget = (1 + tolerance) / targetFrameRate;
  for (int level = 2; level >= 0; --level) {
    ApplyGraphicsQuality(world(), level);
    for (int i = 0; i < warmUpFrames; ++i) co_await engine::NextFrame();
    std::vector<float> frames;
    for (int i = 0; i < sampleFrames; ++i) {
      co_await engine::NextFrame();
      frames.push_back(time().unscaledDeltaTime);
    }
    if (prefs().HasKey(keys::kQualitySetting)) co_return;  // the player chose meanwhile
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    if (level == 0 || frames[frames.size() / 2] <= budget) {
      prefs().SetInt(keys::kQualitySetting, level);
      co_return;
    }
  }
}

ENGINE_REGISTER_TYPE(FirstStartQuality) {
  type.Field("targetFrameRate", &FirstStartQuality::targetFrameRate);
  type.Field("tolerance", &FirstStartQuality::tolerance);
  type.Field("warmUpFrames", &FirstStartQuality::warmUpFrames);
  type.Field("sampleFrames", &FirstStartQuality::sampleFrames);
  type.Field("measureHeadless", &FirstStartQuality::measureHeadless);
}

}  // namespace parkwell
