#include "engine/platform/PixelRatio.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasPixelRatio(float deviceRatio, float pageWidth, float pageHeight, float maxRatio, float pixelBudget) {
  // A browser that reports nothing usable (0, a negative or NaN) is taken as one device pixel to each page pixel.
  if (!(deviceRatio > 0)) deviceRatio = 1;
  float ratio = deviceRatio;
  if (maxRatio > 0) ratio = std::min(ratio, maxRatio);
  const float area = pageWidth * pageHeight;
  if (pixelBudget > 0 && area > 0) ratio = std::min(ratio, std::sqrt(pixelBudget / area));
  return std::max(ratio, std::min(deviceRatio, 1.0f));
}

}  // namespace engine
