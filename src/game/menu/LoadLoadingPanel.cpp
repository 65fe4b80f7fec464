// Advertisement wait, then the loading screen, on the menu manager's panels wherever this sits.
#include "game/menu/LoadLoadingPanel.h"

#include "engine/core/Reflection.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

void LoadLoadingPanel::Start() { StartSequence(LoadingPanelState()); }

engine::Sequence LoadLoadingPanel::LoadingPanelState() {
  menu::Ads([](AdsManager& a) { a.HideAllBanners(); });
  co_await engine::Wait(2);
  if (MenuManager* m = MenuManager::Instance()) {
    m->ScreenToggleNoAudio(m->adLoadingScreen.get(), m->loadingScreen.get(), false, true);
  }
  menu::Ads([](AdsManager& a) {
    a.ShowTopLeftBanner();
    a.ShowTopRightBanner();
    a.ShowInterstitial();
  });
}

ENGINE_REGISTER_TYPE(LoadLoadingPanel) {}

}  // namespace parkwell
