// SettingsManager: the hub of the settings panel and its way out.
#include "game/settings/SettingsManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

// Switches scene objects on and off so that the settings hub and its sub-screens take each other's
// place. Awake shows the hub and hides the four sub-screens; the opening buttons then go through
// OpenSubScreen to ScreenToggle. OnBackButton leaves the panel by one of two routes, chosen by
// inMenu.
void SettingsManager::Awake() {
  if (settings) settings->SetActive(true);
  // The loop runs over the addresses of the refs, so *screen is the ref itself and an unset one is
  // passed over.
  for (const auto* screen : {&graphics, &sounds, &controls, &drivingSide}) {
    if (*screen) (*screen)->SetActive(false);
  }
}

void SettingsManager::ScreenToggle(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen,
                                   bool _currentScreenState, bool _nextScreenState) {
  menu::Click();
  // Each object is tested separately, so a null one does not keep the other from changing.
  if (_currentScreen) _currentScreen->SetActive(_currentScreenState);
  if (_nextScreen) _nextScreen->SetActive(_nextScreenState);
}

void SettingsManager::OpenSubScreen(const engine::Ref<engine::SceneObject>& screen) {
  ScreenToggle(settings.get(), screen.get(), false, true);
}

void SettingsManager::OnGraphicsButton() { OpenSubScreen(graphics); }
void SettingsManager::OnSoundsButton() { OpenSubScreen(sounds); }
void SettingsManager::OnControlButton() { OpenSubScreen(controls); }
void SettingsManager::OnDrivingSideButton() { OpenSubScreen(drivingSide); }

void SettingsManager::OnBackButton() {
  // The routes do not stand in for each other: with inMenu false and no game manager, the press
  // does nothing.
  if (inMenu) {
    ReturnToMainMenu();
  } else if (GameManager* game = GameManager::Instance()) {
    game->LevelResume();
  }
}

void ReturnToMainMenu() {
  // The settings object here is the menu manager's own field, not the hub held by SettingsManager.
  if (MenuManager* menu = MenuManager::Instance()) menu->ScreenToggle(menu->settings.get(), menu->mainMenu.get(), false, true);
}

ENGINE_REGISTER_TYPE(SettingsManager) {
  using S = SettingsManager;
  type.Field("settings", &S::settings);
  type.Field("graphics", &S::graphics);
  type.Field("sounds", &S::sounds);
  type.Field("controls", &S::controls);
  type.Field("drivingSide", &S::drivingSide);
  type.Field("inMenu", &S::inMenu);
  type.Method("OnGraphicsButton", &S::OnGraphicsButton);
  type.Method("OnSoundsButton", &S::OnSoundsButton);
  type.Method("OnControlButton", &S::OnControlButton);
  type.Method("OnDrivingSideButton", &S::OnDrivingSideButton);
  type.Method("OnBackButton", &S::OnBackButton);
}

}  // namespace parkwell
