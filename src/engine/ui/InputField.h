// A one-line text field: a press selects it, typed text goes in at the caret (backspace and delete remove,
// arrows, home and end move), return or a press elsewhere ends the edit. Shows a placeholder while empty.
#pragma once

#include "engine/core/CallList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

class InputField final : public Selectable {
 public:
  std::string text;
  int characterLimit = 0;  // code points; 0 = no limit
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  float caretBlinkRate = 0.85f;  // blinks per second
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  bool readOnly = false;
  CallList onValueChanged;  // with the new text
  CallList onEndEdit;       // with the final text

  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetText(const std::string& value);
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& event) override;

 private:
  void Insert(const std::string& typed);
  void Erase(int from, int count);
  void Changed();
  void RefreshDisplay();

  bool focused_ = false;
  int caret_ = 0;       // in code points
  float blink_ = 0;
};

}  // namespace engine
