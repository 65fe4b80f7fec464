// SettingsSubScreen: the highlight slides and the way back to the hub.
#include "game/settings/SettingsSubScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/settings/SettingsManager.h"

namespace parkwell {

// Slides a highlight frame onto an option's rectangle, at the start and whenever a MoveTo method
// is called. The starting option comes from the derived class's StoredChoice, so that class must
// have its value ready before Start. Each slide ends in Slide, which runs the mover's sequence on
// this behaviour.
void SettingsSubScreen::Start() { CheckUIPosition(); }

void SettingsSubScreen::CheckUIPosition() {
  switch (StoredChoice()) {
    case 0: MoveToFirst(); break;
    case 1: MoveToSecond(); break;
    case 2:
      if (OptionCount() >= 3) MoveToThird();
      break;
    case 3:
      if (OptionCount() == 4) MoveToFourth();
      break;
    default: break;
  }
}

void SettingsSubScreen::Slide(const engine::Ref<engine::RectTransform>& option) {
  UIMover* mover = uiMover ? uiMover.get() : GetComponent<UIMover>();
  if (!mover) {
    // Without a mover the highlight stays put, and the log names the object to correct in the
    // scene.
    engine::log::Error("settings screen '{}' has no UIMover for its highlight", sceneObject().name());
    return;
  }
  StartSequence(mover->MoveUI(uiRectTransform, option));
}

void SettingsSubScreen::MoveToFirst() { Slide(rectTransform_1); }
void SettingsSubScreen::MoveToSecond() { Slide(rectTransform_2); }
void SettingsSubScreen::MoveToThird() { Slide(rectTransform_3); }
void SettingsSubScreen::MoveToFourth() { Slide(rectTransform_4); }

void SettingsSubScreen::OnBackButton() {
  if (SettingsManager* manager = SettingsManager::Instance()) {
    // This object goes second, so the hub is already on when the sub-screen switches itself off.
    manager->ScreenToggle(manager->settings.get(), &sceneObject(), true, false);
  }
}

ENGINE_REGISTER_TYPE(SettingsSubScreen) {
  using S = SettingsSubScreen;
  type.Field("uiRectTransform", &S::uiRectTransform);
  type.Field("rectTransform_1", &S::rectTransform_1);
  type.Field("rectTransform_2", &S::rectTransform_2);
  type.Field("rectTransform_3", &S::rectTransform_3);
  type.Field("rectTransform_4", &S::rectTransform_4);
  type.Field("uiMover", &S::uiMover);
  type.Method("MoveToFirst", &S::MoveToFirst);
  type.Method("MoveToSecond", &S::MoveToSecond);
  type.Method("MoveToThird", &S::MoveToThird);
  type.Method("MoveToFourth", &S::MoveToFourth);
  type.Method("OnBackButton", &S::OnBackButton);
}

}  // namespace parkwell
