// Editing text in an input field.
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Edits a UTF-8 string at a caret counted in code points and mirrors both into the text component.
// While focused, Update applies typed text, erasing and caret keys in turn, then advances the
// blink. SetText, Insert and Erase finish in Changed, which refreshes the display before listeners
// run. Focus also depends on the UI system's selection: Update ends the edit once another object
// is selected.
ENGINE_REGISTER_TYPE(InputField) {
  type.Base<Selectable>();
  type.Field("text", &InputField::text);
  type.Field("characterLimit", &InputField::characterLimit);
  type.Field("textComponent", &InputField::textComponent);
  type.Field("placeholder", &InputField::placeholder);
  type.Field("caretBlinkRate", &InputField::caretBlinkRate);
  type.Field("caretColor", &InputField::caretColor);
  type.Field("readOnly", &InputField::readOnly);
  type.Field("onValueChanged", &InputField::onValueChanged);
  type.Field("onEndEdit", &InputField::onEndEdit);
  type.Method("ActivateInputField", &InputField::ActivateInputField);
  type.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
int Length(const std::string& s) { return static_cast<int>(DecodeUtf8(s).size()); }
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string next = value;
  // Cuts by code points, not bytes: a limit of 3 turns "héllo" into "hél", which is 4 bytes.
  if (characterLimit > 0 && Length(next) > characterLimit) next.resize(Utf8Prefix(next, static_cast<std::size_t>(characterLimit)));
  // An unchanged value raises no event, so a listener that sets the same text again does not loop.
  if (next == text) return;
  text = next;
  caret_ = std::min(caret_, Length(text));
  Changed();
}

void InputField::ActivateInputField() {
  // A press on a field that is already focused stops here and leaves the caret where it is.
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = Length(text);
  blink_ = 0;
  UiSystem::Of(world()).SetSelected(&sceneObject());
  RefreshDisplay();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested call returns early and onEndEdit fires once per
  // edit.
  focused_ = false;
  RefreshDisplay();
  onEndEdit.Invoke(Value{text});
}

void InputField::Start() { RefreshDisplay(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling drops the focus without calling onEndEdit.
  focused_ = false;
  RefreshDisplay();
}

void InputField::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  ActivateInputField();
}

void InputField::Insert(const std::string& typed) {
  std::string clean;
  for (char c : typed) {
    // Drops control characters such as tab and newline; bytes from 0x80 up pass, which keeps
    // multi-byte characters whole.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  }
  if (clean.empty()) return;
  // With a limit of 5 and 3 characters present, 2 of 4 typed ones fit. Without a limit the room is
  // the typed length itself.
  const int room = characterLimit > 0 ? characterLimit - Length(text) : Length(clean);
  if (room <= 0) return;
  if (Length(clean) > room) clean.resize(Utf8Prefix(clean, static_cast<std::size_t>(room)));
  const std::size_t at = Utf8Prefix(text, static_cast<std::size_t>(caret_));
  text.insert(at, clean);
  caret_ += Length(clean);
  Changed();
}

void InputField::Erase(int from, int count) {
  // Covers Backspace at the start, where from is -1, and Delete at the end, where from equals the
  // length.
  if (from < 0 || count <= 0 || from >= Length(text)) return;
  const std::size_t a = Utf8Prefix(text, static_cast<std::size_t>(from));
  const std::size_t b = Utf8Prefix(text, static_cast<std::size_t>(from + count));
  text.erase(a, b - a);
  caret_ = from;
  Changed();
}

void InputField::Changed() {
  // Restarts the blink so that the caret shows right after an edit.
  blink_ = 0;
  RefreshDisplay();
  onValueChanged.Invoke(Value{text});
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (UiSystem::Of(world()).selected() != &sceneObject() || !IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const Input& in = input();
  if (!readOnly) {
    Insert(in.inputString());
    if (in.GetKeyDown(Key::Backspace)) Erase(caret_ - 1, 1);
    if (in.GetKeyDown(Key::Delete)) Erase(caret_, 1);
  }
  // Caret keys lie outside the readOnly check, so they work in read-only fields too.
  if (in.GetKeyDown(Key::Left)) caret_ = std::max(0, caret_ - 1);
  if (in.GetKeyDown(Key::Right)) caret_ = std::min(Length(text), caret_ + 1);
  if (in.GetKeyDown(Key::Home)) caret_ = 0;
  if (in.GetKeyDown(Key::End)) caret_ = Length(text);
  // Escape ends the edit just as Return does and keeps the typed text.
  if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Escape)) {
    UiSystem::Of(world()).SetSelected(nullptr);
    DeactivateInputField();
    return;
  }
  // Unscaled time keeps the caret blinking when game time is slowed or stopped.
  blink_ += time().unscaledDeltaTime;
  RefreshDisplay();
}

void InputField::RefreshDisplay() {
  if (textComponent) {
    textComponent->text = text;
    textComponent->localize = false;  // typed, not a key
    const bool caretOn = focused_ && (caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f);
    textComponent->caretPosition = caretOn ? caret_ : -1;
    textComponent->caretColor = caretColor;
  }
  if (placeholder) placeholder->SetEnabled(text.empty());
}

}  // namespace engine
