// GameManager: the panel switch, the two canvases, pause / settings / resume / loading, and in-game buttons.
#include "engine/core/World.h"
#include "engine/resources/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/settings/Tweaks.h"

namespace parkwell {

namespace {
// Switches the game between playing, paused, settings and loading. A button handler plays the
// click and calls a state method, which sets sound, timer, time scale, canvases, panels and
// vehicle constraints together; LevelResume reverses these. Pausing and loading go on in sequences
// that show the ad panel for two seconds before the final panel. The states share timeRunning, the
// constraints and the controller's volumes, so a new state must set all of them or it inherits
// leftovers from the previous one.
void Show(const engine::Ref<engine::SceneObject>& panel, bool state) {
  if (panel) panel->SetActive(state);
}
// Runs the given function with the ads manager, and skips it when there is none, so callers need
// no test of their own.
template <class Fn>
void Ads(Fn&& fn) {
  if (AdsManager* ads = AdsManager::Instance()) fn(*ads);
}
}  // namespace

void GameManager::GameStateToggle(bool inGame, bool levelPause, bool levelFailed, bool levelWin, bool rateUs,
                                  bool loading, bool engineStart, bool settings, bool congrats, bool adsLoading) {
  // The rate-us, settings and congratulations flags switch no panel of this list: those panels are other
  // code's. Any panel coming up takes the engine start button (a panel of its own, beside the seven) away with
  // the driving controls, or a level failed before the engine ran shows it behind the failed panel.
  if (levelPause || levelFailed || levelWin || rateUs || loading || settings || congrats || adsLoading) {
    Show(engineStartPanel, false);
  }
  Show(inGameState, inGame);
  Show(levelPauseState, levelPause);
  Show(levelFailedState, levelFailed);
  Show(levelWinState, levelWin);
  Show(loadingState, loading);
  Show(engineStateState, engineStart);
  Show(adsLoadingState, adsLoading);
}

// Hides by transparency and leaves the objects active. The raycaster is switched as well, so that
// an invisible canvas does not take touches. The two pointers are tested separately and either may
// be null.
void GameManager::ToggleCanvas(engine::CanvasGroup* group, engine::GraphicRaycaster* blocker, float alpha,
                               bool interactable, bool touches) {
  if (group) {
    group->alpha = alpha;
    group->interactable = interactable;
  }
  if (blocker) blocker->SetEnabled(touches);
}

// Driving controls and gameplay panels sit on separate canvases, which lets a pause hide the first
// and keep the second visible.
void GameManager::EnableCanvas() {
  EnableDriveCanvas();
  EnableGameplayCanvas();
}
void GameManager::DisableCanvas() {
  DisableDriveCanvas();
  DisableGameplayCanvas();
}
void GameManager::EnableDriveCanvas() { ToggleCanvas(driveCanvasGroup.get(), driveGraphicRaycaster.get(), 1, true, true); }
void GameManager::DisableDriveCanvas() {
  ToggleCanvas(driveCanvasGroup.get(), driveGraphicRaycaster.get(), 0, false, false);
}
void GameManager::EnableGameplayCanvas() {
  ToggleCanvas(gameplayCanvasGroup.get(), gamePlayGraphicRaycaster.get(), 1, true, true);
}
void GameManager::DisableGameplayCanvas() {
  ToggleCanvas(gameplayCanvasGroup.get(), gamePlayGraphicRaycaster.get(), 0, false, false);
}

void GameManager::TimeToggle(bool timeState, float timeScale) {
  if (UseTimer) timeRunning = timeState;
  time().timeScale = timeScale;
}

// The volume also serves as the drive canvas's opacity, so (false, 0, false) hides the controls
// and silences the engine in one call. Showing the objective container is left to the caller.
void GameManager::ObjectiveState(bool gameState, float volume, bool objectiveState) {
  (void)objectiveState;
  ToggleCanvas(driveCanvasGroup.get(), driveGraphicRaycaster.get(), volume, gameState, gameState);
  GameStateToggle(gameState, false, false, false, false, false, false, false, false, false);
  DriveVolume(volume, volume, volume);
}

void GameManager::MuteEngine() { DriveVolume(0, 0, 0); }

// Uses the levels SpawnVehicle saved before anything was muted.
void GameManager::RestoreEngine() {
  DriveVolume(selectedVehicleIdleVolume, selectedVehicleMinVolume, selectedVehicleMaxVolume);
}

// Replaces the whole set of constraints, so flags from an earlier freeze do not add up.
void GameManager::FreezeVehicle(int constraints) {
  if (selectedVehicleRigidbody) selectedVehicleRigidbody->constraints = constraints;
}

void GameManager::Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnButtonSound();
}

void GameManager::Volume(float music, float effects) {
  if (SoundManager* sound = SoundManager::Instance()) sound->ChangeVolume(music, effects);
}

void GameManager::CollectGarbage() {
  if (Tweaks* tweaks = Tweaks::Instance()) tweaks->CollectGarbage();
}

void GameManager::LevelPaused() {
  Volume(0, sfxVolume);
  if (UseTimer) timeRunning = false;
  // Time keeps its normal scale during a pause; the full freeze below and the stopped timer are
  // what hold the game.
  time().timeScale = 1;
  MuteEngine();
  DisableDriveCanvas();
  EnableGameplayCanvas();
  GameStateToggle(false, false, false, false, false, false, false, false, false, true);
  FreezeVehicle(engine::kFreezeAll);
  StartSequence(PauseState());
}

engine::Sequence GameManager::PauseState() {
  Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(2);
  // The pause panel replaces the ad wait before the interstitial is requested, so it is already in
  // place behind the ad.
  GameStateToggle(false, true, false, false, false, false, false, false, false, false);
  CollectGarbage();
  Ads([](AdsManager& a) {
    a.ShowInterstitial();
    a.ShowRectangleBanner();
  });
}

void GameManager::LevelSettings() {
  Volume(0, sfxVolume);
  if (UseTimer) timeRunning = false;
  // Slows time to a tenth here, unlike a pause; LevelResume, OnHomeButton and OnLevelRestartButton
  // set it back to 1.
  time().timeScale = 0.1f;
  MuteEngine();
  DisableDriveCanvas();
  EnableGameplayCanvas();
  // All panels go off because this switch does not handle the settings panel.
  GameStateToggle(false, false, false, false, false, false, false, false, false, false);
  FreezeVehicle(engine::kFreezeAll);
}

// The way back from both LevelPaused and LevelSettings. It must undo everything either one sets:
// music, timer, time scale, engine sound, drive canvas and constraints.
void GameManager::LevelResume() {
  Volume(0.25f, sfxVolume);
  if (UseTimer) timeRunning = true;
  time().timeScale = 1;
  RestoreEngine();
  EnableDriveCanvas();
  GameStateToggle(true, false, false, false, false, false, false, false, false, false);
  FreezeVehicle(engine::kConstraintsNone);
  Ads([](AdsManager& a) {
    a.HideAllBanners();
    a.ShowTopLeftBanner();
  });
}

// Shows the ad wait first; LoadingState swaps it for the loading panel two seconds later.
void GameManager::Loading() {
  MuteEngine();
  EnableGameplayCanvas();
  GameStateToggle(false, false, false, false, false, false, false, false, false, true);
  StartSequence(LoadingState());
}

engine::Sequence GameManager::LoadingState() {
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
  Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(2);
  GameStateToggle(false, false, false, false, false, true, false, false, false, false);
  CollectGarbage();
  Ads([](AdsManager& a) {
    a.ShowInterstitial();
    a.ShowTopLeftBanner();
  });
}

void GameManager::OnPauseButton() {
  Click();
  LevelPaused();
}

void GameManager::OnResumeButton() {
  LevelResume();
  Click();
  Volume(0.25f, sfxVolume);
}

void GameManager::OnSettingsButton() {
  Click();
  LevelSettings();
}

void GameManager::OnHomeButton() {
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
  Click();
  Loading();
}

void GameManager::OnLevelRestartButton() {
  if (UseTimer) timeRunning = false;
  // Clears a slowed scale left by the settings state before the scene is loaded again.
  time().timeScale = 1;
  Click();
  if (auto* scenes = engine::SceneManagerOf(world())) scenes->LoadScene("GameplayScene");
}

// Next step after the objective: modes 0 to 2 bring up the engine start panel, which
// LevelInfo::Start may have hidden, while mode 3 goes without it. Music stays low at 0.1 until
// EngineStartState raises it to 0.25.
void GameManager::OnObjectiveOk() {
  Click();
  if (objectiveContainer) objectiveContainer->SetActive(false);
  if (selectedMode >= 0 && selectedMode <= 2 && engineStartPanel) engineStartPanel->SetActive(true);
  Volume(0.1f, sfxVolume);
}

void GameManager::OnToggleControls() {
  Click();
  CheckActiveControls();
}

void GameManager::OnAdButton(std::string_view link) {
  Click();
  if (Tweaks* tweaks = Tweaks::Instance()) tweaks->OpenLink(link);
}

void GameManager::OnCameraButtonClickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFlashSound();
}

}  // namespace parkwell
