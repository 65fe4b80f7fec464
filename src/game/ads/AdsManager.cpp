// House banners and the self-closing card: shown in real time, so a paused game still closes the card.
#include "game/ads/AdsManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"

namespace parkwell {

void AdsManager::Awake() {
  AdsManager* existing = Instance();
  if (existing && existing != this) {
    // The surviving copy carries over from the last scene: what it showed there (a card over the failed panel)
    // does not belong on the new scene's first screen.
    existing->HideAllBanners();
    existing->held_ = false;  // a cut scene the last scene left unfinished holds nothing here
    world().Destroy(&sceneObject());
    return;
  }
  SetInstance(this);
  world().DontDestroyOnLoad(&sceneObject());
  HideAllBanners();
}

// Only a stored 1 switches the adverts off; 0 or another number leaves them on.
bool AdsManager::enabledByPlayer() const { return prefs().GetInt(kHouseAdsOffKey) != 1; }

void AdsManager::ShowBanner(const engine::Ref<engine::SceneObject>& banner) {
  if (!banner || !enabledByPlayer()) return;
  NextTip();
  if (held_) {
    const auto all = banners();
    for (std::size_t i = 0; i < all.size(); ++i) waiting_[i] = waiting_[i] || all[i] == &banner;
    return;
  }
  banner->SetActive(true);
}

void AdsManager::HoldBanners(bool hold) {
  if (hold == held_) return;
  held_ = hold;
  const auto all = banners();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const engine::Ref<engine::SceneObject>& banner = *all[i];
    if (!banner) continue;
    if (hold) {
      waiting_[i] = banner->activeSelf();
      banner->SetActive(false);
    } else {
      if (waiting_[i] && enabledByPlayer()) banner->SetActive(true);
      waiting_[i] = false;
    }
  }
  if (hold && interstitial) interstitial->SetActive(false);
}

void AdsManager::ShowTopLeftBanner() { ShowBanner(topLeftBanner); }
void AdsManager::ShowTopRightBanner() { ShowBanner(topRightBanner); }
void AdsManager::ShowRectangleBanner() { ShowBanner(rectangleBanner); }

// The card goes with the banners: every caller hides them on the way to another screen (resume, the next
// panel), and a card left over from the screen before would sit on the driving view.
void AdsManager::HideAllBanners() {
  waiting_.fill(false);
  for (const auto* b : {&topLeftBanner, &topRightBanner, &rectangleBanner, &interstitial}) {
    if (*b) (*b)->SetActive(false);
  }
}

void AdsManager::ShowInterstitial() {
  if (!interstitial || !enabledByPlayer() || held_) return;
  NextTip();
  if (interstitialText && tipIndex_ >= 0) interstitialText->text = tips[tipIndex_];
  interstitial->SetActive(true);
  StartSequence(CloseInterstitial());
}

engine::Sequence AdsManager::CloseInterstitial() {
  co_await engine::WaitRealtime(interstitialSeconds);
  // The Ref is tested again because the card may have gone during the wait.
  if (interstitial) interstitial->SetActive(false);
}

void AdsManager::Update() {
  // Switched off in the settings: what is showing goes at once.
  if (!enabledByPlayer()) {
    HideAllBanners();
    return;
  }
  // The shown banner changes its tip now and then.
  tipClock_ += time().unscaledDeltaTime;
  if (tipClock_ >= tipSeconds) NextTip();
}

void AdsManager::NextTip() {
  // The clock restarts before the empty test, so a newly shown banner keeps its tip for a full
  // tipSeconds and an empty list does not bring Update back here every frame.
  tipClock_ = 0;
  if (tips.empty()) return;
  // Starting from -1, three tips come up as 0, 1, 2, 0 and so on.
  tipIndex_ = (tipIndex_ + 1) % static_cast<int>(tips.size());
  for (const auto& t : bannerTexts) {
    if (t) t->text = tips[tipIndex_];
  }
}

ENGINE_REGISTER_TYPE(AdsManager) {
  type.Field("topLeftBanner", &AdsManager::topLeftBanner);
  type.Field("topRightBanner", &AdsManager::topRightBanner);
  type.Field("rectangleBanner", &AdsManager::rectangleBanner);
  type.Field("interstitial", &AdsManager::interstitial);
  type.Field("bannerTexts", &AdsManager::bannerTexts);
  type.Field("interstitialText", &AdsManager::interstitialText);
  type.Field("tips", &AdsManager::tips);
  type.Field("interstitialSeconds", &AdsManager::interstitialSeconds);
  type.Field("tipSeconds", &AdsManager::tipSeconds);
  type.Method("ShowTopLeftBanner", &AdsManager::ShowTopLeftBanner);
  type.Method("ShowTopRightBanner", &AdsManager::ShowTopRightBanner);
  type.Method("ShowRectangleBanner", &AdsManager::ShowRectangleBanner);
  type.Method("HideAllBanners", &AdsManager::HideAllBanners);
  type.Method("ShowInterstitial", &AdsManager::ShowInterstitial);
}

}  // namespace parkwell
