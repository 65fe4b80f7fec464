// The shipped menu scene's own small screens and shortcuts, pressed as a player presses them: continue straight
// into the stored level, the rating question, the exit question and the vehicle select's engine start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/device/FakeDevice.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;

namespace {

class MenuScreens : public ::testing::Test {
 protected:
  MenuScreens() {
    engine::ProductSettings product;
    product.applicationIdentifier = "com.example.parkwell";
    device = &static_cast<engine::FakeDevice&>(
        engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>(product)));
    auto backend = std::make_unique<engine::RecordingBackend>();
    recorder = backend.get();
    h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(keys::kSetProfile, 1);
  }
  parkwell::MenuManager* Open() {
    if (!h.scenes().LoadSceneNow("menu")) return nullptr;
    h.StepSeconds(1.2);
    return parkwell::MenuManager::Instance();
  }
  bool Click(const char* path) {
    const bool done = engine::ClickObject(h.world(), path);
    h.StepSeconds(0.2);
    return done;
  }
  bool Shown(const char* path) {
    const engine::SceneObject* o = h.Find(path);
    return o && o->activeInHierarchy();
  }
  int Played(std::string_view clip) {
    const auto& played = recorder->playedClips();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const std::string& c) { return c.ends_with(clip); }));
  }

  testing_support::Harness h;
  engine::FakeDevice* device = nullptr;
  engine::RecordingBackend* recorder = nullptr;
};

}  // namespace

// Continue skips the screens in between: the wait, then the loading screen, then the stored mode, level and
// vehicle are played.
TEST_F(MenuScreens, ContinueGoesThroughTheWaitAndLoadingScreensIntoTheStoredLevel) {
  h.prefs().SetInt(keys::kModeSelected, 1);
  h.prefs().SetInt(keys::kModeTwoLevelsForm, 2);
  h.prefs().SetInt(keys::kSelectedLevel, 2);
  parkwell::MenuManager* menu = Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/ContinueButton"));
  EXPECT_TRUE(menu->adLoadingScreen->activeInHierarchy());
  EXPECT_FALSE(menu->mainMenu->activeInHierarchy());
  h.StepSeconds(1.5);
  EXPECT_FALSE(menu->loadingScreen->activeInHierarchy()) << "the wait lasts two seconds";
  // The loading screen loads in a few frames headless: watch it frame by frame until the menu is gone.
  bool loadingShown = false, waitGone = false;
  for (int i = 0; i < 240 && parkwell::MenuManager::Instance(); ++i) {
    if (menu->loadingScreen && menu->loadingScreen->activeInHierarchy()) {
      loadingShown = true;
      waitGone = !menu->adLoadingScreen->activeInHierarchy();
    }
    h.Step();
  }
  EXPECT_TRUE(loadingShown);
  EXPECT_TRUE(waitGone);
  ASSERT_EQ(parkwell::MenuManager::Instance(), nullptr) << "the gameplay scene replaced the menu";
  const parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->selectedMode, 1);
  EXPECT_EQ(gm->levelNumber, 2);
}

// The rating question stands in for the main menu: later goes back without opening anything, rate now opens
// the game's own store page (from the identifier of the build) and goes back too.
TEST_F(MenuScreens, TheRatingQuestionOpensTheGamesStorePageOnlyOnYes) {
  parkwell::MenuManager* menu = Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/RateUs"));
  EXPECT_TRUE(Shown("MenuCanvas/RateQuestion"));
  EXPECT_FALSE(menu->mainMenu->activeInHierarchy());
  ASSERT_TRUE(Click("MenuCanvas/RateQuestion/Card/No"));
  EXPECT_FALSE(Shown("MenuCanvas/RateQuestion"));
  EXPECT_TRUE(menu->mainMenu->activeInHierarchy());
  EXPECT_TRUE(device->openedLinks.empty());

  ASSERT_TRUE(Click("MenuCanvas/MainMenu/RateUs"));
  ASSERT_TRUE(Click("MenuCanvas/RateQuestion/Card/Yes"));
  EXPECT_EQ(device->openedLinks,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.parkwell"}));
  EXPECT_FALSE(Shown("MenuCanvas/RateQuestion"));
  EXPECT_TRUE(menu->mainMenu->activeInHierarchy());
}

// The exit question's own handlers: stay goes back to the main menu with one click, quit ends the run.
TEST_F(MenuScreens, TheExitQuestionStaysOrQuitsWithOneClickEach) {
  parkwell::MenuManager* menu = Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/ExitButton"));
  ASSERT_TRUE(menu->exitGame->activeInHierarchy());
  recorder->Clear();
  ASSERT_TRUE(Click("MenuCanvas/ExitGame/Card/No"));
  EXPECT_TRUE(menu->mainMenu->activeInHierarchy());
  EXPECT_FALSE(menu->exitGame->activeInHierarchy());
  EXPECT_EQ(Played("ButtonClick"), 1);
  EXPECT_FALSE(h.world().quitRequested());

  ASSERT_TRUE(Click("MenuCanvas/MainMenu/ExitButton"));
  recorder->Clear();
  ASSERT_TRUE(Click("MenuCanvas/ExitGame/Card/Yes"));
  EXPECT_TRUE(h.world().quitRequested());
  EXPECT_EQ(Played("ButtonClick"), 1);
}

// Choosing the vehicle starts its engine as the garage gives way to the modes.
TEST_F(MenuScreens, SelectingTheVehicleStartsItsEngine) {
  parkwell::MenuManager* menu = Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Click("MenuCanvas/MainMenu/PlayHolder/PlayButton"));
  h.StepSeconds(1);
  ASSERT_TRUE(menu->vehicleSelection->activeInHierarchy());
  recorder->Clear();
  ASSERT_TRUE(Click("MenuCanvas/VehicleSelection/SelectButton"));
  EXPECT_TRUE(menu->modeSelect->activeInHierarchy());
  EXPECT_EQ(Played("EngineStart"), 1);
}
