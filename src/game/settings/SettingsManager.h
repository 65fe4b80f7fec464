// The settings panel's hub: it switches between the hub and its four sub-screens (graphics, sound, controls,
// driving side) and leaves the panel the way its scene expects: back to the main menu in the menu scene, back
// to the running level in the gameplay scene.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace parkwell {

class SettingsManager : public engine::Behaviour, public engine::SingleInstance<SettingsManager> {
 public:
  engine::Ref<engine::SceneObject> settings;  // the hub
  engine::Ref<engine::SceneObject> graphics;
  engine::Ref<engine::SceneObject> sounds;
  engine::Ref<engine::SceneObject> controls;
  engine::Ref<engine::SceneObject> drivingSide;
  bool inMenu = false;  // the menu scene's panel; otherwise the gameplay scene's pause settings

  void Awake() override;

  // Click, then the current screen's active flag, then the next screen's, in that order.
  void ScreenToggle(engine::SceneObject* _currentScreen, engine::SceneObject* _nextScreen, bool _currentScreenState,
                    bool _nextScreenState);

  void OnGraphicsButton();
  void OnSoundsButton();
  void OnControlButton();
  void OnDrivingSideButton();
  void OnBackButton();

 private:
  void OpenSubScreen(const engine::Ref<engine::SceneObject>& screen);
};

// The settings panel's way out in the menu scene: the menu manager's own switch back to its main menu.
// Nothing happens when the scene has no menu manager.
void ReturnToMainMenu();

}  // namespace parkwell
