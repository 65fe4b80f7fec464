// Levels that start at night or in the rain: the shipped scene with the shipped levels, against the sunny ones.
#include <gtest/gtest.h>

#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

using parkwell::GameManager;

// Each case gets its own harness and stores mode and level before the scene loads, since the
// level's weather follows from them. Every check compares a condition with a flag, so it also
// fails when night or rain shows up where it should not. The last row expects neither.
TEST(LevelWeather, ShippedLevelsStartInTheirOwnWeather) {
  struct Case {
    int mode, level;
    bool night, rain;
  };
  for (const Case& c : {Case{0, 7, true, false}, Case{1, 5, false, true}, Case{2, 7, true, false},
                        Case{0, 0, false, false}}) {
    // Levels are stored from zero, and the trace adds one: stored level 7 is reported as level 8.
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level + 1);
    testing_support::Harness h;
    engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, c.mode);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, c.level);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    h.Step(2);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(render.settings().ambientSkyColor == gm->nightSceneLight.skyColor, c.night);
    EXPECT_EQ(gm->reflectionProbes[2]->activeSelf(), c.night);
    EXPECT_EQ(gm->rainParticlesObj->activeSelf(), c.rain);
    EXPECT_EQ(gm->reflectionProbes[1]->activeSelf(), c.rain);
  }
}
