// Mode selection: the mode lives only in the settings store; the level selection is rebuilt from it.
#include "game/menu/ModeSelect.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

// Stays null when the object has no LevelSelect; OnNextButton checks for that before using it.
void ModeSelect::Awake() { levelSelect = GetComponent<LevelSelect>(); }

// Only stores the choice. The levels are rebuilt in OnNextButton, so a player may change mode
// several times and the last one counts.
void ModeSelect::OnModeSelect(int _index) { prefs().SetInt(keys::kModeSelected, _index); }

void ModeSelect::OnNextButton() {
  if (!levelSelect) {
    engine::log::Error("the mode selection's object carries no level selection");
    return;
  }
  // The level selection is rebuilt while its panel is still to be shown, so it already matches the
  // stored mode when the switch comes.
  levelSelect->LevelSelectionForm();
  levelSelect->UnlockLevel();
  levelSelect->UnlockAllLevels();
  MenuManager* m = MenuManager::Instance();
  if (!m) return;
  if (!useAdsLoading) {
    m->ScreenToggle(m->modeSelect.get(), m->levelSelection.get(), false, true);
    return;
  }
  StartSequence(NextButtonState());
}

// Two switches with a wait between them: mode panel to advertisement screen with a click, then on
// to the levels in silence.
engine::Sequence ModeSelect::NextButtonState() {
  MenuManager* m = MenuManager::Instance();
  if (!m) co_return;
  m->ScreenToggle(m->modeSelect.get(), m->adLoadingScreen.get(), false, true);
  menu::Ads([](AdsManager& a) { a.HideAllBanners(); });
  // The wait runs in scaled seconds, so it would not end at time scale 0; MenuManager::Awake sets
  // the scale to 1.
  co_await engine::Wait(m->adsLoadingTime);
  // Looked up again because the manager may have gone during the wait, which would leave the
  // earlier pointer dangling.
  m = MenuManager::Instance();
  if (!m) co_return;
  m->ScreenToggleNoAudio(m->adLoadingScreen.get(), m->levelSelection.get(), false, true);
  menu::Ads([](AdsManager& a) {
    // Asked for only after the level panel is up, so that panel is what lies behind the
    // advertisement.
    a.ShowInterstitial();
    a.ShowTopLeftBanner();
  });
}

void ModeSelect::OnBackButton() {
  MenuManager* m = MenuManager::Instance();
  if (!m) return;
  // Without a vehicle selection in the scene, back leads to the main menu.
  if (m->vehicleSelection) m->ScreenToggle(m->modeSelect.get(), m->vehicleSelection.get(), false, true);
  else m->ScreenToggle(m->modeSelect.get(), m->mainMenu.get(), false, true);
}

void ModeSelect::OnAdButton(std::string_view _adsLink) {
  menu::Click();
  menu::OpenLink(world(), _adsLink);
}

// levelSelect is left out because Awake fills it from the object itself.
ENGINE_REGISTER_TYPE(ModeSelect) {
  type.Field("useAdsLoading", &ModeSelect::useAdsLoading);
  type.Method("OnModeSelect", &ModeSelect::OnModeSelect);
  type.Method("OnNextButton", &ModeSelect::OnNextButton);
  type.Method("OnBackButton", &ModeSelect::OnBackButton);
  type.Method("OnAdButton", &ModeSelect::OnAdButton);
}

}  // namespace parkwell
