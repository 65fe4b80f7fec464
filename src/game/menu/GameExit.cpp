// Exit question handlers: no goes back to the main menu through the menu manager, yes quits.
#include "game/menu/GameExit.h"

#include "engine/core/Reflection.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

void GameExit::OnExitNoButton() {
  if (MenuManager* manager = MenuManager::Instance()) menu::ExitNo(*manager);
}

void GameExit::OnExitYesButton() {
  menu::Click();
  menu::QuitGame(world());
}

void GameExit::ShowAd() {}

ENGINE_REGISTER_TYPE(GameExit) {
  type.Method("OnExitNoButton", &GameExit::OnExitNoButton);
  type.Method("OnExitYesButton", &GameExit::OnExitYesButton);
  type.Method("ShowAd", &GameExit::ShowAd);
}

}  // namespace parkwell
