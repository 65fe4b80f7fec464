// The player's actions (gas, pause, menu up, ...) and the keys and gamepad buttons that press them. Each module
// registers its actions with their default buttons from a static initialiser; a world's table starts from those
// and from what the player stored ("Bind.<action>.Key" and "Bind.<action>.Pad" in the settings store), so a
// rebinding reaches every control that names the action.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/System.h"

namespace engine {

class SettingsStore;

struct ActionBinding {
  std::vector<Key> keys;
  std::vector<GamepadButton> buttons;
  bool operator==(const ActionBinding&) const = default;
};

struct ActionInfo {
  std::string name;
  std::string group;  // actions of one group are used at the same time, so they must not share a button
  ActionBinding defaults;
};

// Every registered action, in registration order. Register returns true, for use in a static initialiser; a
// second registration of a name replaces the first's defaults.
bool RegisterInputAction(std::string name, std::string group, ActionBinding defaults);
const std::vector<ActionInfo>& RegisteredInputActions();

class InputActions final : public System {
 public:
  // The world's table, made on first use from the registered actions and the world's settings store.
  static InputActions& Of(World& world);
  explicit InputActions(SettingsStore* store);

  // The binding in force (empty for an unknown action).
  const ActionBinding& Binding(std::string_view action) const;
  const ActionInfo* Find(std::string_view action) const;
  bool Held(std::string_view action, const Input& input) const;
  // A press of one of the action's keys or buttons that no other control took this frame (Input::TakeKeyDown).
  bool TakeDown(std::string_view action, Input& input) const;

  // Replaces the action's keys (or, with `pad`, its buttons) with one, and stores the choice.
  void Rebind(std::string_view action, bool pad, Key key, GamepadButton button);
  void RebindKey(std::string_view action, Key key) { Rebind(action, false, key, GamepadButton::A); }
  void RebindButton(std::string_view action, GamepadButton button) { Rebind(action, true, Key::None, button); }
  // Back to every default; the stored choices are removed, so later defaults apply too.
  void ResetToDefaults();
  // The other actions of the same group that share one of this action's keys (or, with `pad`, buttons).
  std::vector<std::string> Conflicts(std::string_view action, bool pad) const;
  // Grows with every change, so a screen knows when to redraw.
  std::uint64_t version() const { return version_; }

  static std::string StoreKey(std::string_view action, bool pad);
  // "Up,W" and "A,Start": the stored spelling, the scene files' names joined by commas.
  static std::string Format(const ActionBinding& binding, bool pad);

 private:
  struct Entry {
    ActionInfo info;
    ActionBinding current;
  };
  Entry* FindEntry(std::string_view action);
  const Entry* FindEntry(std::string_view action) const;
  void Load(Entry& entry);

  SettingsStore* store_;
  std::vector<Entry> entries_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
