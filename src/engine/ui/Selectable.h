// The base of the UI controls (buttons, sliders, toggles, input fields): an interactable switch that the canvas
// groups above can veto, and a colour tint of a target graphic for the normal, highlighted, pressed and disabled
// states.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object, if any
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  // For scene call lists: a button that a sequence made inert can be made pressable again.
  void SetInteractable(bool value) { interactable = value; }
  // Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // Under the mouse, or highlighted by keyboard or gamepad navigation.
  bool isHighlighted() const;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

 protected:
  Graphic* Target() const;
  Color StateColor() const;
  // Jumps to the state's colour (no fade), e.g. when the control appears.
  void SnapTint();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  Color from_ = Color::White();
  Color current_ = Color::White();
  float fade_ = 1;
  Color goal_ = Color::White();
};


}  // namespace engine
