// A small menu world for the showroom and profile tests: a sound manager whose clips are logged by name, and a
// menu manager with the panels those screens switch.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace testing_support {

class MenuWorld {
 public:
  MenuWorld() {
    auto backend = std::make_unique<engine::RecordingBackend>();
    recorder = backend.get();
    h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    MakeSoundManager();
    MakeMenuManager();
  }

  // How often a clip was started since the last call.
  int Played(const std::string& clip) {
    const auto& all = recorder->playedClips();
    const int count = static_cast<int>(std::count(all.begin() + seen_, all.end(), clip));
    return count;
  }
  void ForgetPlayed() { seen_ = static_cast<long>(recorder->playedClips().size()); }

  Harness h;
  engine::RecordingBackend* recorder = nullptr;
  parkwell::MenuManager* menu = nullptr;
  engine::SceneObject *mainMenu = nullptr, *vehicleSelection = nullptr, *modeSelect = nullptr,
                      *garage = nullptr, *uiDrag = nullptr, *playerProfile = nullptr;
  engine::Text* menuCoins = nullptr;

 private:
  static parkwell::ClipRef Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, std::vector<float>(4800, 0.1f));
  }

  void MakeSoundManager() {
    auto* o = h.Create("SoundManager");
    auto* bg = h.Create("Music", o)->AddComponent<engine::AudioSource>();
    auto* sfx = h.Create("Effects", o)->AddComponent<engine::AudioSource>();
    bg->SetPlayOnAwake(false);
    sfx->SetPlayOnAwake(false);
    o->SetActive(false);
    auto* sound = o->AddComponent<parkwell::SoundManager>();
    sound->bgAudioSource = bg;
    sound->sfxAudioSource = sfx;
    sound->onButtonAudioClip = Clip("Click");
    sound->purchaseAudioClip = Clip("Purchase");
    sound->purchaseFaliedClip = Clip("PurchaseFailed");
    o->SetActive(true);
  }

  void MakeMenuManager() {
    auto* canvas = h.Create("MenuCanvas");
    mainMenu = h.Create("MainMenu", canvas);
    menuCoins = h.Create("Coins", mainMenu)->AddComponent<engine::Text>();
    vehicleSelection = h.Create("VehicleSelection", canvas);
    modeSelect = h.Create("ModeSelect", canvas);
    garage = h.Create("Garage", canvas);
    uiDrag = h.Create("UIDrag", canvas);
    playerProfile = h.Create("PlayerProfile", canvas);
    for (auto* panel : {vehicleSelection, modeSelect, garage, playerProfile}) panel->SetActive(false);
    auto* o = h.Create("MenuManager");
    o->SetActive(false);
    menu = o->AddComponent<parkwell::MenuManager>();
    menu->mainMenu = mainMenu;
    menu->vehicleSelection = vehicleSelection;
    menu->modeSelect = modeSelect;
    menu->garage = garage;
    menu->uiDrag = uiDrag;
    menu->playerProfile = playerProfile;
    menu->coinsText = menuCoins;
    o->SetActive(true);
  }

  long seen_ = 0;
};

}  // namespace testing_support
