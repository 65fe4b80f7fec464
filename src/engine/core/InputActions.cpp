// The action table: defaults from the registrations, the player's choices from the settings store.
#include "engine/core/InputActions.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/core/InputNames.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"

namespace engine {

namespace {

std::vector<ActionInfo>& Registry() {
  static std::vector<ActionInfo> actions;
  return actions;
}

template <class E>
std::optional<E> FromName(std::string_view text) {
  for (const auto& [name, v] : EnumNames<E>::values) {
    if (text == name) return v;
  }
  return std::nullopt;
}

template <class E>
std::string Join(const std::vector<E>& values) {
  std::string out;
  for (E v : values) out += (out.empty() ? "" : ",") + std::string(InputName(v));
  return out;
}

// Names joined by commas; nothing when the text is empty or names something that is not an E.
template <class E>
std::optional<std::vector<E>> Split(const std::string& text) {
  std::vector<E> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const auto value = FromName<E>(part);
    if (!value) return std::nullopt;
    if (std::find(out.begin(), out.end(), *value) == out.end()) out.push_back(*value);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

template <class E>
bool Shares(const std::vector<E>& a, const std::vector<E>& b) {
  return std::any_of(a.begin(), a.end(), [&](E v) { return std::find(b.begin(), b.end(), v) != b.end(); });
}

}  // namespace

bool RegisterInputAction(std::string name, std::string group, ActionBinding defaults) {
  auto& actions = Registry();
  auto it = std::find_if(actions.begin(), actions.end(), [&](const ActionInfo& a) { return a.name == name; });
  if (it != actions.end()) *it = {std::move(name), std::move(group), std::move(defaults)};
  else actions.push_back({std::move(name), std::move(group), std::move(defaults)});
  return true;
}

const std::vector<ActionInfo>& RegisteredInputActions() { return Registry(); }

InputActions& InputActions::Of(World& world) {
  if (auto* actions = world.GetSystem<InputActions>()) return *actions;
  return *world.AddSystem(std::make_unique<InputActions>(&world.prefs()));
}

InputActions::InputActions(SettingsStore* store) : store_(store) {
  for (const ActionInfo& info : RegisteredInputActions()) {
    entries_.push_back({info, info.defaults});
    Load(entries_.back());
  }
}

void InputActions::Load(Entry& entry) {
  if (!store_) return;
  for (const bool pad : {false, true}) {
    const std::string key = StoreKey(entry.info.name, pad);
    if (!store_->HasKey(key)) continue;
    const std::string text = store_->GetString(key);
    bool ok = false;
    if (pad) {
      if (auto buttons = Split<GamepadButton>(text)) entry.current.buttons = *buttons, ok = true;
    } else if (auto keys = Split<Key>(text)) {
      entry.current.keys = *keys;
      ok = true;
    }
    if (!ok) {
      log::Warn("controls: the stored {} \"{}\" is not a {}; using the default ({})", key, text,
                pad ? "gamepad button" : "key", Format(entry.info.defaults, pad));
    }
  }
}

InputActions::Entry* InputActions::FindEntry(std::string_view action) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.info.name == action; });
  return it == entries_.end() ? nullptr : &*it;
}

const InputActions::Entry* InputActions::FindEntry(std::string_view action) const {
  return const_cast<InputActions*>(this)->FindEntry(action);
}

const ActionInfo* InputActions::Find(std::string_view action) const {
  const Entry* e = FindEntry(action);
  return e ? &e->info : nullptr;
}

const ActionBinding& InputActions::Binding(std::string_view action) const {
  static const ActionBinding kNone;
  const Entry* e = FindEntry(action);
  return e ? e->current : kNone;
}

bool InputActions::Held(std::string_view action, const Input& input) const {
  const ActionBinding& b = Binding(action);
  if (std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return input.GetKey(k); })) return true;
  return input.gamepadConnected() &&
         std::any_of(b.buttons.begin(), b.buttons.end(), [&](GamepadButton p) { return input.GetGamepadButton(p); });
}

bool InputActions::TakeDown(std::string_view action, Input& input) const {
  const ActionBinding& b = Binding(action);
  bool pressed = false;
  for (Key k : b.keys) pressed = input.TakeKeyDown(k) || pressed;
  for (GamepadButton p : b.buttons) pressed = input.TakeGamepadButtonDown(p) || pressed;
  return pressed;
}

void InputActions::Rebind(std::string_view action, bool pad, Key key, GamepadButton button) {
  Entry* e = FindEntry(action);
  if (!e) return;
  if (pad) e->current.buttons = {button};
  else e->current.keys = {key};
  if (store_) store_->SetString(StoreKey(action, pad), Format(e->current, pad));
  ++version_;
}

void InputActions::ResetToDefaults() {
  for (Entry& e : entries_) {
    e.current = e.info.defaults;
    if (!store_) continue;
    store_->DeleteKey(StoreKey(e.info.name, false));
    store_->DeleteKey(StoreKey(e.info.name, true));
  }
  ++version_;
}

std::vector<std::string> InputActions::Conflicts(std::string_view action, bool pad) const {
  std::vector<std::string> out;
  const Entry* self = FindEntry(action);
  if (!self) return out;
  for (const Entry& other : entries_) {
    if (&other == self || other.info.group != self->info.group) continue;
    const bool shared = pad ? Shares(self->current.buttons, other.current.buttons)
                            : Shares(self->current.keys, other.current.keys);
    if (shared) out.push_back(other.info.name);
  }
  return out;
}

std::string InputActions::StoreKey(std::string_view action, bool pad) {
  return "Bind." + std::string(action) + (pad ? ".Pad" : ".Key");
}

std::string InputActions::Format(const ActionBinding& binding, bool pad) {
  return pad ? Join(binding.buttons) : Join(binding.keys);
}

}  // namespace engine
