// A player's first session, headless, through the shipped scenes and the mouse only: the first start's
// profile, the main menu, buying and choosing a vehicle, mode and level, the wait and loading screens, a level
// won by the autopilot, the next level, home, and the menu showing the new coins and the unlocked level; then
// the next run of the game, on the same settings file, finds the same progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/World.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
namespace keys = parkwell::keys;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Paths of the buttons the player presses.
const char* kPlay = "MenuCanvas/MainMenu/PlayHolder/PlayButton";
const char* kCoins = "MenuCanvas/MainMenu/Coins/CoinsText";
const char* kNextVehicle = "MenuCanvas/VehicleSelection/NextButton";
const char* kBuy = "MenuCanvas/VehicleSelection/BuyButton";
const char* kSelectVehicle = "MenuCanvas/VehicleSelection/SelectButton";
const char* kEasyMode = "MenuCanvas/ModeSelect/Modes/Mode0";
const char* kModeNext = "MenuCanvas/ModeSelect/NextButton";
const char* kLevelRow = "MenuCanvas/LevelSelection/Row/Scroll/Viewport/Content/";
const char* kLevelPlay = "MenuCanvas/LevelSelection/PlayButton";

// One run of the game: a world on the settings file, with the shipped assets.
class GameRun {
 public:
  explicit GameRun(const fs::path& settingsFile) : store_(engine::SqliteSettingsStore::Open(settingsFile)) {
    engine::WorldOptions options;
    options.prefs = store_.get();
    world_ = std::make_unique<engine::World>(options);
    auto* resources = world_->AddSystem(std::make_unique<engine::Resources>(testing_support::AssetsDir()));
    scenes_ = world_->AddSystem(std::make_unique<engine::SceneManager>(*world_, *resources));
    scenes_->LoadBuildList();
  }
  ~GameRun() {
    world_.reset();  // the world first: its objects may still write settings
    store_.reset();
  }

  engine::World& world() { return *world_; }
  engine::SettingsStore& prefs() { return *store_; }
  bool Start() { return scenes_->LoadSceneNow(scenes_->SceneNameAt(0)); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Steps until `done` holds, for at most `seconds`; true when it held.
  template <class Fn>
  bool StepUntil(Fn&& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  engine::SceneObject* Shown(const std::string& path) {
    engine::SceneObject* o = world_->Find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  // A mouse click on the middle of the shown element, as the window delivers it; false when it is not shown.
  // A player waits for an advertisement card to close by itself first.
  bool Click(const std::string& path) {
    StepUntil([&] { return Shown("AdsCanvas/Interstitial") == nullptr; }, 5);
    engine::SceneObject* o = Shown(path);
    if (!o) return false;
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    auto& input = world_->input();
    input.SetMousePosition(rect->screenRect().center());
    input.SetMouseButton(0, true);
    Step();
    input.SetMouseButton(0, false);
    Step();
    input.SetMousePosition({-100, -100});  // away, so nothing stays hovered
    Step();
    return true;
  }
  std::string TextOf(const std::string& path) {
    engine::SceneObject* o = world_->Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  bool LevelOpen(int index) {
    engine::SceneObject* b = Shown(kLevelRow + std::string("Level") + std::to_string(index + 1));
    return b && b->GetComponent<engine::Button>()->interactable && !b->transform().Find("Lock")->sceneObject().activeSelf();
  }

 private:
  std::unique_ptr<engine::SqliteSettingsStore> store_;
  std::unique_ptr<engine::World> world_;
  engine::SceneManager* scenes_ = nullptr;
};

fs::path TempSettingsFile() {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("parkwell-journey-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir / "settings.db";
}

// From the main menu to the level row of the easy mode, through the vehicle screen.
void ToEasyLevels(GameRun& run) {
  ASSERT_TRUE(run.Click(kPlay));
  run.StepSeconds(0.5);
  ASSERT_TRUE(run.Click(kSelectVehicle));
  ASSERT_TRUE(run.Click(kEasyMode));
  ASSERT_TRUE(run.Click(kModeNext));
  ASSERT_TRUE(run.Shown("MenuCanvas/LevelSelection"));
}

}  // namespace

TEST(Journey, FirstSessionFromProfileToAWonLevelAndBackSurvivesARestart) {
  const fs::path file = TempSettingsFile();
  int coinsAfterWin = 0;
  {
    GameRun run(file);
    run.prefs().SetInt(keys::kTotalCoins, 5000);  // enough for the second vehicle
    ASSERT_TRUE(run.Start());
    run.Step(3);
    ASSERT_NE(parkwell::MenuManager::Instance(), nullptr) << "the game starts in the menu";

    // First start: the profile panel stands in for the main menu until it is confirmed.
    ASSERT_TRUE(run.Shown("MenuCanvas/PlayerProfile"));
    EXPECT_FALSE(run.Shown("MenuCanvas/MainMenu"));
    ASSERT_TRUE(run.Click("MenuCanvas/PlayerProfile/Card/NameField"));
    run.world().input().AddText("Robin");
    run.Step();
    ASSERT_TRUE(run.Click("MenuCanvas/PlayerProfile/Card/AgeField"));
    run.world().input().AddText("12");
    run.Step();
    ASSERT_TRUE(run.Click("MenuCanvas/PlayerProfile/Card/Avatar2"));
    ASSERT_TRUE(run.Click("MenuCanvas/PlayerProfile/Card/OkButton"));
    EXPECT_EQ(run.prefs().GetInt(keys::kSetProfile), 1);
    EXPECT_EQ(run.prefs().GetInt(keys::kAvatar), 2);
    EXPECT_EQ(run.prefs().GetString(keys::kUserName), "Robin");
    EXPECT_EQ(run.prefs().GetString(keys::kUserAge), "12");
    run.StepSeconds(1.2);  // the play button slides in
    ASSERT_TRUE(run.Shown("MenuCanvas/MainMenu"));
    EXPECT_EQ(run.TextOf(kCoins), "5000");

    // The vehicle screen: the next vehicle is for sale; buy it, then choose it.
    ASSERT_TRUE(run.Click(kPlay));
    run.StepSeconds(0.5);
    ASSERT_TRUE(run.Click(kNextVehicle));
    ASSERT_TRUE(run.Shown(kBuy)) << "the second vehicle is not owned yet";
    ASSERT_TRUE(run.Click(kBuy));
    const int afterPurchase = run.prefs().GetInt(keys::kTotalCoins);
    EXPECT_LT(afterPurchase, 5000);
    EXPECT_EQ(run.prefs().GetInt(keys::VehicleOwnedKey(1)), 1);
    ASSERT_TRUE(run.Click(kSelectVehicle));
    EXPECT_EQ(run.prefs().GetInt(keys::kSelectedVehicle), 1);

    // Easy mode, its first level.
    ASSERT_TRUE(run.Click(kEasyMode));
    ASSERT_TRUE(run.Click(kModeNext));
    EXPECT_TRUE(run.LevelOpen(0));
    EXPECT_FALSE(run.LevelOpen(1));
    ASSERT_TRUE(run.Click(kLevelRow + std::string("Level1")));
    EXPECT_EQ(run.prefs().GetInt(keys::kSelectedLevel), 0);
    ASSERT_TRUE(run.Click(kLevelPlay));
    EXPECT_TRUE(run.Shown("MenuCanvas/AdLoading"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Shown("MenuCanvas/Loading") != nullptr; }, 2.2))
        << "the loading screen follows the two-second wait";
    ASSERT_TRUE(run.StepUntil([] { return parkwell::GameManager::Instance() != nullptr; }, 5))
        << "the loading screen switches to the gameplay scene";
    parkwell::GameManager* gm = parkwell::GameManager::Instance();
    EXPECT_EQ(gm->selectedMode, 0);
    EXPECT_EQ(gm->levelNumber, 0);
    EXPECT_EQ(gm->vehicleNumber, 1);

    // The autopilot plays the level as a player would.
    auto* pilot = run.world().CreateObject("Autopilot")->AddComponent<parkwell::Autopilot>();
    ASSERT_TRUE(run.StepUntil([&] { return pilot->finished(); }, 180));
    ASSERT_TRUE(pilot->outcome().won) << pilot->outcome().note;
    coinsAfterWin = run.prefs().GetInt(keys::kTotalCoins);
    EXPECT_GT(coinsAfterWin, afterPurchase) << "the win credits coins";
    EXPECT_EQ(run.prefs().GetInt(keys::kModeOneLevelsForm), 1) << "and unlocks the next level";

    // Next level, then home from its pause menu.
    ASSERT_TRUE(run.StepUntil([&] { return run.Shown("GameplayCanvas/LevelWinState/Card/Next") != nullptr; }, 15));
    ASSERT_TRUE(run.Click("GameplayCanvas/LevelWinState/Card/Next"));
    ASSERT_TRUE(run.StepUntil([] {
      parkwell::GameManager* next = parkwell::GameManager::Instance();
      return next && next->levelNumber == 1;
    }, 5));
    // The level opens with its objective (after its cut scene, if any), then the engine start.
    const char* ok = "GameplayCanvas/ObjectiveContainer/Card/Ok";
    const char* engineStart = "GameplayCanvas/EngineStartPanel/EngineStartButton";
    const char* pause = "GameplayCanvas/InGame/PauseButton";
    for (const char* panel : {ok, engineStart}) {
      ASSERT_TRUE(run.StepUntil([&] { return run.Shown(panel) || run.Shown(pause); }, 20)) << panel;
      if (run.Shown(panel)) {
        ASSERT_TRUE(run.Click(panel));
      }
    }
    ASSERT_TRUE(run.StepUntil([&] { return run.Shown(pause) != nullptr; }, 5));
    ASSERT_TRUE(run.Click(pause));
    ASSERT_TRUE(run.StepUntil([&] { return run.Shown("GameplayCanvas/LevelPauseState/Card/Home") != nullptr; }, 5));
    ASSERT_TRUE(run.Click("GameplayCanvas/LevelPauseState/Card/Home"));
    ASSERT_TRUE(run.StepUntil([] { return parkwell::MenuManager::Instance() != nullptr; }, 10))
        << "home loads the menu";
    run.StepSeconds(1.2);

    EXPECT_FALSE(run.Shown("MenuCanvas/PlayerProfile")) << "the profile is asked for once";
    EXPECT_EQ(run.TextOf(kCoins), std::to_string(coinsAfterWin));
    ToEasyLevels(run);
    EXPECT_TRUE(run.LevelOpen(1)) << "level 2 is unlocked";
    EXPECT_FALSE(run.LevelOpen(2));
  }
  {
    // The next run of the game, on the same file.
    GameRun run(file);
    ASSERT_TRUE(run.Start());
    run.StepSeconds(1.2);
    ASSERT_TRUE(run.Shown("MenuCanvas/MainMenu")) << "no profile question on a later start";
    EXPECT_EQ(run.TextOf(kCoins), std::to_string(coinsAfterWin));
    EXPECT_EQ(run.prefs().GetInt(keys::kSelectedVehicle), 1);
    EXPECT_EQ(run.prefs().GetInt(keys::VehicleOwnedKey(1)), 1);
    ToEasyLevels(run);
    EXPECT_TRUE(run.LevelOpen(1));
    EXPECT_FALSE(run.LevelOpen(2));

    // Quitting from the exit question ends the run with the store written.
    ASSERT_TRUE(run.Click("MenuCanvas/LevelSelection/Back"));
    ASSERT_TRUE(run.Click("MenuCanvas/ModeSelect/Back"));
    ASSERT_TRUE(run.Click("MenuCanvas/VehicleSelection/BackButton"));
    ASSERT_TRUE(run.Click("MenuCanvas/MainMenu/ExitButton"));
    ASSERT_TRUE(run.Click("MenuCanvas/ExitGame/Card/Yes"));
    EXPECT_TRUE(run.world().quitRequested());
  }
  {
    auto store = engine::SqliteSettingsStore::Open(file);
    EXPECT_EQ(store->GetInt(keys::kTotalCoins), coinsAfterWin);
    EXPECT_EQ(store->GetInt(keys::kModeOneLevelsForm), 1);
  }
  std::error_code ec;
  fs::remove_all(file.parent_path(), ec);
}
