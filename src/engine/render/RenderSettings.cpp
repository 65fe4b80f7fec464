// Quality presets.
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

// Clamps first, so 7 acts as 2. Fields a case does not name keep their values: level 0 leaves
// shadowResolution alone, and no level touches antiAliasing.
void QualitySettings::SetLevel(int newLevel) {
  level = std::clamp(newLevel, 0, 2);
  switch (level) {
    case 0:
      shadows = ShadowQuality::None;
      pixelLightCount = 0;
      break;
    case 1:
      shadows = ShadowQuality::Hard;
      shadowResolution = 1024;
      pixelLightCount = 0;
      break;
    default:
      shadows = ShadowQuality::Soft;
      shadowResolution = 1536;
      pixelLightCount = 1;
      break;
  }
}

}  // namespace engine
