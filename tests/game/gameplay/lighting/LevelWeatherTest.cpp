// Levels that start at night or in the rain: the shipped scene with the shipped levels, against the sunny ones.
#include <gtest/gtest.h>

#include "engine/platform/GameWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/lighting/WeatherLooks.h"
#include "support/Harness.h"

using parkwell::GameManager;

TEST(LevelWeather, ShippedLevelsStartInTheirOwnWeather) {
  struct Case {
    int mode, level;
    bool night, rain;
  };
  for (const Case& c : {Case{0, 7, true, false}, Case{1, 5, false, true}, Case{2, 7, true, false},
                        Case{0, 0, false, false}}) {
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

// The parking lot is dressed for the parking modes it is played in, easy and hard alike: its ground's layers
// are the green set (the grass first, the sixth tiled 4 x 4) and its roads keep their asphalt.
TEST(LevelWeather, TheParkingLotIsDressedForTheParkingModes) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    testing_support::Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, mode);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    h.Step(2);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->selectedEnvironment);
    ASSERT_EQ(gm->selectedEnvironment->name(), "ParkingEnvironment");
    auto* ground = gm->selectedEnvironment->transform().Find("Grass")->sceneObject().GetComponent<engine::MeshRenderer>();
    auto* dressing = gm->selectedEnvironment->transform().Find("ModeDressing")->sceneObject()
                         .GetComponent<parkwell::TextureChanger>();
    ASSERT_TRUE(ground && dressing);
    ASSERT_EQ(ground->sharedMaterials.size(), dressing->SnowTex.size());
    for (std::size_t i = 0; i < dressing->SnowTex.size(); ++i) {
      EXPECT_EQ(ground->sharedMaterials[i]->mainTexture(), dressing->SnowTex[i]) << "layer " << i;
    }
    EXPECT_EQ(ground->sharedMaterials[5]->mainTextureScale, engine::Vec2(4, 4));
    for (const auto& road : dressing->mat) EXPECT_EQ(road->mainTexture(), dressing->roadTex1);
  }
}
