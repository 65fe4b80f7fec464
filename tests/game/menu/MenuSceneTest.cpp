// The shipped menu scene, headless, from the keyboard or the gamepad alone: each screen's main button on return
// (or A), a mode by its number, the level row followed by the arrow keys until its last level, and escape (or B)
// back out to the exit question.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/LevelSelect.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;

namespace {

class MenuKeys : public ::testing::Test {
 protected:
  MenuKeys() {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(keys::kSetProfile, 1);
    h.prefs().SetInt(keys::kModeOneLevelsForm, 99);  // every easy level open
  }
  void Tap(engine::Key k) {
    h.PressKey(k);
    h.Step();
    h.ReleaseKey(k);
    h.StepSeconds(0.2);
  }
  bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

  testing_support::Harness h;
};

}  // namespace

TEST_F(MenuKeys, FromTheMainMenuToTheLastLevelAndBackToTheExitQuestion) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  parkwell::MenuManager* menu = parkwell::MenuManager::Instance();
  ASSERT_NE(menu, nullptr);
  h.StepSeconds(1.2);

  Tap(engine::Key::Return);
  ASSERT_TRUE(Shown(menu->vehicleSelection));
  Tap(engine::Key::Return);
  ASSERT_TRUE(Shown(menu->modeSelect));
  Tap(engine::Key::Num1);
  EXPECT_EQ(h.prefs().GetInt(keys::kModeSelected), 0);
  Tap(engine::Key::Return);
  ASSERT_TRUE(Shown(menu->levelSelection));

  // The arrows walk the row to the mode's last level; it scrolls so the next level can always be reached.
  const int levels = h.Find("Selection")->GetComponent<parkwell::LevelSelect>()->modeOneLevels;
  ASSERT_GT(levels, 2);
  auto& ui = engine::UiSystem::Of(h.world());
  auto* view = h.Find("MenuCanvas/LevelSelection/Row/Scroll/Viewport")->GetComponent<engine::RectTransform>();
  Tap(engine::Key::Right);
  for (int i = 1; i < levels; ++i) Tap(engine::Key::Right);
  ASSERT_NE(ui.navigationSelected(), nullptr);
  EXPECT_EQ(ui.navigationSelected()->name(), "Level" + std::to_string(levels));
  const auto last = ui.navigationSelected()->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(view->screenRect().Contains(last.center())) << "scrolled into view";
  Tap(engine::Key::Return);
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedLevel), levels - 1);
  EXPECT_TRUE(Shown(menu->levelSelection)) << "return pressed the highlighted level only";
  Tap(engine::Key::Left);
  EXPECT_EQ(ui.navigationSelected()->name(), "Level" + std::to_string(levels - 1));

  // Escape steps back screen by screen, and on the main menu asks whether to quit.
  Tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(menu->modeSelect));
  Tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(menu->vehicleSelection));
  Tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(menu->mainMenu));
  Tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(menu->exitGame));
  Tap(engine::Key::Escape);
  EXPECT_TRUE(Shown(menu->mainMenu)) << "escape on the question stays";
  EXPECT_FALSE(h.world().quitRequested());
}

TEST_F(MenuKeys, SpaceStartsTheChosenLevelThroughTheWaitAndLoadingScreens) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  parkwell::MenuManager* menu = parkwell::MenuManager::Instance();
  h.StepSeconds(1.2);
  // Two returns pass the main menu and the vehicles, 2 picks the mode and the last return confirms
  // it. Nothing is checked in between, so a lost key shows up only at the level screen below.
  for (engine::Key k : {engine::Key::Return, engine::Key::Return, engine::Key::Num2, engine::Key::Return}) Tap(k);
  ASSERT_TRUE(Shown(menu->levelSelection));
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedLevel), 0) << "hard parking: only its first level is open";
  Tap(engine::Key::Space);
  EXPECT_TRUE(Shown(menu->adLoadingScreen));
  h.StepSeconds(2);
  // Instance() is asked again each frame because `menu` must not be used once the scene is
  // replaced. The limit of 120 frames turns a menu that never goes into a failed check instead of
  // an endless loop.
  int frames = 0;
  while (parkwell::MenuManager::Instance() && frames++ < 120) h.Step();
  EXPECT_EQ(parkwell::MenuManager::Instance(), nullptr) << "the gameplay scene replaced the menu";
  EXPECT_NE(h.world().Find("GameManager"), nullptr);
}

TEST_F(MenuKeys, TheGamepadAloneReachesTheLevelsAndComesBack) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  parkwell::MenuManager* menu = parkwell::MenuManager::Instance();
  h.world().input().SetGamepadConnected(true);
  h.StepSeconds(1.2);
  // The gamepad's counterpart of Tap: down for one frame, up again, then 0.2 s for the screen to
  // change.
  auto pad = [&](engine::GamepadButton b) {
    h.world().input().SetGamepadButton(b, true);
    h.Step();
    h.world().input().SetGamepadButton(b, false);
    h.StepSeconds(0.2);
  };
  pad(engine::GamepadButton::A);
  ASSERT_TRUE(Shown(menu->vehicleSelection));
  pad(engine::GamepadButton::A);
  ASSERT_TRUE(Shown(menu->modeSelect));
  // No mode has been picked by number, so Start has to go on with the mode already in force.
  pad(engine::GamepadButton::Start);
  ASSERT_TRUE(Shown(menu->levelSelection));
  pad(engine::GamepadButton::B);
  EXPECT_TRUE(Shown(menu->modeSelect));
  // The first B goes back to the vehicles, the second to the main menu.
  pad(engine::GamepadButton::B);
  pad(engine::GamepadButton::B);
  EXPECT_TRUE(Shown(menu->mainMenu));
  pad(engine::GamepadButton::Y);
  EXPECT_TRUE(Shown(menu->settings));
}

namespace {

struct Track {
  int mode;
  const char* folder;       // under assets/Levels
  const char* homePlace;    // the tag of a level that names no environment of its own
};

// How many of "<folder>/Level_<n>.json" there are for n = 1, 2, ...: the game loads them by number.
int ShippedLevels(const std::string& folder) {
  const std::filesystem::path dir = std::filesystem::path(testing_support::AssetsDir()) / "Levels" / folder;
  int n = 0;
  while (std::filesystem::exists(dir / ("Level_" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

std::string EnvironmentOf(const std::string& folder, int number) {
  const std::filesystem::path file = std::filesystem::path(testing_support::AssetsDir()) / "Levels" / folder /
                                     ("Level_" + std::to_string(number) + ".json");
  std::ifstream in(file);
  const auto level = nlohmann::json::parse(in);
  for (const auto& c : level.value("components", nlohmann::json::array())) {
    if (c.value("type", "") == "LevelInfo") return c.value("environmentPath", "");
  }
  return "";
}

class ShippedRow : public ::testing::TestWithParam<Track> {};

}  // namespace

// Adding a level file and running the scene scripts again is all a new level needs: the menu row and the
// gameplay scene's bounds both count the files, every level of the mode gets an open button that can be
// scrolled fully into view, no button stands past the last level, and each button is tagged with its place.
TEST_P(ShippedRow, HoldsEveryShippedLevelOfTheModeTaggedWithItsPlace) {
  const Track track = GetParam();
  const int levels = ShippedLevels(track.folder);
  ASSERT_GT(levels, 0);

  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(keys::kSetProfile, 1);
  h.prefs().SetInt(keys::kModeSelected, track.mode);
  for (const char* key : {keys::kModeOneLevelsForm, keys::kModeTwoLevelsForm, keys::kModeThirdLevelsForm}) {
    h.prefs().SetInt(key, 99);
  }
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  auto* select = h.Find("Selection")->GetComponent<parkwell::LevelSelect>();
  const int counts[] = {select->modeOneLevels, select->modeTwoLevels, select->modeThirdLevels};
  ASSERT_EQ(counts[track.mode], levels) << "run tools/scenes/menu_scene.py after adding levels";
  ASSERT_GE(static_cast<int>(select->contentLevelButtons_1.size()), 16);

  parkwell::MenuManager::Instance()->levelSelection->SetActive(true);
  parkwell::MenuManager::Instance()->mainMenu->SetActive(false);
  select->LevelSelectionForm();
  select->UnlockLevel();
  h.Step(2);
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedLevel), levels - 1) << "the newest open level, never one past it";

  const std::string content = "MenuCanvas/LevelSelection/Row/Scroll/Viewport/Content";
  auto* view = h.Find("MenuCanvas/LevelSelection/Row/Scroll/Viewport")->GetComponent<engine::RectTransform>();
  auto* scroll = h.Find("MenuCanvas/LevelSelection/Row/Scroll")->GetComponent<engine::ScrollRect>();
  auto inView = [&](int number) {
    const auto r = h.Find(content + "/Level" + std::to_string(number))->GetComponent<engine::RectTransform>()
                       ->screenRect();
    const auto v = view->screenRect();
    return r.min.x >= v.min.x - 0.5f && r.max.x <= v.max.x + 0.5f;
  };
  scroll->SetHorizontalNormalizedPosition(0);
  h.Step();
  EXPECT_TRUE(inView(1)) << "the row starts at the first level";
  scroll->SetHorizontalNormalizedPosition(1);
  h.Step();
  EXPECT_TRUE(inView(levels)) << "the row scrolls far enough for the last level";

  for (int i = 0; i < static_cast<int>(select->contentLevelButtons_1.size()); ++i) {
    const auto& b = select->contentLevelButtons_1[i];
    ASSERT_TRUE(b);
    EXPECT_EQ(b->activeInHierarchy(), i < levels) << "button " << i + 1;
  }
  const std::string tags = content + "/Places/Mode" + std::to_string(track.mode);
  ASSERT_TRUE(h.Find(tags)->activeInHierarchy()) << "the chosen mode's tags show";
  for (int n = 1; n <= levels; ++n) {
    auto* tag = h.Find(tags + "/Place" + std::to_string(n) + "/Text");
    ASSERT_NE(tag, nullptr) << "level " << n << " has no place tag";
    const std::string place = tag->GetComponent<engine::Text>()->text;
    EXPECT_FALSE(place.empty());
    EXPECT_EQ(place == track.homePlace, EnvironmentOf(track.folder, n).empty())
        << "level " << n << " is tagged " << place;
  }
  EXPECT_EQ(h.Find(tags + "/Place" + std::to_string(levels + 1)), nullptr);
  for (int m = 0; m < 3; ++m) {
    if (m == track.mode) continue;
    EXPECT_FALSE(h.Find(content + "/Places/Mode" + std::to_string(m))->activeSelf()) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShippedRow,
                         ::testing::Values(Track{0, "EasyParking", "Parking lot"},
                                           Track{1, "HardParking", "Parking lot"}, Track{2, "CityCargo", "City"}),
                         [](const auto& info) { return std::string(info.param.folder); });

// The gameplay scene bounds the unlocking and the next-level button of each mode by the same shipped files.
TEST(ShippedTracks, TheGameplaySceneCountsTheLevelFiles) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  const parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->modeOneLevelsLength, ShippedLevels("EasyParking"));
  EXPECT_EQ(gm->modeTwoLevelsLenght, ShippedLevels("HardParking"));
  EXPECT_EQ(gm->modeFifthLevelsLength, ShippedLevels("CityCargo"));
}
// One press reaches one control: the screen a press opens does not take the same press again, whether the press
// went to the highlighted control or to a button's own key, from the keyboard or the pad.
TEST_F(MenuKeys, OnePressOpensOneScreen) {
  struct Case {
    const char* name;
    bool highlightPlay;  // the keyboard or pad highlight rests on the main menu's play button
    bool pad;            // A on the gamepad instead of return
  };
  for (const Case& c : {Case{"return on the play button's key", false, false},
                        Case{"return on the highlighted play button", true, false},
                        Case{"A on the highlighted play button", true, true},
                        Case{"A on the play button's pad shortcut", false, true}}) {
    SCOPED_TRACE(c.name);
    testing_support::Harness fresh;
    fresh.UseAssets(testing_support::AssetsDir());
    fresh.prefs().SetInt(keys::kSetProfile, 1);
    fresh.prefs().SetInt(keys::kModeOneLevelsForm, 7);
    ASSERT_TRUE(fresh.scenes().LoadSceneNow("menu"));
    parkwell::MenuManager* menu = parkwell::MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    fresh.StepSeconds(1.2);
    if (c.highlightPlay) {
      engine::UiSystem::Of(fresh.world()).SetNavigationSelected(fresh.Find("MenuCanvas/MainMenu/PlayHolder/PlayButton"));
    }
    auto& in = fresh.world().input();
    in.SetGamepadConnected(c.pad);
    if (c.pad) in.SetGamepadButton(engine::GamepadButton::A, true);
    else fresh.PressKey(engine::Key::Return);
    // Held for a few frames, as a finger on a key is.
    for (int i = 0; i < 5; ++i) fresh.Step();
    if (c.pad) in.SetGamepadButton(engine::GamepadButton::A, false);
    else fresh.ReleaseKey(engine::Key::Return);
    fresh.StepSeconds(0.5);
    EXPECT_TRUE(Shown(menu->vehicleSelection));
    EXPECT_FALSE(Shown(menu->modeSelect));
    EXPECT_FALSE(Shown(menu->levelSelection));
  }
}

