// The first start's graphics quality: the best level the machine draws at 60 frames a second is stored, a slow
// machine steps down to the level it keeps up at (or the lowest), and a choice already made is left alone.
#include <gtest/gtest.h>

#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/settings/FirstStartQuality.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;

TEST(FirstStartQuality, StoresTheBestLevelThatKeepsSixtyFramesASecond) {
  struct Case {
    float frameTime;  // the machine's frame time at every level, in seconds
    int stored;       // -1: nothing stored
    int chosenBefore;
  };
  const Case cases[] = {{1 / 60.0f, 2, -1}, {1 / 57.0f, 2, -1}, {1 / 30.0f, 0, -1}, {1 / 30.0f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(1 / c.frameTime) + " frames a second");
    testing_support::Harness h;
    engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
    if (c.chosenBefore >= 0) h.prefs().SetInt(keys::kQualitySetting, c.chosenBefore);
    auto* o = h.Create("Tweaks");
    o->SetActive(false);
    o->AddComponent<parkwell::FirstStartQuality>()->measureHeadless = true;
    o->SetActive(true);
    h.Step(3 * 130, c.frameTime);
    EXPECT_EQ(h.prefs().GetInt(keys::kQualitySetting), c.stored);
    if (c.chosenBefore < 0) {
      EXPECT_EQ(render.quality().level, c.stored) << "and in force";
    }
  }
}

// Slower at the better levels: it keeps the first one from the top that keeps up.
TEST(FirstStartQuality, StepsDownToTheLevelThatKeepsUp) {
  testing_support::Harness h;
  engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
  auto* o = h.Create("Tweaks");
  o->SetActive(false);
  o->AddComponent<parkwell::FirstStartQuality>()->measureHeadless = true;
  o->SetActive(true);
  for (int i = 0; i < 3 * 130; ++i) h.Step(1, render.quality().level == 2 ? 1 / 35.0f : 1 / 60.0f);
  EXPECT_EQ(h.prefs().GetInt(keys::kQualitySetting), 1);
}
