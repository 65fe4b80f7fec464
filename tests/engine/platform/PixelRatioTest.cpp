// The canvas's pixels per page pixel in the browser: the device's ratio, capped by the quality's ratio and pixel
// budget, never under one page pixel's worth.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/PixelRatio.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

struct RatioCase {
  const char* what;
  float device, width, height, maxRatio, budget;
  float ratio;
};

TEST(PixelRatioTest, DeviceRatioCappedByTheRatioAndThePixelBudget) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const RatioCase cases[] = {
      {"a phone at 3x held sideways gets the 2x cap", 3, 915, 412, 2, 3.7e6f, 2},
      {"a phone at 2.625x in portrait gets the 2x cap", 2.625f, 412, 915, 2, 3.7e6f, 2},
      {"a device under the cap keeps its own ratio", 1.25f, 1280, 720, 2, 3.7e6f, 1.25f},
      {"a high-density laptop is held to the pixel budget", 2, 1440, 900, 2, 3.6e6f, 1.6666667f},
      {"a big page at 1x is not made coarser than its own pixels", 1, 3840, 2160, 2, 2e6f, 1},
      {"nor a big page at 2x", 2, 3840, 2160, 2, 2e6f, 1},
      {"a device under 1x is not given more than it has", 0.5f, 1280, 720, 2, 3.7e6f, 0.5f},
      {"no cap and no budget: the device's own", 3, 915, 412, 0, 0, 3},
      {"a page not laid out yet (no size) is held only to the cap", 3, 0, 0, 2, 3.7e6f, 2},
      {"a browser that reports no ratio counts as 1x", 0, 915, 412, 2, 3.7e6f, 1},
      {"nor a broken one", kNaN, 915, 412, 2, 3.7e6f, 1},
  };
  for (const RatioCase& c : cases) {
    const float ratio = CanvasPixelRatio(c.device, c.width, c.height, c.maxRatio, c.budget);
    EXPECT_NEAR(ratio, c.ratio, 1e-5f) << c.what;
    if (c.budget > 0 && ratio > 1) {
      EXPECT_LE(c.width * c.height * ratio * ratio, c.budget * 1.0001f) << c.what;
    }
  }
}

// The quality levels in the browser: each level's canvas at least as fine as the one below it, the lowest one
// canvas pixel to each page pixel, and a phone held sideways at 3x drawn at 2x at the best.
TEST(PixelRatioTest, QualityLevelsGiveTheCanvasMorePixelsAsTheyGoUp) {
  struct Screen {
    const char* what;
    float device, width, height;
    float ratios[3];  // at levels 0, 1, 2
  } screens[] = {
      {"a phone at 3x held sideways", 3, 915, 412, {1, 1.5f, 2}},
      {"a high-density laptop at 2x", 2, 1440, 900, {1, 1.2649111f, 1.6865481f}},
      {"a desktop at 1x", 1, 1920, 1080, {1, 1, 1}},
  };
  for (const Screen& s : screens) {
    for (int level = 0; level <= 2; ++level) {
      QualitySettings quality;
      quality.SetLevel(level);
      EXPECT_NEAR(CanvasPixelRatio(s.device, s.width, s.height, quality.maxPixelRatio, quality.pixelBudget),
                  s.ratios[level], 1e-5f)
          << s.what << " at level " << level;
    }
  }
}

}  // namespace
}  // namespace engine
