// Level selection: the rows, the lock pass by the mode's progress key, the scroll tick and the play sequence.
#include "game/menu/LevelSelect.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/SaveData.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuServices.h"

#include <algorithm>

namespace parkwell {

namespace {

engine::SceneObject* ChildOf(engine::SceneObject& button, int index) {
  engine::Transform& t = button.transform();
  // The index comes from a registered field and may not fit the button's children, so it is
  // checked before GetChild. Callers skip a null result and carry on with the rest of the button.
  if (index < 0 || index >= t.childCount()) {
    engine::log::Error("level button '{}' has no child {}", button.name(), index);
    return nullptr;
  }
  return &t.GetChild(index)->sceneObject();
}

}  // namespace

void LevelSelect::Start() {
  LevelSelectionForm();
  UnlockLevel();
}

int LevelSelect::LevelCount(int mode) const {
  switch (mode) {
    case 0: return modeOneLevels;
    case 1: return modeTwoLevels;
    case 2: return modeThirdLevels;
    default: return 0;
  }
}

void LevelSelect::DisableContents() {
  for (const auto& row : contents) {
    if (row) row->SetActive(false);
  }
}

void LevelSelect::ShowRow(int index, int levels, const engine::Ref<engine::RectTransform>& rt, float left,
                          float right) {
  if (useSeperateContent) {
    // A missing row is logged and ends the call before the margins are set. With two entries in
    // contents, mode 2 stops here because 2 >= 2.
    if (index >= static_cast<int>(contents.size()) || !contents[index]) {
      engine::log::Error("level selection has no row for mode {}", index);
      return;
    }
    // The scroll view has to be pointed at the row being shown, or it would go on moving the
    // content of another mode.
    if (scrollRect) scrollRect->content = contents[index]->GetComponent<engine::RectTransform>();
    contents[index]->SetActive(true);
  } else {
    EnableLevelButtons(levels);
  }
  if (rt) {
    SetLeft(*rt, left);
    SetRight(*rt, right);
  }
}

void LevelSelect::LevelSelectionForm() {
  // ShowRow only switches a row on, so the others must be hidden first, or a change of mode would
  // leave two rows visible.
  if (useSeperateContent) DisableContents();
  switch (prefs().GetInt(keys::kModeSelected)) {
    case 0: ShowRow(0, modeOneLevels, contentRectTransfrom_1, modeOneContentLeft, modeOneContentRight); break;
    case 1: ShowRow(1, modeTwoLevels, contentRectTransform_2, modeTwoContentLeft, modeTwoContentRight); break;
    case 2: ShowRow(2, modeThirdLevels, contentRectTransform_3, modeThirdContentLeft, modeThirdContentRight); break;
    default: break;  // the open world has no level row
  }
}

void LevelSelect::EnableLevelButtons(int _levels) {
  // Everything goes off first, so a mode with fewer levels does not keep the extra buttons of a
  // longer one.
  for (const auto& button : contentLevelButtons_1) {
    if (button) button->SetActive(false);
  }
  // The count is capped to keep the loop inside the list: 12 levels on 10 buttons shows 10 and
  // logs the shortage.
  const int shown = std::min(_levels, static_cast<int>(contentLevelButtons_1.size()));
  if (shown < _levels) engine::log::Error("the level row holds {} buttons for {} levels", shown, _levels);
  for (int i = 0; i < shown; ++i) {
    if (contentLevelButtons_1[i]) contentLevelButtons_1[i]->SetActive(true);
  }
}

void LevelSelect::SetLeft(engine::RectTransform& rt, float left) {
  rt.SetOffsetMin(engine::Vec2(left, rt.offsetMin().y));
}

void LevelSelect::SetRight(engine::RectTransform& rt, float right) {
  // The margin is given as a positive inset and negated here: right = 30 sets offsetMax.x to -30.
  // The vertical offset is read back so that it stays unchanged.
  rt.SetOffsetMax(engine::Vec2(-right, rt.offsetMax().y));
}

const LevelSelect::Objects* LevelSelect::CurrentRow(int mode) const {
  if (!useSeperateContent) return &contentLevelButtons_1;
  switch (mode) {
    case 0: return &contentLevelButtons_1;
    case 1: return &contentLevelButtons_2;
    case 2: return &contentLevelButtons_3;
    default: return nullptr;
  }
}

void LevelSelect::UnlockLevel() {
  // Each run of this pass stores the selection anew, so a level picked earlier is replaced by the
  // highest unlocked one.
  const Objects* row = CurrentRow(prefs().GetInt(keys::kModeSelected));
  if (!row) return;
  // Ascending, so the highest unlocked level ends up selected.
  for (int i = 0; i < static_cast<int>(row->size()); ++i) SelectLevel(i);
}

void LevelSelect::SelectLevel(int _level) {
  const int mode = prefs().GetInt(keys::kModeSelected);
  // Only the three parking and cargo modes are chosen here (the open world has its entrances).
  Track track;
  if (mode < 0 || mode > 2 || !TrackOf(mode, 0, track)) return;
  if (IsLevelUnlocked(prefs(), track, _level)) {
    // A row may hold more buttons than the mode has levels (the shared row always does for the shorter modes):
    // those count as unlocked once every level is won, but the gameplay scene can only start an existing level,
    // so the selection stays on the mode's last level.
    if (_level < LevelCount(mode)) prefs().SetInt(keys::kSelectedLevel, _level);
    ToggleLock(_level, true, false);
  } else {
    ToggleLock(_level, false, true);
  }
}

void LevelSelect::ToggleLock(int i, bool _playState, bool _lockState) {
  auto apply = [&](const Objects& row, bool number) {
    if (i < 0 || i >= static_cast<int>(row.size()) || !row[i]) {
      engine::log::Error("level selection has no button {}", i);
      return false;
    }
    engine::SceneObject& button = *row[i];
    if (engine::SceneObject* lock = ChildOf(button, levelLockImageNumber)) lock->SetActive(_lockState);
    // The level number is switched only in the shared layout; with separate rows the digits keep
    // their state and just the lock and the button change.
    if (number) {
      if (engine::SceneObject* digits = ChildOf(button, levelNumberImageNumber)) digits->SetActive(_playState);
    }
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = _playState;
    return true;
  };
  if (useSeperateContent) {
    // The hidden rows follow the current mode's rule until their own mode is chosen and they are rebuilt.
    for (const Objects* row : {&contentLevelButtons_1, &contentLevelButtons_2, &contentLevelButtons_3}) {
      if (!apply(*row, false)) return;
    }
  } else {
    apply(contentLevelButtons_1, true);
  }
}

void LevelSelect::UnlockAllLevels() {
  if (!unlockAllLevels) return;
  // Storing the level count, one more than the last index, satisfies the progress test for every
  // level of the mode: with 5 levels, 5 >= 4 opens the last one.
  prefs().SetInt(keys::kModeOneLevelsForm, modeOneLevels);
  prefs().SetInt(keys::kModeTwoLevelsForm, modeTwoLevels);
  prefs().SetInt(keys::kModeThirdLevelsForm, modeThirdLevels);
  // The new progress shows only once the lock pass has run again, which also moves the selection
  // to the last level the current row reaches.
  UnlockLevel();
}

void LevelSelect::ScrollRectSound() {
  if (!scrollRect) return;
  const float p = scrollRect->horizontalNormalizedPosition();
  // oldPos moves only when a tick is due, so slow scrolling adds up. With a delay of 0.1 and
  // oldPos at 0.2, position 0.25 is silent and 0.31 ticks and becomes the new reference. A jump
  // from 0.2 to 0.9 gives one tick, not seven.
  if (p > oldPos + scrollSoundDelay || p < oldPos - scrollSoundDelay) {
    oldPos = p;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayScrollRectSound();
  }
}

void LevelSelect::OnBackButton() {
  if (MenuManager* m = MenuManager::Instance()) m->ScreenToggle(m->levelSelection.get(), m->modeSelect.get(), false, true);
}

void LevelSelect::OnPlayButton() { StartSequence(PlayButtonState()); }

engine::Sequence LevelSelect::PlayButtonState() {
  MenuManager* m = MenuManager::Instance();
  if (!m) co_return;
  m->ScreenToggle(m->levelSelection.get(), m->adLoadingScreen.get(), false, true);
  menu::Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(m->adsLoadingTime);
  // The menu manager may be gone after the wait, so it is looked up again instead of reusing the
  // pointer from before.
  m = MenuManager::Instance();
  if (!m) co_return;
  m->ScreenToggleNoAudio(m->adLoadingScreen.get(), m->loadingScreen.get(), false, true);
  // The loading screen is already up when the interstitial is requested, so it is the screen
  // behind the advertisement.
  menu::Ads([](AdsManager& a) {
    a.ShowInterstitial();
    a.ShowTopLeftBanner();
  });
}

ENGINE_REGISTER_TYPE(LevelSelect) {
  using L = LevelSelect;
  type.Field("modeOneLevels", &L::modeOneLevels);
  type.Field("modeTwoLevels", &L::modeTwoLevels);
  type.Field("modeThirdLevels", &L::modeThirdLevels);
  type.Field("useSeperateContent", &L::useSeperateContent);
  type.Field("contents", &L::contents);
  type.Field("contentLevelButtons_1", &L::contentLevelButtons_1);
  type.Field("contentLevelButtons_2", &L::contentLevelButtons_2);
  type.Field("contentLevelButtons_3", &L::contentLevelButtons_3);
  type.Field("levelNumberImageNumber", &L::levelNumberImageNumber);
  type.Field("levelLockImageNumber", &L::levelLockImageNumber);
  type.Field("unlockAllLevels", &L::unlockAllLevels);
  type.Field("scrollRect", &L::scrollRect);
  type.Field("scrollSoundDelay", &L::scrollSoundDelay);
  type.Field("contentRectTransfrom_1", &L::contentRectTransfrom_1);
  type.Field("contentRectTransform_2", &L::contentRectTransform_2);
  type.Field("contentRectTransform_3", &L::contentRectTransform_3);
  type.Field("modeOneContentLeft", &L::modeOneContentLeft);
  type.Field("modeOneContentRight", &L::modeOneContentRight);
  type.Field("modeTwoContentLeft", &L::modeTwoContentLeft);
  type.Field("modeTwoContentRight", &L::modeTwoContentRight);
  type.Field("modeThirdContentLeft", &L::modeThirdContentLeft);
  type.Field("modeThirdContentRight", &L::modeThirdContentRight);
  // This is the running state of ScrollRectSound; a value set through the field is the position
  // from which the first tick is measured.
  type.Field("oldPos", &L::oldPos);
  type.Method("LevelSelectionForm", &L::LevelSelectionForm);
  type.Method("UnlockLevel", &L::UnlockLevel);
  type.Method("SelectLevel", &L::SelectLevel);
  type.Method("UnlockAllLevels", &L::UnlockAllLevels);
  type.Method("ScrollRectSound", &L::ScrollRectSound);
  type.Method("OnBackButton", &L::OnBackButton);
  type.Method("OnPlayButton", &L::OnPlayButton);
}

}  // namespace parkwell
