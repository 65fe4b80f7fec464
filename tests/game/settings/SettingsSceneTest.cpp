// The shipped gameplay scene's settings panel, headless, through its buttons: pause, then settings; a choice
// on each sub-screen; the volume sliders; and the hub's back button, which resumes the level and closes the panel.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// A single test drives one loaded world from the level start into the settings panel and back out,
// so each stage starts in the state the one before it left. Presses go through Click, which finds
// a button by its path and then steps a frame, and Shown reads visibility back. Results are
// checked in the scene's objects, in the stored preferences and in the live render, audio and time
// state. The render and audio systems go in before the scene is loaded.
constexpr const char* kPanel = "GameplayCanvas/SettingsState";

// An object under an inactive parent counts as hidden, and so does a missing one: only a true
// result proves that the path exists.
bool Shown(Harness& h, const std::string& path) {
  engine::SceneObject* o = h.Find(path);
  return o && o->activeInHierarchy();
}

// A failed assertion leaves only this helper, before the step; the calling test carries on.
void Click(Harness& h, const std::string& path) {
  ASSERT_TRUE(engine::ClickObject(h.world(), path)) << path;
  h.Step();
}

// Loads the shipped gameplay scene, starts the engine and opens the settings from the pause panel.
void OpenSettingsInALevel(Harness& h) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  h.Step(3);
  EXPECT_FALSE(Shown(h, kPanel));
  if (gm->levelInfo && gm->levelInfo->showLevelStartObjective) Click(h, "GameplayCanvas/ObjectiveContainer/Card/Ok");
  Click(h, "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  Click(h, "GameplayCanvas/InGame/PauseButton");
  h.StepSeconds(2.2);
  Click(h, "GameplayCanvas/LevelPauseState/Card/Settings");
}

}  // namespace

TEST(GameplaySettingsPanel, OpensFromPauseStoresEachChoiceAndItsBackButtonResumes) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  auto& render = engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
  ASSERT_NO_FATAL_FAILURE(OpenSettingsInALevel(h));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(Shown(h, kPanel));
  EXPECT_TRUE(Shown(h, std::string(kPanel) + "/Hub"));
  EXPECT_FLOAT_EQ(h.time().timeScale, 0.1f);
  EXPECT_FALSE(gm->levelPauseState->activeSelf());

  struct Case {
    const char* hubButton;
    const char* screen;
    const char* key;
    int option;  // 1-based
  };
  const Case cases[] = {{"GraphicsButton", "Graphics", "QualitySetting", 2},
                        {"SoundsButton", "Sounds", "MuteAudio", 2},
                        {"ControlsButton", "Controls", "Controls", 3},
                        {"ControlsButton", "Controls", "Controls", 4},  // the joystick
                        {"DrivingSideButton", "DrivingSide", "CanvasFlip", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::string screen = std::string(kPanel) + "/" + c.screen;
    Click(h, std::string(kPanel) + "/Hub/Card/" + c.hubButton);
    ASSERT_TRUE(Shown(h, screen));
    EXPECT_FALSE(Shown(h, std::string(kPanel) + "/Hub"));
    h.StepSeconds(0.4);  // the highlight first glides to the stored option
    Click(h, screen + "/Card/Row/Option" + std::to_string(c.option));
    EXPECT_EQ(h.prefs().GetInt(c.key), c.option - 1);
    h.StepSeconds(0.4);  // the highlight glides on real time, also at a tenth of game speed
    const auto* frame = h.Find(screen + "/Card/Row/Highlight")->GetComponent<engine::RectTransform>();
    const auto* option =
        h.Find(screen + "/Card/Row/Option" + std::to_string(c.option))->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(frame->anchoredPosition.x, option->anchoredPosition.x, 0.5f);
    Click(h, screen + "/Card/Back");
    EXPECT_FALSE(Shown(h, screen));
    EXPECT_TRUE(Shown(h, std::string(kPanel) + "/Hub"));
  }
  EXPECT_EQ(render.quality().level, 1);

  const std::string volume = std::string(kPanel) + "/Volume";
  Click(h, std::string(kPanel) + "/Hub/Card/VolumeButton");
  ASSERT_TRUE(Shown(h, volume));
  auto* music = h.Find(volume + "/Card/Music/Slider")->GetComponent<engine::Slider>();
  music->SetValue(0.2f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(parkwell::keys::kBGVolume), 0.2f);
  EXPECT_FLOAT_EQ(parkwell::SoundManager::Instance()->bgAudioSource->volume(), 0.2f);
  Click(h, volume + "/Card/ArrowsButton");
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kControls), 0);
  EXPECT_TRUE(Shown(h, volume + "/Card/ArrowsButton/ArrowSelected"));
  Click(h, volume + "/Card/Save");
  EXPECT_FALSE(Shown(h, volume)) << "no main menu here: save comes back to the hub";
  EXPECT_TRUE(Shown(h, std::string(kPanel) + "/Hub"));

  Click(h, std::string(kPanel) + "/Hub/Card/Back");
  EXPECT_FALSE(Shown(h, kPanel));
  EXPECT_TRUE(gm->inGameState->activeSelf());
  EXPECT_FLOAT_EQ(h.time().timeScale, 1);
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
}

// The menu draws its showroom at 80 % of the window; a level is drawn at the player's render scale, and a choice on
// the graphics screen is stored, checked and in force at once.
TEST(RenderScaleSetting, TheMenuDrawsSmallerALevelAtThePlayersScaleAndAChoiceAppliesAtOnce) {
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  auto& render = engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
  engine::Screen& screen = render.screen();
  ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
  h.Step(4);
  EXPECT_FLOAT_EQ(screen.renderScaleX, 0.8f);
  EXPECT_FLOAT_EQ(screen.renderScaleY, 0.8f);

  h.prefs().SetInt(parkwell::keys::kRenderScale, 50);
  ASSERT_NO_FATAL_FAILURE(OpenSettingsInALevel(h));
  EXPECT_FLOAT_EQ(screen.renderScaleX, 0.5f) << "the level starts at the stored scale";
  const std::string row = std::string(kPanel) + "/Graphics/Card/RenderScale";
  Click(h, std::string(kPanel) + "/Hub/Card/GraphicsButton");
  EXPECT_TRUE(Shown(h, row + "/Scale50/Check"));
  EXPECT_FALSE(Shown(h, row + "/Scale100/Check"));
  Click(h, row + "/Scale75");
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kRenderScale), 75);
  EXPECT_FLOAT_EQ(screen.renderScaleX, 0.75f);
  EXPECT_FLOAT_EQ(screen.renderScaleY, 0.75f);
  EXPECT_TRUE(Shown(h, row + "/Scale75/Check"));
  EXPECT_FALSE(Shown(h, row + "/Scale50/Check"));
  // A quality chosen afterwards keeps the scale.
  Click(h, std::string(kPanel) + "/Graphics/Card/Row/Option1");
  EXPECT_FLOAT_EQ(screen.renderScaleX, 0.75f);
}
