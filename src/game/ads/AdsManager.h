// House advertising: a small banner with game tips in a corner and a short card between levels that closes by
// itself. Nothing is fetched and the game never waits on it; the player can switch it off in the settings
// ("HouseAdsOff" = 1 turns both off).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Text.h"

namespace parkwell {

class AdsManager : public engine::Behaviour, public engine::SingleInstance<AdsManager> {
 public:
  // Settings key of the off switch.
  static constexpr const char* kHouseAdsOffKey = "HouseAdsOff";

  engine::Ref<engine::SceneObject> topLeftBanner, topRightBanner, rectangleBanner, interstitial;
  std::vector<engine::Ref<engine::Text>> bannerTexts;  // the tip line of each banner
  engine::Ref<engine::Text> interstitialText;
  std::vector<std::string> tips;
  float interstitialSeconds = 2.5f;
  float tipSeconds = 8;

  void Awake() override;
  void Update() override;

  void ShowTopLeftBanner();
  void ShowTopRightBanner();
  void ShowRectangleBanner();
  void HideAllBanners();
  void ShowInterstitial();

  bool enabledByPlayer() const;

  // While a cut scene plays the screen is the film's: the banners showing go, a banner asked for meanwhile
  // waits, and on release they all come back (no card: its moment has passed).
  void HoldBanners(bool hold);
  bool bannersHeld() const { return held_; }

 private:
  void ShowBanner(const engine::Ref<engine::SceneObject>& banner);
  std::array<const engine::Ref<engine::SceneObject>*, 3> banners() const {
    return {&topLeftBanner, &topRightBanner, &rectangleBanner};
  }
  void NextTip();
  engine::Sequence CloseInterstitial();
  int tipIndex_ = -1;
  float tipClock_ = 0;
  bool held_ = false;
  std::array<bool, 3> waiting_{};  // by banners(): to be shown when the hold ends
};

}  // namespace parkwell
