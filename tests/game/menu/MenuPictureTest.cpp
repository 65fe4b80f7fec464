// The menu scene in a real window: each screen as a picture, reached through the buttons a player presses.
// The shots go to build-render-shots/ (kept out of the repository); those that have been looked at are in
// docs/menu/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

namespace keys = parkwell::keys;

namespace {

struct Shot {
  const char* name;
  std::function<void(testing_support::Harness&)> setUp;  // store values before the scene opens
  std::vector<const char*> clicks;                        // then these buttons, in order
  double settle = 1.2;                                    // seconds to let slides and fades finish
  std::function<void(testing_support::Harness&)> then = nullptr;  // a last step that no button reaches by itself
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shot& c, std::ostream* out) { *out << c.name; }

void Profiled(testing_support::Harness& h) { h.prefs().SetInt(keys::kSetProfile, 1); }

class MenuPicture : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(MenuPicture, ScreenIsReachedAndPictured) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  const Shot& shot = GetParam();
  if (shot.setUp) shot.setUp(h);
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  h.Step(3);
  for (const char* path : shot.clicks) {
    ASSERT_TRUE(engine::ClickObject(h.world(), path)) << path;
    h.StepSeconds(0.4);
  }
  h.StepSeconds(shot.settle);
  if (shot.then) shot.then(h);
  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / (std::string("menu-") + shot.name + ".png")).string(),
                                     &error))
      << error;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuPicture,
    ::testing::Values(
        Shot{"main", [](auto& h) { Profiled(h); h.prefs().SetInt(keys::kTotalCoins, 1250); }, {}},
        Shot{"profile", nullptr, {}},
        Shot{"vehicles", Profiled, {"MenuCanvas/MainMenu/PlayHolder/PlayButton"}, 2.5},
        Shot{"modes",
             [](auto& h) {
               Profiled(h);
               h.prefs().SetInt(keys::kModeSelected, 1);
               for (int i = 0; i < 5; ++i) h.prefs().SetInt("BestStars.EasyParking." + std::to_string(i), 3 - i % 2);
               h.prefs().SetInt("BestStars.HardParking.0", 2);
             },
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton"}},
        Shot{"levels",
             [](auto& h) {
               Profiled(h);
               h.prefs().SetInt(keys::kModeOneLevelsForm, 2);
               // Levels 1 and 2 won with three and two stars; level 3 open and not yet won.
               h.prefs().SetInt("BestStars.EasyParking.0", 3);
               h.prefs().SetInt("BestStars.EasyParking.1", 2);
             },
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton",
              "MenuCanvas/ModeSelect/Modes/Mode0", "MenuCanvas/ModeSelect/NextButton"}},
        Shot{"levels-end",
             [](auto& h) {
               Profiled(h);
               h.prefs().SetInt(keys::kModeOneLevelsForm, 99);
             },
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton",
              "MenuCanvas/ModeSelect/Modes/Mode0", "MenuCanvas/ModeSelect/NextButton"},
             1.2,
             [](auto& h) {
               // The far end of the row, where the newest levels and their places are.
               h.Find("MenuCanvas/LevelSelection/Row/Scroll")
                   ->template GetComponent<engine::ScrollRect>()
                   ->SetHorizontalNormalizedPosition(1);
               h.Step(2);
             }},
        Shot{"levels-harbour",
             [](auto& h) {
               Profiled(h);
               h.prefs().SetInt(keys::kModeSelected, 2);
               h.prefs().SetInt(keys::kModeThirdLevelsForm, 99);
             },
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton",
              "MenuCanvas/ModeSelect/Modes/Mode2", "MenuCanvas/ModeSelect/NextButton"},
             1.2,
             [](auto& h) {
               // Half way along the city row: the last city levels and the first of the harbour.
               h.Find("MenuCanvas/LevelSelection/Row/Scroll")
                   ->template GetComponent<engine::ScrollRect>()
                   ->SetHorizontalNormalizedPosition(0.4f);
               h.Step(2);
             }},
        Shot{"levels-openworld", Profiled,
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton",
              "MenuCanvas/ModeSelect/Modes/Mode3", "MenuCanvas/ModeSelect/NextButton"}},
        Shot{"wait", Profiled,
             {"MenuCanvas/MainMenu/PlayHolder/PlayButton", "MenuCanvas/VehicleSelection/SelectButton",
              "MenuCanvas/ModeSelect/NextButton", "MenuCanvas/LevelSelection/PlayButton"},
             0.5},
        Shot{"loading", Profiled, {}, 0.2,
             [](auto& h) {
               // The loading screen as it comes on: its load is a few frames long headless.
               parkwell::MenuManager::Instance()->loadingScreen->SetActive(true);
               h.Step(2);
             }},
        Shot{"settings", Profiled, {"MenuCanvas/MainMenu/SettingsButton"}},
        Shot{"exit", Profiled, {"MenuCanvas/MainMenu/ExitButton"}},
        Shot{"rate", Profiled, {"MenuCanvas/MainMenu/RateUs"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n) c = c == '-' ? '_' : c;
      return n;
    });
