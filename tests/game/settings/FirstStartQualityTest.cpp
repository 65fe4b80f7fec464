// The first start's graphics settings: the best quality level (then the smallest render scale) the machine draws
// at 60 frames a second is stored, a slow machine steps down to the step it keeps up at (or the lowest), and a
// choice already made is left alone.
#include <gtest/gtest.h>

#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/FirstStartQuality.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;

namespace {

// Frames enough for every step to be tried.
constexpr int kAllSteps = static_cast<int>(std::size(parkwell::FirstStartQuality::kSteps)) * 130;

parkwell::FirstStartQuality* AddMeasure(testing_support::Harness& h) {
  auto* o = h.Create("Tweaks");
  o->SetActive(false);
  auto* measure = o->AddComponent<parkwell::FirstStartQuality>();
  measure->measureHeadless = true;
  o->SetActive(true);
  return measure;
}

}  // namespace

TEST(FirstStartQuality, StoresTheBestLevelThatKeepsSixtyFramesASecond) {
  struct Case {
    float frameTime;  // the machine's frame time at every step, in seconds
    int stored;       // -1: nothing stored
    int storedScale;  // -1: nothing stored
    int chosenBefore;
  };
  const Case cases[] = {{1 / 60.0f, 2, 100, -1}, {1 / 57.0f, 2, 100, -1}, {1 / 30.0f, 0, 50, -1},
                        {1 / 30.0f, 1, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(1 / c.frameTime) + " frames a second");
    testing_support::Harness h;
    engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
    if (c.chosenBefore >= 0) h.prefs().SetInt(keys::kQualitySetting, c.chosenBefore);
    AddMeasure(h);
    h.Step(kAllSteps, c.frameTime);
    EXPECT_EQ(h.prefs().GetInt(keys::kQualitySetting), c.stored);
    EXPECT_EQ(h.prefs().HasKey(keys::kRenderScale) ? h.prefs().GetInt(keys::kRenderScale) : -1, c.storedScale);
    if (c.chosenBefore < 0) {
      EXPECT_EQ(render.quality().level, c.stored) << "and in force";
      EXPECT_FLOAT_EQ(render.screen().renderScaleX, static_cast<float>(c.storedScale) / 100);
      EXPECT_FLOAT_EQ(render.screen().renderScaleY, static_cast<float>(c.storedScale) / 100);
    }
  }
}

// Slower at the better steps: it keeps the first one from the top that keeps up, the quality before the scale.
TEST(FirstStartQuality, StepsDownToTheStepThatKeepsUp) {
  struct Case {
    const char* machine;
    int slowQualityAbove;  // quality levels above this are slow at any scale
    int slowScaleAbove;    // render scales (per cent) above this are slow at any quality
    int quality, scale;    // what is stored
  };
  const Case cases[] = {
      {"too slow for soft shadows", 1, 100, 1, 100},
      {"too slow for the full picture", 0, 75, 0, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    testing_support::Harness h;
    engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
    AddMeasure(h);
    for (int i = 0; i < kAllSteps; ++i) {
      const bool slow = render.quality().level > c.slowQualityAbove ||
                        render.screen().renderScaleX * 100 > static_cast<float>(c.slowScaleAbove) + 0.5f;
      h.Step(1, slow ? 1 / 35.0f : 1 / 60.0f);
    }
    EXPECT_EQ(h.prefs().GetInt(keys::kQualitySetting), c.quality);
    EXPECT_EQ(h.prefs().GetInt(keys::kRenderScale), c.scale);
  }
}

// A render scale the player chose is kept and measured at; every start puts the stored one in force.
TEST(FirstStartQuality, KeepsTheRenderScaleThePlayerChose) {
  testing_support::Harness h;
  engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
  h.prefs().SetInt(keys::kRenderScale, 75);
  AddMeasure(h);
  h.Step(1);
  EXPECT_FLOAT_EQ(render.screen().renderScaleX, 0.75f) << "in force from the first frame";
  h.Step(kAllSteps, 1 / 30.0f);
  EXPECT_EQ(h.prefs().GetInt(keys::kRenderScale), 75);
  EXPECT_EQ(h.prefs().GetInt(keys::kQualitySetting), 0);
  EXPECT_FLOAT_EQ(render.screen().renderScaleX, 0.75f);
}
