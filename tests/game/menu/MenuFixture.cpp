// The menu test world: panels as plain objects under one canvas, clips synthesised, banners as objects.
#include "game/menu/MenuFixture.h"

#include "engine/ui/Ui.h"
#include "game/support/GameplayFixture.h"

namespace game_tests {

// Prepares the sound and the ads but not the menu, so a test can write store values before it
// calls StartMenu.
MenuFixture::MenuFixture() {
  auto backend = std::make_unique<engine::RecordingBackend>();
  // The pointer is taken before the backend is moved into the audio system, which owns it from
  // then on; recorder is valid as long as that system lives in the world.
  recorder = backend.get();
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));

  sound = CreateSoundManager(h);
  sound->scrollRectAudioClip = engine::SynthesizeClip("ScrollTick");
  sound->transitionAudioClip = engine::SynthesizeClip("Transition");
  sound->bgAudioClips = {engine::SynthesizeClip("Music_1"), engine::SynthesizeClip("Music_2")};

  auto* adsObject = h.Create("Ads");
  adsObject->SetActive(false);
  ads = adsObject->AddComponent<parkwell::AdsManager>();
  ads->topLeftBanner = h.Create("TopLeftBanner", adsObject);
  ads->topRightBanner = h.Create("TopRightBanner", adsObject);
  ads->rectangleBanner = h.Create("RectangleBanner", adsObject);
  ads->interstitial = h.Create("Interstitial", adsObject);
  ads->tips = {"tip"};
  adsObject->SetActive(true);
}

// Leaves the manager's object inactive. StartMenu then runs the test's configure step on the
// filled fields and activates the object, which is what starts the manager.
void MenuFixture::BuildMenu() {
  auto* canvas = h.Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  menuObject = h.Create("MenuManager");
  menuObject->SetActive(false);
  menu = menuObject->AddComponent<parkwell::MenuManager>();
  auto panel = [&](const char* name) {
    auto* o = h.Create(name, canvas);
    o->AddComponent<engine::RectTransform>()->SetFill();
    return o;
  };
  menu->playerProfile = panel("PlayerProfile");
  menu->mainMenu = panel("MainMenu");
  menu->modeSelect = panel("ModeSelect");
  menu->vehicleSelection = panel("VehicleSelection");
  menu->garage = panel("Garage");
  menu->levelSelection = panel("LevelSelection");
  menu->settings = panel("Settings");
  menu->adLoadingScreen = panel("AdLoading");
  menu->loadingScreen = panel("Loading");
  menu->uiDrag = panel("UIDrag");
  menu->exitGame = panel("ExitGame");
  // The text hangs under the main menu panel, so that panel has to be assigned first.
  menu->coinsText = h.Create("Coins", menu->mainMenu.get())->AddComponent<engine::Text>();
}

// The recorder's list only grows here, and taken_ marks how much has been handed out. With five
// clips and taken_ at 3, the call returns the last two and moves taken_ to 5.
std::vector<std::string> MenuFixture::TakePlayed() {
  const auto& all = recorder->playedClips();
  std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
  taken_ = all.size();
  return out;
}

int MenuFixture::Count(const std::vector<std::string>& played, const std::string& clip) const {
  int n = 0;
  for (const auto& p : played) n += p == clip ? 1 : 0;
  return n;
}

}  // namespace game_tests
