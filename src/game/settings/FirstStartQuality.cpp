#include "game/settings/FirstStartQuality.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/SetGraphicsQuality.h"
#include "game/settings/SetRenderScale.h"

namespace parkwell {

void FirstStartQuality::Start() {
  ApplyRenderScale(world(), StoredRenderScale(prefs()));
  if (prefs().HasKey(keys::kQualitySetting)) return;
  auto* render = world().GetSystem<engine::RenderSystem>();
  if (!render || (render->backend().isNull() && !measureHeadless)) return;
  StartSequence(Measure());
}

void FirstStartQuality::Apply(const Step& step) {
  ApplyGraphicsQuality(world(), step.quality);
  ApplyRenderScale(world(), step.renderScale);
}

engine::Sequence FirstStartQuality::Measure() {
  const float budget = (1 + tolerance) / targetFrameRate;
  const std::size_t last = std::size(kSteps) - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const Step& step = kSteps[i];
    // The platform's starting level is the best it tries (the browser starts below the desktop).
    if (step.quality > engine::QualitySettings::kStartLevel) continue;
    // A render scale the player chose meanwhile stays; only the steps at it are tried.
    if (prefs().HasKey(keys::kRenderScale) && step.renderScale != StoredRenderScale(prefs())) continue;
    Apply(step);
    for (int f = 0; f < warmUpFrames; ++f) co_await engine::NextFrame();
    // A level started meanwhile puts the stored settings in force: the step is tried as it stands.
    Apply(step);
    std::vector<float> frames;
    for (int f = 0; f < sampleFrames; ++f) {
      co_await engine::NextFrame();
      frames.push_back(time().unscaledDeltaTime);
    }
    if (prefs().HasKey(keys::kQualitySetting)) {
      // The player chose a quality meanwhile, which is in force: the scale goes back to the stored one.
      ApplyRenderScale(world(), StoredRenderScale(prefs()));
      co_return;
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    const bool lastTried = i == last || (prefs().HasKey(keys::kRenderScale) && step.quality == 0);
    if (lastTried || frames[frames.size() / 2] <= budget) {
      prefs().SetInt(keys::kQualitySetting, step.quality);
      if (!prefs().HasKey(keys::kRenderScale)) prefs().SetInt(keys::kRenderScale, step.renderScale);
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
