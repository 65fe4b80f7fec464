// The keys screen and the bindings it makes: a stored binding changes what a key does in a level, the screen
// rebinds, cancels, shows conflicts and resets by the keyboard alone and by the pad alone, and the scenes'
// shortcuts name only actions that exist.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/InputActions.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/settings/ControlsScreen.h"
#include "game/support/GameplayFixture.h"
#include "support/Harness.h"

using engine::GamepadButton;
using engine::Key;
using parkwell::ControlsScreen;
using parkwell::GameManager;
using testing_support::Harness;

namespace {

const std::string kScreen = "GameplayCanvas/SettingsState/Keys";
const std::string kRows = kScreen + "/Card/Rows/";
const std::string kTipBanner = "AdsCanvas/RectangleBanner";

void Tap(Harness& h, Key k) {
  h.PressKey(k);
  h.Step();
  h.ReleaseKey(k);
  h.Step();
}

void Tap(Harness& h, GamepadButton b) {
  h.world().input().SetGamepadButton(b, true);
  h.Step();
  h.world().input().SetGamepadButton(b, false);
  h.Step();
}

class KeysScreen : public ::testing::Test {
 protected:
  // The first level, paused, its settings panel open on the keys screen.
  void SetUp() override {
    h.UseAssets(testing_support::AssetsDir());
    ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/InGame/PauseButton"));
    h.StepSeconds(4.8);  // the paused panel, and the driver's tip shown with it gone again
    tipBesideThePausePanel = h.Find(kTipBanner)->activeInHierarchy();
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/LevelPauseState/Card/Settings"));
    h.Step(3);
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/SettingsState/Hub/Card/KeysButton"));
    h.Step(2);
    screen = h.Find(kScreen)->GetComponent<ControlsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isActiveAndEnabled());
  }

  std::string Highlighted() {
    engine::SceneObject* o = engine::UiSystem::Of(h.world()).navigationSelected();
    return o ? o->transform().parent()->sceneObject().name() + "/" + o->name() : "";
  }
  std::string Shown(const std::string& row, const char* column) {
    return h.Find(kRows + row + "/" + column + "/Text")->GetComponent<engine::Text>()->text;
  }
  bool Flagged(const std::string& row, const char* column) {
    return h.Find(kRows + row + "/" + column)->GetComponent<engine::Image>()->color == screen->conflictColor;
  }
  std::string Prompt() { return h.Find(kScreen + "/Card/Prompt")->GetComponent<engine::Text>()->text; }
  engine::InputActions& actions() { return engine::InputActions::Of(h.world()); }

  Harness h;
  ControlsScreen* screen = nullptr;
  bool tipBesideThePausePanel = false;
};

}  // namespace

TEST(StoredBindings, ChangeWhatAKeyDoesInALevel) {
  struct Case {
    const char* action;
    const char* stored;
    Key before, after;
    std::function<bool(Harness&)> happened;
  };
  const Case cases[] = {
      {"Gas", "G", Key::Up, Key::G,
       [](Harness&) { return GameManager::Instance()->selectedVehicleController->speed > 3; }},
      {"Pause", "K", Key::Escape, Key::K,
       [](Harness& h) { return h.Find("GameplayCanvas/LevelPauseState")->activeInHierarchy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetString(engine::InputActions::StoreKey(c.action, false), c.stored);
    ASSERT_TRUE(game_tests::StartShippedLevel(h, 0, 0));
    h.PressKey(c.before);
    h.StepSeconds(2.5);  // a pause shows its panel after two seconds
    h.ReleaseKey(c.before);
    h.Step();
    EXPECT_FALSE(c.happened(h)) << "the default key no longer does it";
    h.PressKey(c.after);
    h.StepSeconds(2.5);
    EXPECT_TRUE(c.happened(h)) << "the stored one does";
  }
}

// The tip banner stands beside the pause panel, but the keys screen fills most of the screen: it would cover rows.
TEST_F(KeysScreen, TakesTheHouseTipOffTheScreen) {
  EXPECT_TRUE(tipBesideThePausePanel);
  EXPECT_FALSE(h.Find(kTipBanner)->activeInHierarchy());
}

TEST_F(KeysScreen, RebindsAndCancelsByTheKeyboardAlone) {
  Tap(h, Key::Down);
  EXPECT_EQ(Highlighted(), "Gas/Key") << "the first move lights the first row's key";
  Tap(h, Key::Return);
  EXPECT_EQ(screen->listeningTo(), "Gas");
  EXPECT_NE(Prompt().find("Gas"), std::string::npos) << Prompt();
  Tap(h, Key::G);
  EXPECT_EQ(screen->listeningTo(), "");
  EXPECT_EQ(actions().Binding("Gas").keys, std::vector<Key>{Key::G});
  EXPECT_EQ(h.prefs().GetString("Bind.Gas.Key"), "G");
  EXPECT_EQ(Shown("Gas", "Key"), "G");
  EXPECT_EQ(Highlighted(), "Gas/Key") << "the key went to the binding, not to the highlight";

  Tap(h, Key::Return);
  ASSERT_EQ(screen->listeningTo(), "Gas");
  Tap(h, Key::Escape);
  EXPECT_EQ(screen->listeningTo(), "");
  EXPECT_EQ(actions().Binding("Gas").keys, std::vector<Key>{Key::G}) << "cancelled: unchanged";
  EXPECT_TRUE(h.Find(kScreen)->activeInHierarchy()) << "the cancelling Escape does not also leave the screen";

  Tap(h, Key::Down);
  EXPECT_EQ(Highlighted(), "Brake/Key") << "the highlight moves again after the wait";
  Tap(h, Key::Escape);
  EXPECT_FALSE(h.Find(kScreen)->activeInHierarchy()) << "Escape with no wait goes back";
  EXPECT_TRUE(h.Find("GameplayCanvas/SettingsState/Hub")->activeInHierarchy());
}

TEST_F(KeysScreen, RebindsByThePadAloneAndShowsAConflictOnBothRowsUntilReset) {
  h.world().input().SetGamepadConnected(true);
  Tap(h, GamepadButton::DpadDown);
  Tap(h, GamepadButton::DpadRight);
  EXPECT_EQ(Highlighted(), "Gas/Pad");
  Tap(h, GamepadButton::A);
  ASSERT_EQ(screen->listeningTo(), "Gas");
  Tap(h, GamepadButton::X);  // the reverse gear's
  EXPECT_EQ(actions().Binding("Gas").buttons, std::vector<GamepadButton>{GamepadButton::X});
  EXPECT_EQ(Shown("Gas", "Pad"), "X");
  EXPECT_TRUE(Flagged("Gas", "Pad"));
  EXPECT_TRUE(Flagged("ReverseGear", "Pad"));
  EXPECT_FALSE(Flagged("Brake", "Pad"));
  EXPECT_FALSE(Flagged("Gas", "Key"));
  EXPECT_NE(Prompt().find("Reverse gear"), std::string::npos) << Prompt();

  Tap(h, GamepadButton::A);
  ASSERT_EQ(screen->listeningTo(), "Gas");
  h.StepSeconds(screen->listenSeconds + 0.5);
  EXPECT_EQ(screen->listeningTo(), "") << "no press: the wait ends by itself";
  EXPECT_EQ(actions().Binding("Gas").buttons, std::vector<GamepadButton>{GamepadButton::X});

  ASSERT_TRUE(engine::ClickObject(h.world(), kScreen + "/Card/Reset"));
  h.Step();
  EXPECT_EQ(actions().Binding("Gas").buttons, std::vector<GamepadButton>{GamepadButton::DpadUp});
  EXPECT_FALSE(h.prefs().HasKey("Bind.Gas.Pad"));
  EXPECT_FALSE(Flagged("Gas", "Pad"));
  EXPECT_FALSE(Flagged("ReverseGear", "Pad"));
}

// The names follow the player's language; the settings store keeps the spelling it always had.
TEST_F(KeysScreen, NamesKeysAndButtonsInThePlayersLanguage) {
  actions().RebindKey("Gas", Key::LeftShift);
  actions().RebindButton("Gas", GamepadButton::Back);
  actions().RebindKey("Brake", Key::Num1);
  struct Case {
    const char* language;
    const char* shift;
    const char* back;
  };
  const Case cases[] = {{"de", "Umschalt links", "Back"}, {"es", "Mayús izq.", "Back"}, {"en", "Left Shift", "Back"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(engine::StringTable::Of(h.world()).SetLanguage(c.language));
    h.Step();
    EXPECT_EQ(Shown("Gas", "Key"), c.shift);
    EXPECT_EQ(Shown("Gas", "Pad"), c.back) << "the pad's printed name, not the menus' word for going back";
    EXPECT_EQ(Shown("Brake", "Key"), "1");
  }
  EXPECT_EQ(h.prefs().GetString("Bind.Gas.Key"), "LeftShift");
  EXPECT_EQ(h.prefs().GetString("Bind.Gas.Pad"), "Back");
}

TEST_F(KeysScreen, EveryActionHasARowAndNoDefaultsConflict) {
  for (const engine::ActionInfo& info : engine::RegisteredInputActions()) {
    SCOPED_TRACE(info.name);
    ASSERT_NE(h.Find(kRows + info.name), nullptr) << "the player could not rebind it";
    EXPECT_TRUE(actions().Conflicts(info.name, false).empty());
    EXPECT_TRUE(actions().Conflicts(info.name, true).empty());
  }
}

TEST(SceneShortcuts, NameOnlyActionsThePlayerCanRebind) {
  for (const char* scene : {"menu", "GameplayScene"}) {
    SCOPED_TRACE(scene);
    Harness h;
    h.UseAssets(testing_support::AssetsDir());
    ASSERT_TRUE(h.scenes().LoadSceneNow(scene));
    int named = 0;
    for (auto* shortcut : h.world().FindObjectsOfType<engine::ButtonShortcut>(true)) {
      if (shortcut->action.empty()) continue;
      ++named;
      EXPECT_NE(engine::InputActions::Of(h.world()).Find(shortcut->action), nullptr)
          << shortcut->sceneObject().name() << " names \"" << shortcut->action << "\", which no key can press";
    }
    EXPECT_GT(named, 0);
  }
}
