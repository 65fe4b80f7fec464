// The settings panel: the hub and its four sub-screens, the stored choices and their highlights, the quality and
// anti-aliasing applied to the engine, the way back in either scene, and the sliders screen's volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/device/FakeDevice.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MenuManager.h"
#include "game/menu/UIMover.h"
#include "game/settings/SetControls.h"
#include "game/settings/SetGraphicsQuality.h"
#include "game/settings/SetSounds.h"
#include "game/settings/SetUIFlip.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsManager.h"
#include "game/support/GameplayFixture.h"

using engine::SceneObject;
using parkwell::SettingsManager;
using parkwell::SettingsSubScreen;

namespace {

// Each test builds the panel by hand under an inactive root, wires its fields, and then shows it,
// so components first run with their references in place. Buttons are pressed by calling the
// handlers on SettingsManager or on a sub-screen directly. The outcome is read from the stored
// preferences, the highlight's position, the recorded click sounds and the render system's
// quality. The enum's order is also the index order of the fixture's screens array.
enum class Screen { Graphics, Sounds, Controls, DrivingSide };

class SettingsPanel : public game_tests::GameplayFixture {
 protected:
  // Both systems belong to the world; the fixture keeps plain pointers so that tests can read the
  // quality and change the reported memory.
  SettingsPanel() {
    render = &engine::RenderSystem::Install(h.world(), std::make_unique<engine::NullBackend>());
    device = static_cast<engine::FakeDevice*>(
        &engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>()));
  }

  // The panel as the scenes lay it out: the hub and four sub-screens, each with its options in a row and a
  // highlight frame resting off to the side. Nothing is created until the panel is first shown.
  void BuildPanel(bool inMenu) {
    panel = h.Create("SettingsPanel");
    // Must come before any child or component is added: an active panel would start them with
    // empty references.
    panel->SetActive(false);
    SceneObject* hub = h.Create("Hub", panel);
    // The array positions must follow the order of Screen, because ScreenOf casts the enum
    // straight to an index.
    screens[0] = SubScreen<parkwell::SetGraphicsQuality>("Graphics", 3);
    screens[1] = SubScreen<parkwell::SetSounds>("Sounds", 2);
    screens[2] = SubScreen<parkwell::SetControls>("Controls", 3);
    screens[3] = SubScreen<parkwell::SetUIFlip>("DrivingSide", 2);
    manager = panel->AddComponent<SettingsManager>();
    manager->settings = hub;
    manager->graphics = &screens[0]->sceneObject();
    manager->sounds = &screens[1]->sceneObject();
    manager->controls = &screens[2]->sceneObject();
    manager->drivingSide = &screens[3]->sceneObject();
    // Chooses where the hub's back button leads: true shows the main menu, false resumes the
    // level.
    manager->inMenu = inMenu;
  }

  // T must offer uiRectTransform and the three rectTransform fields. The concrete type is needed
  // only for wiring; callers keep the result as a SettingsSubScreen.
  template <class T>
  T* SubScreen(const std::string& name, int options) {
    SceneObject* screen = h.Create(name, panel);
    screen->AddComponent<engine::RectTransform>();
    auto* frame = h.Create("Highlight", screen)->AddComponent<engine::RectTransform>();
    // Off the row on purpose: the options lie at y 0, so a highlight that never moved is told
    // apart by its y of -300.
    frame->anchoredPosition = {0, -300};
    auto* behaviour = screen->AddComponent<T>();
    screen->AddComponent<parkwell::UIMover>();
    behaviour->uiRectTransform = frame;
    // Addresses of the three option fields, so the loop can fill them by index. With two options
    // the third field stays unset, and more than three would run past the array.
    engine::Ref<engine::RectTransform>* slots[] = {&behaviour->rectTransform_1, &behaviour->rectTransform_2,
                                                   &behaviour->rectTransform_3};
    for (int i = 0; i < options; ++i) {
      auto* option = h.Create("Option" + std::to_string(i), screen)->AddComponent<engine::RectTransform>();
      // Options are 200 apart, centred on the second: indexes 0, 1 and 2 land at x -200, 0 and
      // 200.
      option->anchoredPosition = {200.0f * static_cast<float>(i) - 200, 0};
      *slots[i] = option;
    }
    return behaviour;
  }

  SettingsSubScreen* ScreenOf(Screen s) const { return screens[static_cast<int>(s)]; }
  // Reads the object's own flag, not its parents', so a sub-screen can count as shown while the
  // panel itself is hidden.
  bool Shown(const SceneObject* o) const { return o && o->activeSelf(); }
  // A running total since the recorder began, so tests take a baseline first and compare the
  // difference.
  int Clicks() const {
    const auto& played = recorder->playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "ButtonClick"));
  }
  // Opens the panel and one sub-screen, and lets its highlight finish gliding.
  void Open(Screen s) {
    panel->SetActive(true);
    // The hub gets one frame on its own before a sub-screen button is pressed.
    h.Step();
    switch (s) {
      case Screen::Graphics: manager->OnGraphicsButton(); break;
      case Screen::Sounds: manager->OnSoundsButton(); break;
      case Screen::Controls: manager->OnControlButton(); break;
      case Screen::DrivingSide: manager->OnDrivingSideButton(); break;
    }
    // Longer than the slide, so that Highlight afterwards reads a resting position.
    h.StepSeconds(0.5);
  }
  engine::Vec2 Highlight(Screen s) const { return ScreenOf(s)->uiRectTransform->anchoredPosition; }

  engine::RenderSystem* render = nullptr;
  engine::FakeDevice* device = nullptr;
  SceneObject* panel = nullptr;
  SettingsManager* manager = nullptr;
  SettingsSubScreen* screens[4] = {};
};

}  // namespace

TEST_F(SettingsPanel, HubButtonsOpenEachSubScreenAndItsBackButtonReturnsToTheHub) {
  BuildPanel(true);
  panel->SetActive(true);
  h.Step();
  EXPECT_TRUE(Shown(manager->settings.get()));
  for (SettingsSubScreen* s : screens) EXPECT_FALSE(Shown(&s->sceneObject())) << s->sceneObject().name();

  using Open = void (SettingsManager::*)();
  const std::pair<Open, Screen> buttons[] = {{&SettingsManager::OnGraphicsButton, Screen::Graphics},
                                             {&SettingsManager::OnSoundsButton, Screen::Sounds},
                                             {&SettingsManager::OnControlButton, Screen::Controls},
                                             {&SettingsManager::OnDrivingSideButton, Screen::DrivingSide}};
  for (auto [open, screen] : buttons) {
    SettingsSubScreen* sub = ScreenOf(screen);
    // Taken anew for each button, because the total keeps growing through the loop.
    const int clicks = Clicks();
    (manager->*open)();
    h.Step();
    EXPECT_FALSE(Shown(manager->settings.get()));
    EXPECT_TRUE(Shown(&sub->sceneObject())) << sub->sceneObject().name();
    sub->OnBackButton();
    h.Step();
    EXPECT_TRUE(Shown(manager->settings.get()));
    EXPECT_FALSE(Shown(&sub->sceneObject())) << sub->sceneObject().name();
    EXPECT_EQ(Clicks(), clicks + 2) << "a click to open and one to go back";
  }
}

TEST_F(SettingsPanel, HighlightGlidesToTheStoredOptionWhenTheSubScreenIsFirstShown) {
  struct Case {
    Screen screen;
    const char* key;
    int stored;
    int option;  // the option the highlight ends on, -1 for where the scene put it
  };
  // The first four cases leave the key absent, which must act like a stored 0. The last four with
  // a nonzero value include 2 for CanvasFlip, 3 for Controls and -1 for QualitySetting, which
  // match no option and must leave the highlight where it was.
  const Case cases[] = {
      {Screen::Graphics, "QualitySetting", 0, 0}, {Screen::Sounds, "MuteAudio", 0, 0},
      {Screen::Controls, "Controls", 0, 0},       {Screen::DrivingSide, "CanvasFlip", 0, 0},
      {Screen::Graphics, "QualitySetting", 2, 2}, {Screen::Controls, "Controls", 1, 1},
      {Screen::Sounds, "MuteAudio", 1, 1},        {Screen::DrivingSide, "CanvasFlip", 2, -1},
      {Screen::Controls, "Controls", 3, -1},      {Screen::Graphics, "QualitySetting", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    h.prefs().DeleteAll();
    // A 0 is not written, so these cases test the default of a missing key.
    if (c.stored != 0) h.prefs().SetInt(c.key, c.stored);
    BuildPanel(true);
    Open(c.screen);
    // Option 2 gives 200 * 2 - 200 = 200 at y 0; option -1 gives the untouched resting place at
    // (0, -300).
    const engine::Vec2 expected = c.option < 0 ? engine::Vec2{0, -300} : engine::Vec2{200.0f * c.option - 200, 0};
    EXPECT_NEAR(Highlight(c.screen).x, expected.x, 0.5f);
    EXPECT_NEAR(Highlight(c.screen).y, expected.y, 0.5f);
    // The next case builds its own panel, so its sub-screen is again shown for the first time.
    h.world().Destroy(panel);
    h.Step();
  }
}

TEST_F(SettingsPanel, HighlightSlidesOnRealTimeWhileTheGameStandsStill) {
  BuildPanel(true);
  Open(Screen::Graphics);
  // Stopped only after Open, so the first slide is already over and the one measured below runs
  // wholly at time scale 0.
  h.time().timeScale = 0;
  ScreenOf(Screen::Graphics)->MoveToThird();
  h.StepSeconds(0.36);
  // The third option's x: 200 * 2 - 200. The highlight came from the first option at -200, since
  // no quality was stored.
  EXPECT_NEAR(Highlight(Screen::Graphics).x, 200, 0.5f);
}

TEST_F(SettingsPanel, ChoicesAreStoredWithTheirClickAndQualityTakesEffectInTheSameFrame) {
  BuildPanel(true);
  // A recognisable volume, compared again at the end to show that storing MuteAudio leaves the
  // source alone.
  sound->bgAudioSource->SetVolume(0.5f);
  panel->SetActive(true);
  h.Step();
  struct Case {
    Screen screen;
    const char* key;
    int value;
    bool click;
  };
  // The values are nonzero, so a key that was never written cannot pass as stored. Sounds is the
  // one choice expected to make no click of its own.
  const Case cases[] = {{Screen::Graphics, "QualitySetting", 1, true},
                        {Screen::Sounds, "MuteAudio", 1, false},
                        {Screen::Controls, "Controls", 2, true},
                        {Screen::DrivingSide, "CanvasFlip", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int clicks = Clicks();
    switch (c.screen) {
      case Screen::Graphics:
        manager->OnGraphicsButton();
        static_cast<parkwell::SetGraphicsQuality*>(ScreenOf(c.screen))->OnChangeQualitySetting(c.value);
        // No frame is stepped inside the loop, so the level and its shadows must change within the
        // call itself.
        EXPECT_EQ(render->quality().level, 1) << "before the next frame";
        EXPECT_EQ(render->quality().shadows, engine::ShadowQuality::Hard) << "with the level's preset";
        break;
      case Screen::Sounds:
        manager->OnSoundsButton();
        static_cast<parkwell::SetSounds*>(ScreenOf(c.screen))->OnSetAudio(c.value);
        break;
      case Screen::Controls:
        manager->OnControlButton();
        static_cast<parkwell::SetControls*>(ScreenOf(c.screen))->OnSetControls(c.value);
        break;
      case Screen::DrivingSide:
        manager->OnDrivingSideButton();
        static_cast<parkwell::SetUIFlip*>(ScreenOf(c.screen))->OnFlipUIButton(c.value);
        break;
    }
    EXPECT_EQ(h.prefs().GetInt(c.key), c.value);
    // Graphics gives 1 + 1 = 2 clicks and Sounds 1 + 0 = 1. The back button's click comes after
    // this count and falls before the next baseline.
    EXPECT_EQ(Clicks(), clicks + 1 + (c.click ? 1 : 0)) << "the hub button's click, then the choice's";
    ScreenOf(c.screen)->OnBackButton();
  }
  EXPECT_FALSE(sound->bgAudioSource->mute());
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.5f) << "mute is only stored";
}

TEST_F(SettingsPanel, GraphicsScreenAppliesTheStoredLevelAndPicksAntiAliasingByMemory) {
  struct Case {
    bool autoAA;
    int memoryMB;
    int samples;
  };
  // 2048 MB is the last size that gets 2 samples and 2049 the first that gets 4. With the
  // automatic choice off, even 8192 MB leaves the samples at 0.
  const Case cases[] = {{true, 2048, 2}, {true, 2049, 4}, {true, 1024, 2}, {false, 8192, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memoryMB) + " MB");
    // The render system outlives each case's panel, so it is reset here; otherwise a level or
    // sample count from an earlier case could satisfy the checks.
    render->quality().antiAliasing = 0;
    render->quality().SetLevel(0);
    device->systemMemoryMB = c.memoryMB;
    // Differs from the live level 0, so a level of 2 afterwards must have come from the store.
    h.prefs().SetInt("QualitySetting", 2);
    BuildPanel(true);
    // Has to be set before Open, because the samples are picked when the screen is first shown.
    static_cast<parkwell::SetGraphicsQuality*>(ScreenOf(Screen::Graphics))->useAutoSetAA = c.autoAA;
    Open(Screen::Graphics);
    auto* graphics = static_cast<parkwell::SetGraphicsQuality*>(ScreenOf(Screen::Graphics));
    EXPECT_EQ(render->quality().antiAliasing, c.samples);
    // The memory reading is checked only where the automatic choice is on.
    if (c.autoAA) {
      EXPECT_EQ(graphics->deviceMem, c.memoryMB);
    }
    EXPECT_EQ(graphics->qualityIndex, 2);
    EXPECT_EQ(render->quality().level, 2);
    EXPECT_EQ(render->quality().shadows, engine::ShadowQuality::Soft);
    h.world().Destroy(panel);
    h.Step();
  }
}

TEST_F(SettingsPanel, BackInTheMenuShowsTheMainMenu) {
  BuildPanel(true);
  auto* menuObject = h.Create("MenuManager");
  // Kept inactive until both panels are assigned, so the menu manager never runs half wired.
  menuObject->SetActive(false);
  auto* menu = menuObject->AddComponent<parkwell::MenuManager>();
  SceneObject* mainMenu = h.Create("MainMenu");
  menu->mainMenu = mainMenu;
  menu->settings = panel;
  menuObject->SetActive(true);
  // Goes in by the menu's own button, so the way back starts from the state that button leaves.
  menu->OnSettingsButton();
  h.Step();
  ASSERT_TRUE(Shown(panel));
  manager->OnBackButton();
  h.Step();
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(Shown(mainMenu));
}

TEST_F(SettingsPanel, BackInTheGameplaySceneResumesTheLevel) {
  parkwell::GameManager& game = Start(0);
  h.Step(3);
  // With inMenu false, the same back button must resume the level instead of looking for a main
  // menu.
  BuildPanel(false);
  game.OnSettingsButton();
  // The panel built here is not handed to the game manager, so the test shows it itself.
  panel->SetActive(true);
  h.Step();
  // Proves the slowdown first; otherwise the time scale of 1 after going back would say nothing.
  ASSERT_FLOAT_EQ(h.time().timeScale, 0.1f);
  manager->OnBackButton();
  h.Step();
  EXPECT_FLOAT_EQ(h.time().timeScale, 1);
  EXPECT_TRUE(game.inGameState->activeSelf());
  EXPECT_EQ(game.selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
}

// In a level the sun's shadows follow a choice made in the pause menu in the same frame, down and up, instead of
// keeping what the level started with.
TEST_F(SettingsPanel, AQualityChosenDuringALevelChangesTheSunsShadowsAtOnce) {
  h.prefs().SetInt("QualitySetting", 0);
  parkwell::GameManager& game = Start(0);
  auto* sun = h.Create("Sun")->AddComponent<engine::Light>();
  game.directionalLight = sun;
  game.SetQualitySettings();
  h.Step(3);
  ASSERT_EQ(sun->shadows, engine::LightShadows::None);
  BuildPanel(false);
  game.OnSettingsButton();
  panel->SetActive(true);
  h.Step();
  manager->OnGraphicsButton();
  auto* graphics = static_cast<parkwell::SetGraphicsQuality*>(ScreenOf(Screen::Graphics));
  const std::pair<int, engine::LightShadows> steps[] = {
      {2, engine::LightShadows::Soft}, {1, engine::LightShadows::Hard}, {0, engine::LightShadows::None}};
  for (const auto& [level, shadows] : steps) {
    graphics->OnChangeQualitySetting(level);
    EXPECT_EQ(sun->shadows, shadows) << "level " << level;
    EXPECT_EQ(render->quality().level, level);
  }
  graphics->OnChangeQualitySetting(2);
  h.Step();
  EXPECT_EQ(render->quality().shadows, engine::ShadowQuality::Soft);
  EXPECT_EQ(sun->shadows, engine::LightShadows::Soft);
}

TEST_F(SettingsPanel, SlidersStoreTheSceneValuesWhenCreatedAndSetTheSourcesWhenMoved) {
  // Unlike the slider's 0.3, so the check below can tell which of the two overwrote the other.
  h.prefs().SetFloat("BGVolume", 0.9f);
  auto* screen = h.Create("Sliders");
  screen->SetActive(false);
  auto* music = h.Create("Music", screen)->AddComponent<engine::Slider>();
  auto* effects = h.Create("Effects", screen)->AddComponent<engine::Slider>();
  // Sets the starting positions without running a handler; the store must change only once the
  // screen is activated.
  music->SetValueWithoutNotify(0.3f);
  effects->SetValueWithoutNotify(0.6f);
  auto* arrowsMark = h.Create("ArrowsMark", screen);
  auto* steeringMark = h.Create("SteeringMark", screen);
  auto* sliders = screen->AddComponent<parkwell::Settings>();
  sliders->musicSlider = music;
  sliders->sfxSlider = effects;
  sliders->arrowSelectedObj = arrowsMark;
  sliders->steeringSelectedObj = steeringMark;
  // No frame follows before the checks, so the slider values must be stored during activation
  // itself.
  screen->SetActive(true);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat("BGVolume"), 0.3f) << "from the slider, not the store";
  EXPECT_FLOAT_EQ(h.prefs().GetFloat("SFXVolume"), 0.6f);

  // The silent setter notifies nobody, so each handler is called by hand and has to read the
  // slider's current value.
  music->SetValueWithoutNotify(0.75f);
  sliders->OnMusicSlider();
  effects->SetValueWithoutNotify(0.2f);
  sliders->OnSFXSlider();
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.75f);
  EXPECT_FLOAT_EQ(sound->sfxAudioSource->volume(), 0.2f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat("BGVolume"), 0.75f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat("SFXVolume"), 0.2f);

  const int clicks = Clicks();
  // Steering is stored as 1 and arrows as 0, and each press must light its own mark and clear the
  // other.
  sliders->OnSteeringControlsButton();
  EXPECT_EQ(h.prefs().GetInt("Controls"), 1);
  EXPECT_TRUE(steeringMark->activeSelf());
  EXPECT_FALSE(arrowsMark->activeSelf());
  sliders->OnArrowsControlsButton();
  EXPECT_EQ(h.prefs().GetInt("Controls"), 0);
  EXPECT_TRUE(arrowsMark->activeSelf());
  EXPECT_FALSE(steeringMark->activeSelf());
  EXPECT_EQ(Clicks(), clicks + 2);
}

TEST_F(SettingsPanel, ASubScreenWithoutItsSlideSaysSoAndKeepsWorking) {
  auto* screen = h.Create("Sounds");
  screen->SetActive(false);
  // No highlight, options or UIMover are attached, so the component meets its missing parts in its
  // first frame.
  auto* sounds = screen->AddComponent<parkwell::SetSounds>();
  screen->SetActive(true);
  // Capturing starts after activation and before the step, so the line checked below comes from
  // that frame.
  prefs_test::LogCapture log;
  h.Step();  // the highlight's first slide finds no UIMover: logged, skipped
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().find("'Sounds' has no UIMover"), std::string::npos) << log.Lines().front();
  // Storing the choice must not depend on the slide being possible.
  sounds->OnSetAudio(1);
  EXPECT_EQ(h.prefs().GetInt("MuteAudio"), 1);
}
