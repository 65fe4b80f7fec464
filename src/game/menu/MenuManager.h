// The menu scene's manager: it holds every full-screen panel of the menu, puts the menu into its starting state
// when the scene opens, and offers the panel switch that all menu screens use. It also owns the main menu's
// own buttons and the exit question.
#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Text.h"

namespace parkwell {

class MenuManager : public engine::Behaviour, public engine::SingleInstance<MenuManager> {
 public:
  engine::Ref<engine::SceneObject> playerProfile;
  engine::Ref<engine::SceneObject> mainMenu;
  engine::Ref<engine::SceneObject> modeSelect;
  engine::Ref<engine::SceneObject> vehicleSelection;  // may be unset: the mode screen's back then goes home
  engine::Ref<engine::SceneObject> garage;
  engine::Ref<engine::SceneObject> levelSelection;
  engine::Ref<engine::SceneObject> settings;
  engine::Ref<engine::SceneObject> adLoadingScreen;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::SceneObject> uiDrag;
  engine::Ref<engine::SceneObject> exitGame;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Animator> garageAnimator;  // its state "GarageCutScene" flies the camera to the vehicle
  // The wait of the advertisement screens before they move on, in scaled seconds.
  float adsLoadingTime = 2;
  // Developer switches.
  bool clearData = false;
  bool addCoins = false;
  int addCoinsAmount = 0;

  void Awake() override;

  // Click, then the current screen's active flag, then the next screen's, in that order.
  void ScreenToggle(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen, bool _currentScreenState,
                    bool _nextScreenState);
  void ScreenToggleNoAudio(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen,
                           bool _currentScreenState, bool _nextScreenState);

  void OnPlayButton();
  void OnSkipVehicleSelection();
  void OnSettingsButton();
  void OnExitButton();
  void OnExitNoButton();
  void OnExitYesButton();
  void OnMoreGames(std::string_view _moreGames);
  void OnPrivacyPolicy(std::string_view _privacyPolicy);
  void OnRateUs(std::string_view _rateUs);
  void GarageAnimaor();
  // Switches the garage animator off with the camera at the end of its fly-in, the main menu's resting view: cut
  // short half way (the player left the vehicle selection while it ran), it would leave the camera on the way.
  void StopGarageAnimatorAtRest();
  void TransitionSound();

 private:
  void InitializeMenu();
  engine::Sequence ExitState();
};

// The exit answers shared by the manager and the exit panel's own handlers.
namespace menu {
void ExitNo(MenuManager& manager);
void QuitGame(engine::World& world);
}  // namespace menu

}  // namespace parkwell
