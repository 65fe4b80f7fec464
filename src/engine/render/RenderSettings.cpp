// Quality presets.
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::SetLevel(int newLevel) {
  level = std::clamp(newLevel, 0, 2);
  switch (level) {
    case 0:
      shadows = ShadowQuality::None;
      pixelLightCount = 0;
      maxPixelRatio = 1;
      pixelBudget = 0;
      break;
    case 1:
      shadows = ShadowQuality::Hard;
      shadowResolution = 1024;
      pixelLightCount = 0;
      maxPixelRatio = 1.5f;
      pixelBudget = 1920.0f * 1080.0f;
      break;
    default:
      shadows = ShadowQuality::Soft;
      shadowResolution = 1536;
      pixelLightCount = 1;
      maxPixelRatio = 2;
      pixelBudget = 2560.0f * 1440.0f;
      break;
  }
}

}  // namespace engine
