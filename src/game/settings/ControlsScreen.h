// The controls screen of the settings panel: a row for every rebindable action, with the keys and the pad
// buttons that press it. Pressing a row's key (or pad) button waits for the new key (or pad button) and binds
// it; Escape, or a few seconds without a press, cancels. Two actions used at the same time that share a button
// show it in the conflict colour on both rows, and the prompt names them: the player decides which to change.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/InputActions.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"

namespace parkwell {

// The prompt's pattern with {action} and {other} replaced by the actions' names.
std::string FillActionNames(std::string text, const std::string& action, const std::string& other);

// A key's or pad button's name as the settings store spells it ("LeftShift", "Num1") the way the keys screen
// shows it in the table's language: "Left Shift", "Umschalt links", "1".
std::string InputLabel(std::string_view name, const engine::StringTable& strings);
// What a row's key (or pad) button shows for a binding: its names joined ("W, Up"), `none` for no name.
std::string BindingLabel(const engine::ActionBinding& binding, bool pad, const std::string& none,
                         const engine::StringTable& strings);

class ControlsScreen : public engine::Behaviour {
 public:
  // Its children are the rows, each named after its action, holding "Label" (a text), "Key" and "Pad"
  // (buttons with a "Text" child).
  engine::Ref<engine::SceneObject> rows;
  engine::Ref<engine::Text> prompt;
  engine::Ref<engine::CanvasGroup> group;  // locked while waiting, so the press goes to the binding alone
  // The prompt's lines (English keys of the string table, shown in the player's language); {action} and {other}
  // stand for rows' labels.
  std::string idleText = engine::TextKey("Choose a key or pad button to change it.");
  std::string keyPromptText = engine::TextKey("Press the new key for {action}. Escape cancels.");
  std::string padPromptText = engine::TextKey("Press the new pad button for {action}. Escape cancels.");
  std::string conflictText = engine::TextKey("{action} and {other} share a button: change one of them.");
  std::string noneText = "-";
  std::string waitingText = "...";
  engine::Color conflictColor{0.9f, 0.27f, 0.25f, 1};
  engine::Color waitingColor{1, 0.78f, 0.2f, 1};  // the button whose new binding is awaited
  float listenSeconds = 5;  // real-time seconds to wait for the press

  void OnKeyButton(std::string_view _action);
  void OnPadButton(std::string_view _action);
  void OnResetButton();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const std::string& listeningTo() const { return listening_; }

 private:
  void Listen(const std::string& action, bool pad);
  void StopListening();
  void Lock(bool locked);
  bool Capture();
  void Refresh();
  std::string LabelOf(const std::string& action) const;

  std::string listening_;
  bool listeningPad_ = false;
  int listenFrame_ = 0;
  double listenUntil_ = 0;
  bool locked_ = false;
  bool unlockNextFrame_ = false;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  int shownLanguage_ = -1;  // the string table's generation the prompt was written in
  std::map<const engine::SceneObject*, engine::Color> normalColors_;
};

}  // namespace parkwell
