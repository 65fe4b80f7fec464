// A small menu world for the menu behaviours' tests: the menu manager with its panels built in code, a sound
// manager on a recording backend and the house ads with their banners.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "support/Harness.h"

namespace game_tests {

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture();

  // Builds the manager with every panel; `configure` runs on its fields before it is created (as a scene does).
  template <class Fn>
  parkwell::MenuManager& StartMenu(Fn&& configure);
  parkwell::MenuManager& StartMenu() {
    return StartMenu([](parkwell::MenuManager&) {});
  }

  // The clips started since the last call, by name.
  std::vector<std::string> TakePlayed();
  int Count(const std::vector<std::string>& played, const std::string& clip) const;
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

  testing_support::Harness h;
  engine::RecordingBackend* recorder = nullptr;
  parkwell::SoundManager* sound = nullptr;
  parkwell::AdsManager* ads = nullptr;
  parkwell::MenuManager* menu = nullptr;
  engine::SceneObject* menuObject = nullptr;

 private:
  void BuildMenu();
  std::size_t taken_ = 0;
};

template <class Fn>
parkwell::MenuManager& MenuFixture::StartMenu(Fn&& configure) {
  BuildMenu();
  configure(*menu);
  menuObject->SetActive(true);
  return *menu;
}

}  // namespace game_tests
