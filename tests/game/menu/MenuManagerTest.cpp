// The menu manager: the start order, the panel switch, the exit question and the garage fly-in; the highlight
// slide and the button attention effect.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/Animator.h"
#include "engine/device/FakeDevice.h"
#include "engine/fx/Fx.h"
#include "engine/ui/Ui.h"
#include "game/menu/GameExit.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/ModeSelect.h"
#include "game/menu/RateUs.h"
#include "game/menu/UIButtonAnimation.h"
#include "game/menu/UIMover.h"
#include "game/settings/Tweaks.h"

using game_tests::MenuFixture;
using parkwell::MenuManager;
namespace keys = parkwell::keys;

namespace {

// stored is the coin total in the store before the start, amount the value given to
// addCoinsAmount, and shown the text expected on the coin label afterwards.
struct StartCase {
  const char* name;
  bool clearData, addCoins;
  int stored, amount;
  const char* shown;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// Joins the menu world with the case parameter, so each case gets a fresh world and store.
class MenuStart : public MenuFixture, public ::testing::WithParamInterface<StartCase> {};

}  // namespace

// The last case fixes the order: clearing first and writing second leaves 900, while the reverse
// would show 0. AddOnly shows 900 and not 250 + 900 = 1150, so the amount replaces the stored
// total.
TEST_P(MenuStart, ClearsThenWritesCoinsAndShowsThem) {
  const StartCase& c = GetParam();
  // The store is filled before StartMenu because the start clears, writes and shows the coins in
  // one go.
  h.prefs().SetInt(keys::kTotalCoins, c.stored);
  h.prefs().SetInt(keys::kModeOneLevelsForm, 3);
  StartMenu([&](MenuManager& m) {
    m.clearData = c.clearData;
    m.addCoins = c.addCoins;
    m.addCoinsAmount = c.amount;
  });
  EXPECT_EQ(menu->coinsText->text, c.shown);
  // A key that has nothing to do with coins shows that clearing reaches beyond the coin total.
  EXPECT_EQ(h.prefs().HasKey(keys::kModeOneLevelsForm), !c.clearData);
}

INSTANTIATE_TEST_SUITE_P(Switches, MenuStart,
                         ::testing::Values(StartCase{"Neither", false, false, 250, 900, "250"},
                                           StartCase{"ClearOnly", true, false, 250, 900, "0"},
                                           StartCase{"AddOnly", false, true, 250, 900, "900"},
                                           StartCase{"ClearThenAdd", true, true, 250, 900, "900"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, StartResetsTimeScalePanelsAndVolumesEveryTime) {
  // Time scale, volumes and panels are all set to something other than the expected result, so
  // each check below proves a change made by the start.
  h.time().timeScale = 0;
  h.prefs().SetFloat(keys::kBGVolume, 0.1f);
  h.prefs().SetFloat(keys::kSFXVolume, 0.2f);
  auto* animator = h.Create("GarageRig")->AddComponent<engine::Animator>();
  StartMenu([&](MenuManager& m) {
    m.garageAnimator = animator;
    // These two panels are not forced by the start, so the state given here has to survive it.
    m.playerProfile->SetActive(false);
    m.vehicleSelection->SetActive(true);
    for (auto* p : {&m.modeSelect, &m.levelSelection, &m.settings, &m.adLoadingScreen, &m.loadingScreen,
                    &m.exitGame}) {
      (*p)->SetActive(true);
    }
    m.mainMenu->SetActive(false);
  });
  EXPECT_EQ(h.time().timeScale, 1);
  EXPECT_TRUE(Shown(menu->mainMenu));
  for (auto* p : {&menu->modeSelect, &menu->levelSelection, &menu->settings, &menu->adLoadingScreen,
                  &menu->loadingScreen, &menu->exitGame}) {
    EXPECT_FALSE(Shown(*p)) << (*p)->name();
  }
  EXPECT_FALSE(Shown(menu->playerProfile)) << "kept as the scene had it";
  EXPECT_TRUE(Shown(menu->vehicleSelection)) << "kept as the scene had it";
  EXPECT_FALSE(animator->enabled());
  // The start writes its own volumes to the store as well as to the audio sources, replacing the
  // 0.1 and 0.2 saved above.
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kBGVolume), 0.5f);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::kSFXVolume), 1.0f);
  EXPECT_FLOAT_EQ(sound->bgAudioSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sound->sfxAudioSource->volume(), 1.0f);
  EXPECT_TRUE(sound->bgAudioSource->isPlaying()) << "the music starts";
  EXPECT_TRUE(Shown(ads->topLeftBanner));
}

TEST_F(MenuFixture, ScreenToggleClicksThenSetsCurrentBeforeNext) {
  StartMenu();
  TakePlayed();
  auto* panel = menu->settings.get();
  // The same panel as both screens shows the order: the next screen's state is the one that stays.
  menu->ScreenToggle(panel, panel, false, true);
  EXPECT_TRUE(panel->activeSelf());
  h.Step();
  EXPECT_EQ(Count(TakePlayed(), "ButtonClick"), 1);
  // The reverse pair ends with the panel off, so the second value wins whichever way round the two
  // are given.
  menu->ScreenToggleNoAudio(panel, panel, true, false);
  EXPECT_FALSE(panel->activeSelf());
  h.Step();
  EXPECT_EQ(Count(TakePlayed(), "ButtonClick"), 0);
}

TEST_F(MenuFixture, ExitQuestionAndItsAnswers) {
  StartMenu();
  menu->OnExitButton();
  EXPECT_FALSE(Shown(menu->mainMenu));
  EXPECT_FALSE(Shown(menu->adLoadingScreen));
  EXPECT_TRUE(Shown(menu->exitGame));
  EXPECT_TRUE(Shown(ads->rectangleBanner));
  EXPECT_FALSE(Shown(ads->topLeftBanner));

  // The panel's own handler does what the manager's does.
  auto* exit = menu->exitGame->AddComponent<parkwell::GameExit>();
  exit->OnExitNoButton();
  EXPECT_TRUE(Shown(menu->mainMenu));
  EXPECT_FALSE(Shown(menu->exitGame));
  EXPECT_FALSE(Shown(menu->adLoadingScreen));
  EXPECT_TRUE(Shown(ads->topLeftBanner));
  EXPECT_FALSE(Shown(ads->rectangleBanner));

  // The question is opened a second time so that the manager's own no button is tested from the
  // same state as the panel's handler.
  menu->OnExitButton();
  menu->OnExitNoButton();
  EXPECT_TRUE(Shown(menu->mainMenu));
  EXPECT_FALSE(Shown(menu->exitGame));

  // Checked just before the yes button, to show that neither opening the question nor answering no
  // asks the world to quit.
  EXPECT_FALSE(h.world().quitRequested());
  menu->OnExitYesButton();
  EXPECT_TRUE(h.world().quitRequested());
}

TEST_F(MenuFixture, GarageFlyInSwitchesTheAnimatorAndTheDragSurfaceOn) {
  auto* animator = h.Create("GarageRig")->AddComponent<engine::Animator>();
  StartMenu([&](MenuManager& m) {
    m.garageAnimator = animator;
    // The drag surface is switched off by hand, since the start leaves it as it is; only then can
    // the later check tell that the fly-in turned it on.
    m.uiDrag->SetActive(false);
  });
  EXPECT_FALSE(animator->enabled());
  menu->OnPlayButton();
  EXPECT_TRUE(Shown(menu->vehicleSelection));
  EXPECT_FALSE(Shown(menu->mainMenu));
  EXPECT_FALSE(animator->enabled()) << "play itself starts no fly-in";
  EXPECT_FALSE(Shown(menu->uiDrag));
  menu->GarageAnimaor();
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(Shown(menu->uiDrag));
}

// ---------------------------------------------------------------- the highlight slide

namespace {

// The frame is what moves, and the option is the target whose position it takes.
struct Slide {
  engine::RectTransform* frame;
  engine::RectTransform* option;
};

}  // namespace

class UIMoverTest : public MenuFixture {
 protected:
  // Frame and option share a parent and the same default anchors, so their anchored positions can
  // be compared directly. The mover sits on the parent and runs the slide as a sequence of its
  // own.
  Slide Make(engine::Vec2 from, engine::Vec2 to) {
    auto* screen = h.Create("Screen");
    screen->AddComponent<engine::RectTransform>();
    mover = screen->AddComponent<parkwell::UIMover>();
    auto* frame = h.Create("Frame", screen)->AddComponent<engine::RectTransform>();
    auto* option = h.Create("Option", screen)->AddComponent<engine::RectTransform>();
    frame->anchoredPosition = from;
    option->anchoredPosition = to;
    return {frame, option};
  }
  parkwell::UIMover* mover = nullptr;
};

// Each frame covers dt x 20 of the remaining distance, so at 60 frames a second one third goes and
// two thirds stay. After 0.25 s, 15 frames, about 0.7 of the 300 units is left; after 0.35 s, 21
// frames, about 0.06.
TEST_F(UIMoverTest, SlideRunsOnRealTimeAlsoAtTimeScaleZero) {
  const Slide s = Make({0, 0}, {300, 0});
  h.time().timeScale = 0;
  h.Step();
  mover->StartSequence(mover->MoveUI(s.frame, s.option));
  // Counted after the slide has started, so the slide is included and its end shows as one less.
  const int before = h.world().runningSequenceCount();
  h.StepSeconds(0.25);
  EXPECT_GT(s.frame->anchoredPosition.x, 290) << "most of the way after 0.25 s";
  EXPECT_EQ(h.world().runningSequenceCount(), before) << "still running";
  h.StepSeconds(0.15);
  EXPECT_NEAR(s.frame->anchoredPosition.x, 300, 0.3f) << "within 0.1 % of the distance";
  EXPECT_EQ(h.world().runningSequenceCount(), before - 1) << "ended after 0.35 real seconds";
}

TEST_F(UIMoverTest, SlideFollowsAnOptionThatMovesAndLandsInOneLongFrame) {
  const Slide s = Make({0, 0}, {300, 0});
  mover->StartSequence(mover->MoveUI(s.frame, s.option));
  h.StepSeconds(0.1);
  // The target moves in the middle of the slide. The frame can only arrive at the new place if the
  // position is read again on each frame and not once at the start.
  s.option->anchoredPosition = {-200, 50};
  h.StepSeconds(0.3);
  // 0.25 s left for the new 500 units: (2/3)^15 of them remain, about 1.1.
  EXPECT_NEAR(s.frame->anchoredPosition.x, -200, 1.5f);
  EXPECT_NEAR(s.frame->anchoredPosition.y, 50, 0.5f);

  s.option->anchoredPosition = {120, -40};
  // One frame of 0.05 s runs first, so that this is the frame time the new slide finds. The checks
  // follow with no further step, because StartSequence already carries out the first move before
  // it returns.
  h.Step(1, 0.05f);
  mover->StartSequence(mover->MoveUI(s.frame, s.option));
  EXPECT_FLOAT_EQ(s.frame->anchoredPosition.x, 120) << "f = 0.05 x 20 = 1 moves it all the way";
  EXPECT_FLOAT_EQ(s.frame->anchoredPosition.y, -40);
}

// ---------------------------------------------------------------- the button attention effect

TEST_F(MenuFixture, AttentionEffectRestartsEachTimeTheButtonIsShown) {
  auto* canvas = h.Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto* button = h.Create("Button", canvas);
  // The button stays off until the outline is assigned, because showing it is what starts the
  // effect.
  button->SetActive(false);
  auto* rect = button->AddComponent<engine::RectTransform>();
  button->AddComponent<engine::Image>();
  auto* outline = button->AddComponent<engine::Outline>();
  auto* effect = button->AddComponent<parkwell::UIButtonAnimation>();
  effect->outline = outline;
  rect->anchoredPosition = {1000, 20};

  button->SetActive(true);
  EXPECT_TRUE(outline->enabled());
  h.StepSeconds(0.3);
  const float midway = rect->anchoredPosition.x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1000);
  // Hiding the button in the middle of the slide puts x back to 1000 without waiting for a frame
  // and leaves y alone, so the next show starts from the same place.
  button->SetActive(false);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 1000) << "parked at once";
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20);

  // The outline is turned off by hand, so finding it on after the next show means that the effect
  // set it.
  outline->SetEnabled(false);
  button->SetActive(true);
  EXPECT_TRUE(outline->enabled()) << "the blink starts with the outline on";
  h.StepSeconds(0.2);
  // After 0.2 s a fresh slide must still be to the right of where the first one was after 0.3 s;
  // one that carried on from the old place would be further left. The 1 is slack.
  EXPECT_GT(rect->anchoredPosition.x, midway - 1) << "slides in again from 1000";
  EXPECT_LT(rect->anchoredPosition.x, 1000);
  // 0.2 + 0.85 = 1.05 s since the button was shown, just past the one-second slide. The blink
  // samples below count on from this time.
  h.StepSeconds(0.85);
  EXPECT_NEAR(rect->anchoredPosition.x, 0, 0.01f) << "in place after one second";

  // Blink: on for 0.5 s, off for 0.5 s, over and over (sampled mid-phase, counted from the last show).
  const std::vector<std::pair<double, bool>> phases = {{1.25, true}, {1.75, false}, {2.25, true}, {2.75, false}};
  double at = 1.05;
  for (const auto& [when, on] : phases) {
    // Steps only the difference to the next sample: 1.25 - 1.05 = 0.2 s first, then 0.5 s each
    // time. Every sample lies 0.25 s from a change of phase, so frame rounding cannot flip it.
    h.StepSeconds(when - at);
    at = when;
    EXPECT_EQ(outline->enabled(), on) << "at " << when << " s";
  }
}

// ---------------------------------------------------------------- links

TEST_F(MenuFixture, LinkButtonsOpenTheirLinkAndRatingOpensThisGamesStorePage) {
  // The identifier is given to the fake device because the rating's yes button builds the store
  // page address from it.
  engine::ProductSettings product;
  product.applicationIdentifier = "com.example.parking";
  // Install hands back the general device type; the cast is valid because the object just passed
  // in is a FakeDevice, whose openedLinks the test reads.
  auto& device = static_cast<engine::FakeDevice&>(
      engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>(product)));
  StartMenu();
  auto* holder = h.Create("Selection");
  auto* mode = holder->AddComponent<parkwell::ModeSelect>();
  auto* rate = holder->AddComponent<parkwell::RateUs>();
  h.Create("Tweaks")->AddComponent<parkwell::Tweaks>();
  TakePlayed();
  menu->OnMoreGames("https://example.com/games");
  menu->OnPrivacyPolicy("https://example.com/privacy");
  menu->OnRateUs("https://example.com/rate");
  mode->OnAdButton("https://example.com/promo");
  rate->OnYesButton();
  rate->OnNoButton();
  h.Step();
  // Links are compared in the order of the presses. There are six presses but five links, as the
  // rating's no button opens nothing.
  EXPECT_EQ(device.openedLinks,
            (std::vector<std::string>{"https://example.com/games", "https://example.com/privacy",
                                      "https://example.com/rate", "https://example.com/promo",
                                      "https://play.google.com/store/apps/details?id=com.example.parking"}));
  EXPECT_EQ(Count(TakePlayed(), "ButtonClick"), 5) << "each press clicks; the rating's no does nothing";
}
