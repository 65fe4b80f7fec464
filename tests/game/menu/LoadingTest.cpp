// The loading panel: one tip, progress that climbs to 90 per cent and then the switch.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/menu/LoadLoadingPanel.h"
#include "game/menu/Loading.h"
#include "game/menu/MenuFixture.h"
#include "support/Harness.h"

using testing_support::Harness;
using testing_support::TempAssets;
using game_tests::MenuFixture;

TEST(Loading, ShowsOneTipClimbsToNinetyThenSwitches) {
  TempAssets assets;
  // The order of this list gives the scene indices: menu is 0 and GameplayScene is 1, the value
  // given to sceneIndex below.
  assets.Write("scenes/build.json", R"({"scenes": ["menu", "GameplayScene"]})");
  // The single MenuManager object serves as a marker: once it can no longer be found, the menu
  // scene has been replaced.
  assets.Write("scenes/menu.json", R"({"objects": [{"name": "MenuManager"}]})");
  assets.Write("Props/A.json", R"({"name": "A"})");
  assets.Write("Props/B.json", R"({"name": "B"})");
  assets.Write("scenes/GameplayScene.json", R"({"objects": [{"template": "Props/A"}, {"template": "Props/B"}]})");
  Harness h;
  h.UseAssets(assets.root());
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  auto* panel = h.Create("LoadingPanel");
  // The panel is switched on only after its fields are set, because activation picks the tip and
  // starts the load.
  panel->SetActive(false);
  auto* bar = h.Create("Bar", panel)->AddComponent<engine::Image>();
  auto* label = h.Create("Percent", panel)->AddComponent<engine::Text>();
  std::vector<engine::SceneObject*> tips = {h.Create("Tip0", panel), h.Create("Tip1", panel), h.Create("Tip2", panel)};
  auto* loading = panel->AddComponent<parkwell::Loading>();
  loading->filler = bar;
  loading->progressText = label;
  loading->sceneIndex = 1;
  loading->showTips = true;
  for (auto* t : tips) loading->tips.emplace_back(t);
  panel->SetActive(true);
  // The tips are counted before any frame has run, so the choice must already be made during
  // activation.
  int shown = 0;
  for (auto* t : tips) shown += t->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  std::vector<std::string> labels;
  // The limit of 30 frames turns a load that never ends into a failed check below instead of an
  // endless loop.
  for (int i = 0; i < 30 && h.Find("MenuManager"); ++i) {
    h.Step();
    // The marker is looked up again because the step itself may have made the switch, and the
    // label may be gone with the old scene.
    if (h.Find("MenuManager") && !label->text.empty()) labels.push_back(label->text);
  }
  ASSERT_EQ(h.Find("MenuManager"), nullptr) << "switched to the gameplay scene";
  EXPECT_NE(h.Find("A"), nullptr);
  ASSERT_FALSE(labels.empty());
  for (const auto& l : labels) {
    // Cuts off the last character before parsing, so "90%" is read as 90; the percent sign is
    // checked on its own.
    const float value = std::stof(l.substr(0, l.size() - 1));
    EXPECT_LE(value, 90.0f) << l;
    EXPECT_EQ(l.back(), '%');
  }
  // The last label seen before the switch is 90%, so the panel never shows 100.
  EXPECT_EQ(labels.back(), "90%");
}

TEST(Loading, RaisesBothVolumesAndAWrongSceneIndexLoadsNothing) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  auto* soundObject = h.Create("SoundManager");
  soundObject->SetActive(false);
  auto* sound = soundObject->AddComponent<parkwell::SoundManager>();
  sound->bgAudioSource = h.Create("Music", soundObject)->AddComponent<engine::AudioSource>();
  sound->sfxAudioSource = h.Create("Effects", soundObject)->AddComponent<engine::AudioSource>();
  soundObject->SetActive(true);
  // Both volumes start below 1 and differ, so two readings of 1 mean that the panel raised each of
  // them.
  sound->ChangeVolume(0.5f, 0.3f);  // what the menu leaves, or the settings sliders

  auto* panel = h.Create("LoadingPanel");
  panel->SetActive(false);
  auto* label = h.Create("Percent", panel)->AddComponent<engine::Text>();
  // A known text is set beforehand, so progress written for a load that never began would show up
  // as a change.
  label->text = "0%";
  auto* loading = panel->AddComponent<parkwell::Loading>();
  loading->progressText = label;
  loading->sceneIndex = 7;  // no such scene in the build list
  panel->SetActive(true);
  // Read before any frame runs: the volumes rise on activation, and the wrong scene index does not
  // prevent it.
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 1.0f);
  EXPECT_FLOAT_EQ(sound->sfxAudioSource->volume(), 1.0f);
  h.Step(10);
  EXPECT_EQ(label->text, "0%") << "the panel keeps showing what it showed";
  EXPECT_NE(h.Find("LoadingPanel"), nullptr);
}

// Each round builds a new panel with five tips and records which one stays on. No frame is needed,
// since the tip is picked on activation.
TEST(Loading, EachOfFiveTipsIsEquallyLikely) {
  Harness h;
  constexpr int kPanels = 1000;
  int counts[5] = {};
  for (int p = 0; p < kPanels; ++p) {
    auto* panel = h.Create("Panel");
    panel->SetActive(false);
    auto* loading = panel->AddComponent<parkwell::Loading>();
    loading->showTips = true;
    // -1 is no index in a build list, so the panels pick their tips without a scene change
    // clearing the world in the middle of the count.
    loading->sceneIndex = -1;
    for (int i = 0; i < 5; ++i) loading->tips.emplace_back(h.Create("Tip", panel));
    panel->SetActive(true);
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
      if (loading->tips[i]->activeSelf()) {
        ++counts[i];
        ++shown;
      }
    }
    // Stops at the first panel with no tip or several, so the counts always add up to one per
    // panel and can be compared with 1000 / 5 = 200.
    ASSERT_EQ(shown, 1);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_GT(counts[i], 150) << i;  // 200 expected; the bounds are over four standard deviations wide
    EXPECT_LT(counts[i], 250) << i;
  }
}

// The advertisement-wait screen with its own loader: two seconds there, then the loading screen, silently.
TEST_F(MenuFixture, WaitScreenWithItsOwnLoaderMovesToTheLoadingScreen) {
  StartMenu();
  // The loader is added while the wait panel is off, so its two seconds run from the moment the
  // panel is shown.
  menu->adLoadingScreen->AddComponent<parkwell::LoadLoadingPanel>();
  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->adLoadingScreen.get(), false, true);
  h.Step();
  EXPECT_FALSE(Shown(ads->topLeftBanner)) << "banners hidden while waiting";
  // Emptied after the panel opens, so the zero at the end covers the wait and the switch to the
  // loading screen.
  TakePlayed();
  h.StepSeconds(1.9);
  EXPECT_TRUE(Shown(menu->adLoadingScreen));
  h.StepSeconds(0.2);
  EXPECT_FALSE(Shown(menu->adLoadingScreen));
  EXPECT_TRUE(Shown(menu->loadingScreen));
  EXPECT_TRUE(Shown(ads->topLeftBanner));
  EXPECT_TRUE(Shown(ads->topRightBanner));
  EXPECT_TRUE(Shown(ads->interstitial));
  EXPECT_EQ(Count(TakePlayed(), "ButtonClick"), 0);
}
