// GameManager: winning and failing, the time reward, unlocking, the next level and rate us.
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/resources/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/TimerController.h"
#include "game/settings/Tweaks.h"

namespace parkwell {

namespace {
// Takes a level from its result to the next step. LevelWin pays and unlocks at once, then WinDelay
// and WinState bring up the panels over time; LevelFailed hands over to FailState in the same way.
// The flags addCoins, showWinPanel and showAds outlive the single calls and hold back a second
// payment, panel or advert. The buttons then store the next level and reload the scene, or record
// the rating answer. Advert calls go through this helper, which drops them when there is no
// AdsManager.
template <class Fn>
void Ads(Fn&& fn) {
  if (AdsManager* ads = AdsManager::Instance()) fn(*ads);
}
}  // namespace

// A missing timer or level description counts as 0 seconds. When TimeReward yields no value,
// levelCoins keeps what it had.
void GameManager::LevelTimeReward() {
  const float left = timeController ? timeController->time : 0.0f;
  const float total = levelInfo ? levelInfo->levelTime : 0.0f;
  if (auto reward = TimeReward(left, total)) levelCoins = *reward;
}

void GameManager::LevelFailed(FailReason reason) {
  if (failReason == FailReason::Unknown) failReason = reason;
  LevelFailed();
}

void GameManager::UnlockLevel(int level, int levelForm, int levelsLength, Track track) {
  (void)levelForm;
  UnlockAfterWin(prefs(), track, level, levelsLength);
}

void GameManager::LevelWin() {
  Volume(0, sfxVolume);
  MuteEngine();
  if (!addCoins) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLevelWinSound();
    WinCredit credit;
    credit.coinsPickedUp = levelCoins;
    credit.totalBefore = prefs().GetInt(keys::kTotalCoins);
    credit.clockRan = UseTimer;
    credit.timeLeftPercent = TimeLeftPercent(timeController ? timeController->time : 0.0f,
                                             levelInfo ? levelInfo->levelTime : 0.0f);
    LevelTimeReward();
    CreditWin(prefs(), levelCoins, levelWinReward);
    credit.levelCoins = prefs().GetInt(keys::kLevelCoins);
    credit.winReward = levelWinReward;
    credit.totalAfter = prefs().GetInt(keys::kTotalCoins);
    winCredit = credit;
    addCoins = true;
  }
  FreezeVehicle(engine::kFreezeAll);
  const int L = levelNumber;
  // Each track's key and count come from the one table of the saved-progress rules.
  const TrackCounts counts = trackCounts();
  auto unlock = [&](Track track) { UnlockLevel(L, 0, TrackCount(counts, track), track); };
  switch (selectedMode) {
    case 2: unlock(Track::CityCargo); break;
    case 1: unlock(Track::HardParking); break;
    case 0: unlock(Track::EasyParking); break;
    default:
      if (courierJob) break;  // a job of its own: no challenge was won
      if (useCareer && !useParking) {
        unlock(Track::Career);
        onWon = true;
      } else if (useParking && !useCareer) {
        unlock(Track::ParkingLot);
        onWon = true;
      }
      break;
  }
  StartSequence(WinDelay(levelInfo ? levelInfo->levelWinDelay : 5.0f));
}

engine::Sequence GameManager::WinDelay(float delay) {
  DisableDriveCanvas();
  winPanelStateEnabled = true;
  co_await engine::Wait(delay);
  // The flags are read after the wait because they may have changed during it; once WinState has
  // set showWinPanel, a later WinDelay ends here.
  if (winPanelStateEnabled && !showWinPanel) {
    MuteEngine();
    EnableGameplayCanvas();
    // The last argument is the adverts-loading panel; WinState replaces it with the win panel, the
    // fourth argument, a second later.
    GameStateToggle(false, false, false, false, false, false, false, false, false, true);
    if (UseTimer) timeRunning = false;
    time().timeScale = 1;
    if (rainParticlesObj) rainParticlesObj->SetActive(false);
    if (snowParticlesObj) snowParticlesObj->SetActive(false);
    StartSequence(WinState());
  }
}

engine::Sequence GameManager::WinState() {
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
  showWinPanel = true;
  Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(1);
  GameStateToggle(false, false, false, true, false, false, false, false, false, false);
  CollectGarbage();
  // Despite its name, a true showAds holds the adverts back: FailState sets it after showing them.
  if (!showAds) {
    Ads([](AdsManager& a) {
      a.ShowInterstitial();
      a.ShowRectangleBanner();
    });
  }
}

void GameManager::LevelFailed() {
  Volume(0, sfxVolume);
  CreditFail(prefs(), levelCoins);
  MuteEngine();
  FreezeVehicle(engine::kFreezeAll);
  if (selectedVehicleController) selectedVehicleController->canControl = false;
  DisableDriveCanvas();
  EnableGameplayCanvas();
  // The adverts-loading panel fills the two seconds until FailState puts up the failed panel.
  GameStateToggle(false, false, false, false, false, false, false, false, false, true);
  StartSequence(FailState());
}

engine::Sequence GameManager::FailState() {
  Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(2);
  if (UseTimer) timeRunning = false;
  // The game is slowed to a tenth behind the failed panel, not stopped; OnNextLevelButton sets the
  // scale back to 1.
  time().timeScale = 0.1f;
  GameStateToggle(false, false, true, false, false, false, false, false, false, false);
  CollectGarbage();
  if (!showAds) {
    Ads([](AdsManager& a) {
      a.ShowInterstitial();
      a.ShowRectangleBanner();
    });
    showAds = true;
  }
}

void GameManager::OnNextLevelButton() {
  RestoreEngine();
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
  Click();
  levelNumber += 1;
  const int i = levelNumber;
  bool load = true;
  switch (selectedMode) {
    case 0:
    case 1:
    case 2:
      StoreNextLevel(prefs(), trackCounts(), selectedMode, 0, i - 1);
      break;
    default:
      // After a courier job the world comes back with the challenge it offered before: storing the next index
      // would skip a challenge the player never won.
      if (courierJob) break;
      if (levelType == 0 || levelType == 1) {
        StoreNextLevel(prefs(), trackCounts(), 3, levelType, i - 1);
      } else {
        load = false;
      }
      break;
  }
  if (load) {
    if (auto* scenes = engine::SceneManagerOf(world())) scenes->LoadScene("GameplayScene");
  }
  CollectGarbage();
}

void GameManager::RateUs() {
  if (UseTimer) timeRunning = false;
  time().timeScale = 1;
  MuteEngine();
  DisableDriveCanvas();
  EnableGameplayCanvas();
  GameStateToggle(false, false, false, false, false, false, false, false, false, false);
}

// Either answer leads back to the win panel; this one stores 1 and also opens the store link if
// Tweaks exists.
void GameManager::OnRateUsYes() {
  Click();
  prefs().SetInt(keys::kRateUs, 1);
  GameStateToggle(false, false, false, true, false, false, false, false, false, false);
  if (Tweaks* tweaks = Tweaks::Instance()) tweaks->OpenLink(tweaks->StoreLink());
}

void GameManager::OnRateUsNo() {
  Click();
  prefs().SetInt(keys::kRateUs, 0);
  GameStateToggle(false, false, false, true, false, false, false, false, false, false);
}

}  // namespace parkwell
