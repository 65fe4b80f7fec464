// The controls screen: waiting for a press, binding it, and showing every binding with its conflicts.
#include "game/settings/ControlsScreen.h"

#include "engine/core/InputActions.h"
#include "engine/core/InputNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"

namespace parkwell {

namespace {

using engine::GamepadButton;
using engine::Key;

template <class E>
std::string Joined(const std::vector<E>& values, const engine::StringTable& strings) {
  std::string out;
  for (E v : values) out += (out.empty() ? "" : ", ") + InputLabel(engine::InputName(v), strings);
  return out;
}

}  // namespace

std::string InputLabel(std::string_view name, const engine::StringTable& strings) {
  if (std::string label = strings.InputLabel(name); !label.empty()) return label;
  // Letters and F-keys have no entry: they read as spelt, the digit keys without their "Num".
  if (name.starts_with("Num") && name.size() == 4) return std::string(name.substr(3));
  return std::string(name);
}

std::string BindingLabel(const engine::ActionBinding& binding, bool pad, const std::string& none,
                         const engine::StringTable& strings) {
  std::string out = pad ? Joined(binding.buttons, strings) : Joined(binding.keys, strings);
  return out.empty() ? none : out;
}

std::string FillActionNames(std::string text, const std::string& action, const std::string& other) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{action}", action}, {"{other}", other}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

namespace {

engine::Text* TextOf(engine::SceneObject& row, std::string_view path) {
  engine::Transform* t = row.transform().Find(path);
  return t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
}

// Keys that never bind: Escape cancels the wait, F11 and F12 are the window's full screen and screenshot.
bool Bindable(Key k) { return k != Key::Escape && k != Key::F11 && k != Key::F12; }

}  // namespace

void ControlsScreen::OnKeyButton(std::string_view _action) { Listen(std::string(_action), false); }
void ControlsScreen::OnPadButton(std::string_view _action) { Listen(std::string(_action), true); }

void ControlsScreen::OnResetButton() {
  StopListening();
  engine::InputActions::Of(world()).ResetToDefaults();
  Refresh();
}

void ControlsScreen::OnEnable() {
  // The screen fills most of the window, so a tip banner beside the panel that opened it would cover rows.
  if (AdsManager* ads = AdsManager::Instance()) ads->HideAllBanners();
  shownVersion_ = ~std::uint64_t{0};
  Refresh();
}

void ControlsScreen::OnDisable() {
  StopListening();
  Lock(false);
}

void ControlsScreen::Listen(const std::string& action, bool pad) {
  if (!engine::InputActions::Of(world()).Find(action)) return;
  listening_ = action;
  listeningPad_ = pad;
  // The press that chose the row (return, or the pad's A) is this frame's: the new binding comes from a later one.
  listenFrame_ = time().frameCount;
  listenUntil_ = time().unscaledTime + listenSeconds;
  unlockNextFrame_ = false;
  Lock(true);
  shownVersion_ = ~std::uint64_t{0};
  Refresh();
}

void ControlsScreen::StopListening() {
  if (listening_.empty()) return;
  listening_.clear();
  // Unlocked a frame later: the press just taken must not also reach a control or the highlight this frame.
  unlockNextFrame_ = true;
  shownVersion_ = ~std::uint64_t{0};
}

void ControlsScreen::Lock(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  auto& ui = engine::UiSystem::Of(world());
  if (locked) ui.AddNavigationBlocker();
  else ui.RemoveNavigationBlocker();
  if (group) group->interactable = !locked;
}

bool ControlsScreen::Capture() {
  engine::Input& in = input();
  auto& actions = engine::InputActions::Of(world());
  if (in.TakeKeyDown(Key::Escape)) return true;
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    if (!in.GetKeyDown(k)) continue;
    if (!listeningPad_ && Bindable(k) && in.TakeKeyDown(k)) {
      actions.RebindKey(listening_, k);
      return true;
    }
  }
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
    const auto b = static_cast<GamepadButton>(i);
    if (!in.gamepadConnected() || !in.TakeGamepadButtonDown(b)) continue;
    // A pad button while a key is awaited cancels: a player with only the pad cannot answer.
    if (listeningPad_) actions.RebindButton(listening_, b);
    return true;
  }
  return time().unscaledTime >= listenUntil_;
}

void ControlsScreen::Update() {
  if (unlockNextFrame_) {
    unlockNextFrame_ = false;
    if (listening_.empty()) Lock(false);
  }
  if (!listening_.empty() && time().frameCount > listenFrame_ && Capture()) StopListening();
  Refresh();
}

std::string ControlsScreen::LabelOf(const std::string& action) const {
  if (!rows) return action;
  engine::Transform* row = rows->transform().Find(action);
  engine::Text* label = row ? TextOf(row->sceneObject(), "Label") : nullptr;
  return label ? label->text : action;
}

void ControlsScreen::Refresh() {
  const auto& actions = engine::InputActions::Of(world());
  const engine::StringTable& strings = engine::StringTable::Of(world());
  if (!rows || (shownVersion_ == actions.version() && shownLanguage_ == strings.generation())) return;
  shownVersion_ = actions.version();
  shownLanguage_ = strings.generation();
  // The prompt is put together here, so its parts are translated here; the labels translate themselves.
  auto labelOf = [&](const std::string& action) { return strings.Translate(LabelOf(action)); };
  std::string conflictLine;
  engine::Transform& list = rows->transform();
  for (int i = 0; i < list.childCount(); ++i) {
    engine::SceneObject& row = list.GetChild(i)->sceneObject();
    const std::string& action = row.name();
    if (!actions.Find(action)) continue;
    const engine::ActionBinding& bound = actions.Binding(action);
    for (const bool pad : {false, true}) {
      engine::Transform* button = row.transform().Find(pad ? "Pad" : "Key");
      if (!button) continue;
      const bool waiting = listening_ == action && listeningPad_ == pad;
      if (engine::Text* text = TextOf(button->sceneObject(), "Text")) {
        // Key and button names ("Up", "Back") come from the table's own list of names, not its words.
        text->localize = false;
        text->text = waiting ? strings.Translate(waitingText) : BindingLabel(bound, pad, strings.Translate(noneText), strings);
      }
      const auto conflicts = actions.Conflicts(action, pad);
      if (auto* image = button->sceneObject().GetComponent<engine::Image>()) {
        const auto [known, fresh] = normalColors_.try_emplace(&button->sceneObject(), image->color);
        image->color = waiting ? waitingColor : conflicts.empty() ? known->second : conflictColor;
      }
      if (!conflicts.empty() && conflictLine.empty()) {
        conflictLine = FillActionNames(strings.Translate(conflictText), labelOf(action), labelOf(conflicts.front()));
      }
    }
  }
  if (!prompt) return;
  if (!listening_.empty()) {
    prompt->text = FillActionNames(strings.Translate(listeningPad_ ? padPromptText : keyPromptText), labelOf(listening_), "");
  }
  else prompt->text = conflictLine.empty() ? idleText : conflictLine;
}

ENGINE_REGISTER_TYPE(ControlsScreen) {
  type.Field("rows", &ControlsScreen::rows);
  type.Field("prompt", &ControlsScreen::prompt);
  type.Field("group", &ControlsScreen::group);
  type.Field("idleText", &ControlsScreen::idleText);
  type.Field("keyPromptText", &ControlsScreen::keyPromptText);
  type.Field("padPromptText", &ControlsScreen::padPromptText);
  type.Field("conflictText", &ControlsScreen::conflictText);
  type.Field("noneText", &ControlsScreen::noneText);
  type.Field("waitingText", &ControlsScreen::waitingText);
  type.Field("conflictColor", &ControlsScreen::conflictColor);
  type.Field("waitingColor", &ControlsScreen::waitingColor);
  type.Field("listenSeconds", &ControlsScreen::listenSeconds);
  type.Method("OnKeyButton", &ControlsScreen::OnKeyButton);
  type.Method("OnPadButton", &ControlsScreen::OnPadButton);
  type.Method("OnResetButton", &ControlsScreen::OnResetButton);
}

}  // namespace parkwell
