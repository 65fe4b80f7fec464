// Mode and level selection: the mode lives in the store, the next button rebuilds the level row, the lock pass
// and the selected level, unlock-all, the scroll tick, the play sequence through the advertisement wait.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "game/menu/LevelSelect.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/ModeSelect.h"

using game_tests::MenuFixture;
using parkwell::LevelSelect;
using parkwell::ModeSelect;
namespace keys = parkwell::keys;

namespace {

// Child 0 of a level button is its number, child 1 its lock.
constexpr int kNumber = 0, kLock = 1;

}  // namespace

// Build places both behaviours on one holder object and keeps plain pointers to them; the scene
// object owns the components. A test writes its store values before Build when the start should
// see them, and after it when a later call should.
class SelectionTest : public MenuFixture {
 protected:
  // The selection object with both behaviours; rows of `buttons` buttons (three rows when separate).
  void Build(bool separate, int buttons, int levels0, int levels1, int levels2, bool started = true) {
    // The menu has to exist first, because the scroll view below is created as a child of its
    // level selection panel.
    StartMenu();
    auto* holder = h.Create("Selection");
    // The holder stays inactive while its fields are filled in, so the behaviours wake with the
    // rows, counts and child indices already set.
    holder->SetActive(false);
    level = holder->AddComponent<LevelSelect>();
    mode = holder->AddComponent<ModeSelect>();
    level->useSeperateContent = separate;
    level->modeOneLevels = levels0;
    level->modeTwoLevels = levels1;
    level->modeThirdLevels = levels2;
    level->levelNumberImageNumber = kNumber;
    level->levelLockImageNumber = kLock;
    auto* view = h.Create("Scroll", menu->levelSelection.get());
    view->AddComponent<engine::RectTransform>();
    level->scrollRect = view->AddComponent<engine::ScrollRect>();
    const int rows = separate ? 3 : 1;
    for (int r = 0; r < rows; ++r) {
      auto* content = h.Create("Row" + std::to_string(r), view);
      auto* rt = content->AddComponent<engine::RectTransform>();
      // Stretching the row over its parent turns offsetMin and offsetMax into insets from the
      // parent's edges, which the row offset test reads.
      rt->SetAnchors({0, 0}, {1, 1});
      level->contents.emplace_back(content);
      // With a shared row r is only ever 0, so the first list gets the buttons and the other two
      // stay empty.
      auto& list = r == 0 ? level->contentLevelButtons_1 : r == 1 ? level->contentLevelButtons_2
                                                                  : level->contentLevelButtons_3;
      for (int i = 0; i < buttons; ++i) {
        auto* b = h.Create("Level" + std::to_string(i), content);
        b->AddComponent<engine::RectTransform>();
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        b->AddComponent<engine::Button>()->onClick.AddListener([this, i] { level->SelectLevel(i); });
        // Creation order sets the child index: the number has to come before the lock to match
        // kNumber and kLock.
        h.Create("Number", b);
        h.Create("Lock", b);
        list.emplace_back(b);
      }
    }
    // In the shared layout the three transforms are the same row 0, so the offsets of whichever
    // mode is chosen land on one rectangle.
    level->contentRectTransfrom_1 = level->contents[0]->GetComponent<engine::RectTransform>();
    level->contentRectTransform_2 = level->contents[separate ? 1 : 0]->GetComponent<engine::RectTransform>();
    level->contentRectTransform_3 = level->contents[separate ? 2 : 0]->GetComponent<engine::RectTransform>();
    holder->SetActive(true);
    // A test that must change a field before the first frame passes started = false and steps by
    // itself.
    if (started) h.Step();
  }
  engine::SceneObject* Button(const LevelSelect::Objects& row, int i) { return row[i].get(); }
  // Both signs have to agree, a pressable button and a hidden lock. activeSelf ignores the
  // parents, so the answer holds even while the level panel is closed.
  bool Unlocked(const LevelSelect::Objects& row, int i) {
    auto* b = row[i].get();
    return b->GetComponent<engine::Button>()->interactable && !b->transform().GetChild(kLock)->sceneObject().activeSelf();
  }
  int Selected() { return h.prefs().GetInt(keys::kSelectedLevel); }

  LevelSelect* level = nullptr;
  ModeSelect* mode = nullptr;
};

TEST_F(SelectionTest, FreshStoreUnlocksOnlyTheFirstLevel) {
  // A leftover 7 makes the later 0 meaningful: it shows that the start wrote the selection and did
  // not just find the key empty.
  h.prefs().SetInt(keys::kSelectedLevel, 7);
  Build(true, 20, 20, 20, 20);
  EXPECT_TRUE(Unlocked(level->contentLevelButtons_1, 0));
  for (int i = 1; i < 20; ++i) EXPECT_FALSE(Unlocked(level->contentLevelButtons_1, i)) << i;
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(level->contents[0]->activeSelf());
  EXPECT_FALSE(level->contents[1]->activeSelf());
  // Build never assigns the scroll content, so a match here means that LevelSelect pointed the
  // view at the visible row.
  EXPECT_EQ(level->scrollRect->content.get(), level->contents[0]->GetComponent<engine::RectTransform>());
}

TEST_F(SelectionTest, NextButtonRebuildsForTheModeAndTheHighestUnlockedLevelIsSelected) {
  Build(true, 10, 10, 10, 10);
  // Drops the clips of the menu start, so the count below covers the mode choice alone.
  TakePlayed();
  // A stored 4 opens indices 0 to 4, five buttons, and index 4 becomes the selection.
  h.prefs().SetInt(keys::kModeTwoLevelsForm, 4);
  mode->OnModeSelect(1);
  h.Step();
  EXPECT_EQ(h.prefs().GetInt(keys::kModeSelected), 1);
  EXPECT_TRUE(Shown(menu->mainMenu)) << "choosing a mode changes no panel";
  EXPECT_EQ(Count(TakePlayed(), "ButtonClick"), 0) << "and plays no sound";

  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->modeSelect.get(), false, true);
  mode->OnNextButton();
  EXPECT_TRUE(Shown(menu->levelSelection));
  EXPECT_FALSE(Shown(menu->modeSelect));
  EXPECT_TRUE(level->contents[1]->activeSelf());
  EXPECT_FALSE(level->contents[0]->activeSelf());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Unlocked(level->contentLevelButtons_2, i), i <= 4) << i;
  EXPECT_EQ(Selected(), 4);

  h.Step();
  ASSERT_TRUE(engine::ClickObject(h.world(), Button(level->contentLevelButtons_2, 2)));
  EXPECT_EQ(Selected(), 2);
  // The click result is left unchecked, since what counts is that the store still holds 2 from the
  // press before.
  engine::ClickObject(h.world(), Button(level->contentLevelButtons_2, 6));
  EXPECT_EQ(Selected(), 2) << "a locked level cannot be pressed";
}

// The third mode has two levels on a row of eight buttons. The stored 2 would select index 2, but
// the last index of the mode is 2 - 1 = 1, so 1 is stored.
TEST_F(SelectionTest, SharedRowShowsTheModesButtonsAndKeepsTheSelectionInsideTheMode) {
  Build(false, 8, 8, 8, 2);
  h.prefs().SetInt(keys::kModeSelected, 2);
  h.prefs().SetInt(keys::kModeThirdLevelsForm, 2);  // both city levels won
  level->LevelSelectionForm();
  level->UnlockLevel();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(level->contentLevelButtons_1[i]->activeSelf(), i < 2) << i;
    auto* b = Button(level->contentLevelButtons_1, i);
    // The unlock pass runs through index 2 although that button is hidden, so its number is on
    // while the button itself is off. This is why the bound is i <= 2 here and i < 2 above.
    EXPECT_EQ(b->transform().GetChild(kNumber)->sceneObject().activeSelf(), i <= 2) << i;
  }
  EXPECT_EQ(Selected(), 1) << "the last city level, not the hidden button after it";
}

TEST_F(SelectionTest, RowOffsetsFollowTheMode) {
  Build(false, 8, 8, 8, 2);
  level->modeOneContentLeft = 20;
  level->modeOneContentRight = -600;
  level->modeThirdContentLeft = 40;
  level->modeThirdContentRight = 300;
  auto* rt = level->contentRectTransfrom_1.get();
  // The y offsets start at values of their own, so a form pass that wrote more than x would be
  // noticed.
  rt->SetOffsetMin({0, 7});
  rt->SetOffsetMax({0, -9});
  // The left value goes into offsetMin.x as it is and the right one into offsetMax.x with its sign
  // turned: -600 gives 600, and 300 gives -300. Mode 2 runs second on the same rectangle and must
  // replace what mode 0 left.
  for (const auto& [m, left, right] : std::vector<std::tuple<int, float, float>>{{0, 20, 600}, {2, 40, -300}}) {
    h.prefs().SetInt(keys::kModeSelected, m);
    level->LevelSelectionForm();
    EXPECT_FLOAT_EQ(rt->offsetMin().x, left) << m;
    EXPECT_FLOAT_EQ(rt->offsetMax().x, right) << m;
    EXPECT_FLOAT_EQ(rt->offsetMin().y, 7) << m;
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -9) << m;
  }
}

TEST_F(SelectionTest, UnlockAllStoresEveryCountOnTheNextButton) {
  // Three different counts show that each mode stores its own number of levels.
  Build(true, 6, 6, 5, 4);
  level->unlockAllLevels = true;
  EXPECT_EQ(h.prefs().GetInt(keys::kModeOneLevelsForm), 0) << "only the next button applies it";
  mode->OnModeSelect(0);
  mode->OnNextButton();
  EXPECT_EQ(h.prefs().GetInt(keys::kModeOneLevelsForm), 6);
  EXPECT_EQ(h.prefs().GetInt(keys::kModeTwoLevelsForm), 5);
  EXPECT_EQ(h.prefs().GetInt(keys::kModeThirdLevelsForm), 4);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Unlocked(level->contentLevelButtons_1, i)) << i;
  // The stored count is 6, one past the last index, so the selection stops at 6 - 1 = 5.
  EXPECT_EQ(Selected(), 5);
}

TEST_F(SelectionTest, ScrollTicksOnlyPastTheDelayInEitherDirection) {
  Build(false, 8, 8, 8, 8, false);
  level->scrollSoundDelay = 0.25f;
  h.Step();
  auto* view = level->scrollRect.get();
  auto* content = level->contents[0]->GetComponent<engine::RectTransform>();
  // The content needs a fixed width greater than its view's, or a normalised position would have
  // no travel to act on.
  content->SetAnchors({0, 0}, {0, 1});
  content->pivot = {0, 0.5f};
  content->sizeDelta = {1000, 0};
  view->GetComponent<engine::RectTransform>()->sizeDelta = {200, 100};
  view->content = content;
  view->vertical = false;
  TakePlayed();
  // position -> ticks expected on moving there
  const std::vector<std::pair<float, int>> path = {{0.2f, 0}, {0.24f, 0}, {0.0f, 0}, {0.3f, 1}, {0.1f, 0},
                                                   {0.0f, 1}, {0.25f, 0}, {0.26f, 1}};
  // A tick needs a distance of more than 0.25 from oldPos, and only a tick moves oldPos. From 0,
  // 0.24 is silent and 0.3 ticks; from 0.3, 0.1 is silent and 0.0 ticks; from 0 again, exactly
  // 0.25 is silent and 0.26 ticks.
  for (const auto& [p, ticks] : path) {
    view->SetHorizontalNormalizedPosition(p);
    level->ScrollRectSound();
    h.Step();
    EXPECT_EQ(Count(TakePlayed(), "ScrollTick"), ticks) << "at " << p;
  }
  EXPECT_FLOAT_EQ(level->oldPos, 0.26f);
}

TEST_F(SelectionTest, NextThroughTheAdvertisementWait) {
  Build(true, 4, 4, 4, 4);
  mode->useAdsLoading = true;
  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->modeSelect.get(), false, true);
  mode->OnNextButton();
  EXPECT_TRUE(Shown(menu->adLoadingScreen));
  EXPECT_FALSE(Shown(menu->modeSelect));
  EXPECT_FALSE(Shown(ads->topLeftBanner));
  // 1.9 s and then 0.2 s more fall on either side of the two-second wait, so the test does not
  // depend on the exact frame of the switch.
  h.StepSeconds(1.9);
  EXPECT_FALSE(Shown(menu->levelSelection));
  EXPECT_FALSE(Shown(ads->interstitial));
  h.StepSeconds(0.2);
  EXPECT_TRUE(Shown(menu->levelSelection));
  EXPECT_FALSE(Shown(menu->adLoadingScreen));
  EXPECT_TRUE(Shown(ads->interstitial));
  EXPECT_TRUE(Shown(ads->topLeftBanner));
}

TEST_F(SelectionTest, BackButtonsAndTheOpenWorldMode) {
  Build(true, 4, 4, 4, 4);
  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->modeSelect.get(), false, true);
  mode->OnBackButton();
  EXPECT_TRUE(Shown(menu->vehicleSelection));
  EXPECT_FALSE(Shown(menu->modeSelect));
  // Without a vehicle panel the back button falls through to the main menu.
  menu->vehicleSelection = nullptr;
  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->modeSelect.get(), false, true);
  mode->OnBackButton();
  EXPECT_TRUE(Shown(menu->mainMenu));

  // Open world: the level panel opens without a row, and play still leads to the loading screen.
  h.prefs().SetInt(keys::kSelectedLevel, 3);
  mode->OnModeSelect(3);
  menu->ScreenToggleNoAudio(menu->mainMenu.get(), menu->modeSelect.get(), false, true);
  mode->OnNextButton();
  EXPECT_TRUE(Shown(menu->levelSelection));
  for (const auto& row : level->contents) EXPECT_FALSE(row->activeSelf());
  // The open world has no row to unlock, so the selection stored before is left alone.
  EXPECT_EQ(Selected(), 3);
  level->OnBackButton();
  EXPECT_TRUE(Shown(menu->modeSelect));
  mode->OnNextButton();
  // The mode's next button opened the levels directly here, yet play still goes through the wait
  // screen.
  level->OnPlayButton();
  EXPECT_TRUE(Shown(menu->adLoadingScreen));
  h.StepSeconds(2.1);
  EXPECT_TRUE(Shown(menu->loadingScreen));
  EXPECT_FALSE(Shown(menu->adLoadingScreen));
  EXPECT_TRUE(Shown(ads->interstitial));
}
