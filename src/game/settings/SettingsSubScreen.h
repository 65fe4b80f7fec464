// What the four settings sub-screens share: the highlight frame that glides onto the chosen option, the slides
// onto the first to fourth option, the highlight's starting place from the stored choice, and the back
// button to the hub. Each sub-screen behaviour sits on its own sub-screen object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UIMover.h"

namespace parkwell {

class SettingsSubScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> uiRectTransform;  // the highlight frame
  engine::Ref<engine::RectTransform> rectTransform_1;  // the options, in the order of their stored values
  engine::Ref<engine::RectTransform> rectTransform_2;
  engine::Ref<engine::RectTransform> rectTransform_3;
  engine::Ref<engine::RectTransform> rectTransform_4;  // the controls' fourth kind, the joystick
  engine::Ref<UIMover> uiMover;  // the slide; unset: the one on this sub-screen's object

  void Start() override;

  void MoveToFirst();
  void MoveToSecond();
  void MoveToThird();   // screens of three options or more
  void MoveToFourth();  // four-option screens only
  // Click; the hub on, this sub-screen off.
  void OnBackButton();

 protected:
  // The stored choice as read when the screen was created, and how many options the screen offers.
  virtual int StoredChoice() const = 0;
  virtual int OptionCount() const = 0;

 private:
  // Glides the highlight onto the option with the stored choice; any other value leaves it where it is.
  void CheckUIPosition();
  void Slide(const engine::Ref<engine::RectTransform>& option);
};

}  // namespace parkwell
