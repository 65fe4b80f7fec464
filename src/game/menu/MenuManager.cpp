// Menu manager: the start order (time scale, developer switches, coins, panels, volumes, music, ads), the panel
// switch, the main menu's buttons and the exit question.
#include "game/menu/MenuManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"
#include "game/settings/Tweaks.h"

namespace parkwell {

namespace {
// Skips a panel the scene leaves unset, so the starting state can be applied without checking each
// one.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool state) {
  if (o) o->SetActive(state);
}
}  // namespace

// The order counts: the developer switches change the store before the coin total is read, and the
// panels are reset before sound and banners begin.
void MenuManager::Awake() {
  // The gameplay scene may have been left at time scale 0 (focus lost, a paused level).
  time().timeScale = 1;
  // Clearing comes before the coins are set; with both switches on, the store keeps addCoinsAmount
  // as its total.
  if (clearData) prefs().DeleteAll();
  // Sets the total, not a sum: with 300 stored and an amount of 1000, the result is 1000. It
  // applies again at each menu start while the switch is on.
  if (addCoins) prefs().SetInt(keys::kTotalCoins, addCoinsAmount);
  if (coinsText) coinsText->text = std::to_string(prefs().GetInt(keys::kTotalCoins));
  // Held off until GarageAnimaor enables it, so the cut scene does not play as the menu opens.
  if (garageAnimator) garageAnimator->SetEnabled(false);
  InitializeMenu();
  // Every menu start resets the volumes, so slider changes last until the menu is next opened.
  prefs().SetFloat(keys::kBGVolume, 0.5f);
  prefs().SetFloat(keys::kSFXVolume, 1.0f);
  if (SoundManager* sound = SoundManager::Instance()) {
    // The same two numbers as stored above, passed directly and not read back; change both places
    // together.
    sound->ChangeVolume(0.5f, 1.0f);
    sound->PlayBGSound();
  }
  if (Tweaks* tweaks = Tweaks::Instance()) tweaks->CollectGarbage();
  menu::Ads([](AdsManager& a) {
    // Banners left over from an earlier screen go first, so that only the top-left one is asked
    // for here.
    a.HideAllBanners();
    a.ShowTopLeftBanner();
  });
}

// Only these seven panels are forced. The vehicle selection, garage, profile and drag area keep
// the state the scene gives them.
void MenuManager::InitializeMenu() {
  SetActive(mainMenu, true);
  SetActive(modeSelect, false);
  SetActive(levelSelection, false);
  SetActive(settings, false);
  SetActive(adLoadingScreen, false);
  SetActive(loadingScreen, false);
  SetActive(exitGame, false);
}

// For switches made by a button press. A follow-up switch in the same action should use
// ScreenToggleNoAudio, or the click sounds twice.
void MenuManager::ScreenToggle(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen,
                               bool _currentScreenState, bool _nextScreenState) {
  menu::Click();
  ScreenToggleNoAudio(_currentScreen, _nextScreen, _currentScreenState, _nextScreenState);
}

// The two flags are independent, so a call can also hide both panels or show both. A null panel is
// skipped and the other still switched; if both are the same object, the second flag wins.
void MenuManager::ScreenToggleNoAudio(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen,
                                      bool _currentScreenState, bool _nextScreenState) {
  if (_currentScreen) _currentScreen->SetActive(_currentScreenState);
  if (_nextScreen) _nextScreen->SetActive(_nextScreenState);
}

void MenuManager::OnPlayButton() { ScreenToggle(mainMenu.get(), vehicleSelection.get(), false, true); }

// Goes straight to the modes and leaves the vehicle selection panel untouched.
void MenuManager::OnSkipVehicleSelection() { ScreenToggle(mainMenu.get(), modeSelect.get(), false, true); }

void MenuManager::OnSettingsButton() { ScreenToggle(mainMenu.get(), settings.get(), false, true); }

void MenuManager::OnExitButton() { StartSequence(ExitState()); }

// Has no wait in it: both switches and the banner change happen in one run, and the sequence then
// ends.
engine::Sequence MenuManager::ExitState() {
  // Both flags are false: this call clicks and hides the main menu, and keeps the advertisement
  // screen hidden.
  ScreenToggle(mainMenu.get(), adLoadingScreen.get(), false, false);
  // Shows the exit question silently, since the call above has already clicked.
  ScreenToggleNoAudio(exitGame.get(), adLoadingScreen.get(), true, false);
  menu::Ads([](AdsManager& a) {
    a.HideAllBanners();
    // The rectangle banner stays with the exit question until ExitNo swaps it for the top-left
    // one.
    a.ShowRectangleBanner();
  });
  co_return;
}

void MenuManager::OnExitNoButton() { menu::ExitNo(*this); }

void MenuManager::OnExitYesButton() {
  menu::Click();
  menu::QuitGame(world());
}

// The link comes from the caller, as with the two handlers below; OpenLink decides how it is
// opened and its result is not used here.
void MenuManager::OnMoreGames(std::string_view _moreGames) {
  menu::Click();
  menu::OpenLink(world(), _moreGames);
}

void MenuManager::OnPrivacyPolicy(std::string_view _privacyPolicy) {
  menu::Click();
  menu::OpenLink(world(), _privacyPolicy);
}

void MenuManager::OnRateUs(std::string_view _rateUs) {
  menu::Click();
  menu::OpenLink(world(), _rateUs);
}

void MenuManager::GarageAnimaor() {
  if (garageAnimator) {
    // Awake switched the animator off, so it is enabled again before the state is played.
    garageAnimator->SetEnabled(true);
    garageAnimator->Play("GarageCutScene");
  }
  // Outside the check on purpose of order: the drag area is switched on even when the scene has no
  // animator.
  SetActive(uiDrag, true);
}

void MenuManager::StopGarageAnimatorAtRest() {
  if (!garageAnimator) return;
  if (garageAnimator->enabled() && garageAnimator->GetCurrentAnimatorStateInfo().IsName("GarageCutScene")) {
    garageAnimator->Play("GarageCutScene", 1);
    garageAnimator->Advance(time());
  }
  garageAnimator->SetEnabled(false);
}

void MenuManager::TransitionSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayTransitionSound();
}

namespace menu {

// Undoes what ExitState did: the question goes, the main menu returns and the banners are those of
// a fresh menu start. ScreenToggle supplies the click, so a caller must not add one.
void ExitNo(MenuManager& manager) {
  manager.ScreenToggle(manager.exitGame.get(), manager.mainMenu.get(), false, true);
  Ads([](AdsManager& a) {
    a.HideAllBanners();
    a.ShowTopLeftBanner();
  });
}

void QuitGame(engine::World& world) {
  // A request: the frame loop ends after this frame, so the store's end-of-frame commit still runs.
  if (engine::Device* device = engine::Device::Of(world)) device->Quit();
  else world.RequestQuit();
}

}  // namespace menu

// Lookups by name depend on these strings exactly as spelled, "GarageAnimaor" included.
// adsLoadingTime is not in the list, so it keeps its default of 2 unless code changes it.
ENGINE_REGISTER_TYPE(MenuManager) {
  using M = MenuManager;
  type.Field("playerProfile", &M::playerProfile);
  type.Field("mainMenu", &M::mainMenu);
  type.Field("modeSelect", &M::modeSelect);
  type.Field("vehicleSelection", &M::vehicleSelection);
  type.Field("garage", &M::garage);
  type.Field("levelSelection", &M::levelSelection);
  type.Field("settings", &M::settings);
  type.Field("adLoadingScreen", &M::adLoadingScreen);
  type.Field("loadingScreen", &M::loadingScreen);
  type.Field("uiDrag", &M::uiDrag);
  type.Field("exitGame", &M::exitGame);
  type.Field("coinsText", &M::coinsText);
  type.Field("garageAnimator", &M::garageAnimator);
  type.Field("clearData", &M::clearData);
  type.Field("addCoins", &M::addCoins);
  type.Field("addCoinsAmount", &M::addCoinsAmount);
  type.Method("ScreenToggle", &M::ScreenToggle);
  type.Method("ScreenToggleNoAudio", &M::ScreenToggleNoAudio);
  type.Method("OnPlayButton", &M::OnPlayButton);
  type.Method("OnSkipVehicleSelection", &M::OnSkipVehicleSelection);
  type.Method("OnSettingsButton", &M::OnSettingsButton);
  type.Method("OnExitButton", &M::OnExitButton);
  type.Method("OnExitNoButton", &M::OnExitNoButton);
  type.Method("OnExitYesButton", &M::OnExitYesButton);
  type.Method("OnMoreGames", &M::OnMoreGames);
  type.Method("OnPrivacyPolicy", &M::OnPrivacyPolicy);
  type.Method("OnRateUs", &M::OnRateUs);
  type.Method("GarageAnimaor", &M::GarageAnimaor);
  type.Method("TransitionSound", &M::TransitionSound);
}

}  // namespace parkwell
