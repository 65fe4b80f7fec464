// The gameplay scene's settings panel in a real window: the hub and each of its screens over the paused level,
// as pictures. The shots go to build-render-shots/ (kept out of the repository); the ones looked at are in
// docs/settings/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/InputActions.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "support/Harness.h"
#include "support/PictureWorld.h"

TEST(SettingsPicture, EachScreenOfThePausedLevelsSettingsPanel) {
  testing_support::PictureWorld picture;
  if (!picture.Open()) GTEST_SKIP() << "no display: " << picture.error;
  testing_support::Harness& h = picture.h;
  std::string& error = picture.error;
  h.prefs().SetInt(parkwell::keys::kQualitySetting, 2);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  h.Step(3);
  engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok");
  h.Step(2);
  engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton");
  h.StepSeconds(1.7);
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/InGame/PauseButton"));
  h.StepSeconds(2.2 + 2.6);  // the paused panel, and the driver's tip shown with it gone again
  ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/LevelPauseState/Card/Settings"));
  h.Step(3);

  const auto folder = std::filesystem::path(PARKWELL_SOURCE_DIR) / "build-render-shots";
  std::filesystem::create_directories(folder);
  const std::string panel = "GameplayCanvas/SettingsState";
  auto shoot = [&](const std::string& name) {
    ASSERT_TRUE(engine::SaveScreenshot(h.world(), (folder / ("settings-" + name + ".png")).string(), &error))
        << error;
  };
  shoot("hub");
  // The language button steps through German and Spanish and back to English; the hub changes at once.
  for (const char* language : {"de", "es", "en"}) {
    ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Hub/Card/LanguageButton"));
    h.Step(2);
    EXPECT_EQ(engine::StringTable::Of(h.world()).language(), language);
    if (std::string(language) != "en") shoot(std::string("hub-") + language);
  }
  const std::pair<const char*, const char*> screens[] = {{"GraphicsButton", "Graphics"},
                                                         {"SoundsButton", "Sounds"},
                                                         {"ControlsButton", "Controls"},
                                                         {"DrivingSideButton", "DrivingSide"}};
  for (auto [button, screen] : screens) {
    ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Hub/Card/" + button)) << button;
    h.StepSeconds(0.5);
    shoot(screen);
    ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/" + screen + "/Card/Back")) << screen;
    h.Step(2);
  }
  ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Hub/Card/VolumeButton"));
  h.Step(3);
  shoot("Volume");
  EXPECT_TRUE(h.Find(panel + "/Volume")->activeInHierarchy());
  ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Volume/Card/Save"));
  h.Step(2);
  ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Hub/Card/KeysButton"));
  h.Step(3);
  shoot("Keys");
  // The brake put on the gas's W: both rows show it.
  engine::InputActions::Of(h.world()).RebindKey("Brake", engine::Key::W);
  h.Step(2);
  shoot("KeysConflict");
  ASSERT_TRUE(engine::ClickObject(h.world(), panel + "/Keys/Card/Rows/Horn/Key"));
  h.Step(3);
  shoot("KeysWaiting");
  // The prompt is written again in the new language while the screen waits.
  engine::StringTable::Of(h.world()).SetLanguage("de");
  h.Step(2);
  shoot("KeysWaiting-de");
  engine::StringTable::Of(h.world()).SetLanguage("en");
  EXPECT_TRUE(h.Find(panel + "/Keys")->activeInHierarchy());
}
