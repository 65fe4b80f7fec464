// The shipped menu scene, headless, from the keyboard or the gamepad alone: each screen's main button on return
// (or A), a mode by its number, the level row followed by the arrow keys until its last level, and escape (or B)
// back out to the exit question.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;

namespace {

// Each test gets a fresh fixture, so saves and the world never carry over from one test to the
// next.
class MenuKeys : public ::testing::Test {
 protected:
  // The saves are written before a test loads the menu, so the scene starts with them in place.
  // The 7 matches the index saved for Level8, the last level the first test reaches.
  MenuKeys() {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(keys::kSetProfile, 1);
    h.prefs().SetInt(keys::kModeOneLevelsForm, 7);  // every easy level open
  }
  // Holds the key for one frame, then gives the menu 0.2 s to change screens, so callers can check
  // what is shown straight afterwards.
  void Tap(engine::Key k) {
    h.PressKey(k);
    h.Step();
    h.ReleaseKey(k);
    h.StepSeconds(0.2);
  }
  // An unset reference counts as not shown. An active object under an inactive parent does not
  // count as shown either.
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
  // The number keys count from 1 and the saved mode from 0, so 1 saves 0.
  Tap(engine::Key::Num1);
  EXPECT_EQ(h.prefs().GetInt(keys::kModeSelected), 0);
  Tap(engine::Key::Return);
  ASSERT_TRUE(Shown(menu->levelSelection));

  // The arrows walk the row; it scrolls so the next level can always be reached.
  auto& ui = engine::UiSystem::Of(h.world());
  auto* view = h.Find("MenuCanvas/LevelSelection/Row/Scroll/Viewport")->GetComponent<engine::RectTransform>();
  // Eight presses in all, this one and seven in the loop. Only the level they end on is checked,
  // not which one each press reaches.
  Tap(engine::Key::Right);
  for (int i = 0; i < 7; ++i) Tap(engine::Key::Right);
  ASSERT_NE(ui.navigationSelected(), nullptr);
  EXPECT_EQ(ui.navigationSelected()->name(), "Level8");
  // Read after the row has scrolled. Only the centre has to lie inside the viewport, so a level
  // cut off at its edge still passes.
  const auto last = ui.navigationSelected()->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(view->screenRect().Contains(last.center())) << "scrolled into view";
  // Return goes to the highlighted level here, not to the screen's main button, so Level8 is saved
  // as 7 and the level screen stays up.
  Tap(engine::Key::Return);
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedLevel), 7);
  EXPECT_TRUE(Shown(menu->levelSelection)) << "return pressed the highlighted level only";
  Tap(engine::Key::Left);
  EXPECT_EQ(ui.navigationSelected()->name(), "Level7");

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
