// The action table: stored bindings read back (and damaged ones refused), rebinding and resetting through the
// store, and conflicts inside a group of actions.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InputActions.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SettingsStore.h"

using engine::ActionBinding;
using engine::GamepadButton;
using engine::InputActions;
using engine::Key;

namespace {

// Actions of this test alone: two of one group, one of another that shares a default key with them.
[[maybe_unused]] const bool kTestActions =
    engine::RegisterInputAction("TestThrottle", "TestDrive", {{Key::Up, Key::W}, {GamepadButton::DpadUp}}) &&
    engine::RegisterInputAction("TestBrake", "TestDrive", {{Key::Down}, {GamepadButton::B}}) &&
    engine::RegisterInputAction("TestMenuUp", "TestMenu", {{Key::Up}, {GamepadButton::DpadUp}});

}  // namespace

TEST(InputActions, StoredBindingsAreReadAndDamagedOnesFallBackToTheDefaultWithALogLine) {
  struct Case {
    const char* stored;
    bool pad;
    ActionBinding expected;
    bool logged;
  };
  const ActionBinding defaults{{Key::Up, Key::W}, {GamepadButton::DpadUp}};
  const Case cases[] = {
      {"G", false, {{Key::G}, defaults.buttons}, false},
      {"Return,Space", false, {{Key::Return, Key::Space}, defaults.buttons}, false},
      {"Start", true, {defaults.keys, {GamepadButton::Start}}, false},
      {"Banana", false, defaults, true},
      {"", false, defaults, true},
      {"G,,H", false, defaults, true},
      {"Q", true, defaults, true},  // a key where a pad button belongs
  };
  const bool logWasOn = engine::log::Enabled();
  engine::log::SetEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.pad ? " (pad)" : " (key)"));
    engine::MemorySettingsStore store;
    store.SetString(InputActions::StoreKey("TestThrottle", c.pad), c.stored);
    prefs_test::LogCapture log;
    InputActions actions(&store);
    EXPECT_EQ(actions.Binding("TestThrottle"), c.expected);
    bool named = false;
    for (const std::string& line : log.Lines()) named = named || line.find("Bind.TestThrottle") != std::string::npos;
    EXPECT_EQ(named, c.logged);
  }
  engine::log::SetEnabled(logWasOn);
}

TEST(InputActions, ARebindingIsStoredForTheNextStartAndResetRemovesIt) {
  engine::MemorySettingsStore store;
  {
    InputActions actions(&store);
    actions.RebindKey("TestThrottle", Key::G);
    actions.RebindButton("TestBrake", GamepadButton::X);
    EXPECT_EQ(actions.Binding("TestThrottle").keys, std::vector<Key>{Key::G});
    EXPECT_EQ(actions.Binding("TestThrottle").buttons, std::vector<GamepadButton>{GamepadButton::DpadUp})
        << "the pad keeps its button";
  }
  EXPECT_EQ(store.GetString("Bind.TestThrottle.Key"), "G");
  EXPECT_EQ(store.GetString("Bind.TestBrake.Pad"), "X");
  InputActions next(&store);
  EXPECT_EQ(next.Binding("TestThrottle").keys, std::vector<Key>{Key::G});
  EXPECT_EQ(next.Binding("TestBrake").buttons, std::vector<GamepadButton>{GamepadButton::X});
  next.ResetToDefaults();
  EXPECT_EQ(next.Binding("TestThrottle").keys, (std::vector<Key>{Key::Up, Key::W}));
  EXPECT_FALSE(store.HasKey("Bind.TestThrottle.Key"));
  EXPECT_FALSE(store.HasKey("Bind.TestBrake.Pad"));
}

TEST(InputActions, AButtonOnTwoActionsOfOneGroupIsAConflictOfBothAndOtherGroupsDoNotCount) {
  engine::MemorySettingsStore store;
  InputActions actions(&store);
  EXPECT_TRUE(actions.Conflicts("TestThrottle", false).empty()) << "the menu's Up is another group's";
  actions.RebindKey("TestBrake", Key::W);
  EXPECT_EQ(actions.Conflicts("TestThrottle", false), std::vector<std::string>{"TestBrake"});
  EXPECT_EQ(actions.Conflicts("TestBrake", false), std::vector<std::string>{"TestThrottle"});
  EXPECT_TRUE(actions.Conflicts("TestBrake", true).empty()) << "the pad buttons differ";
  actions.RebindButton("TestBrake", GamepadButton::DpadUp);
  EXPECT_EQ(actions.Conflicts("TestThrottle", true), std::vector<std::string>{"TestBrake"});
}
