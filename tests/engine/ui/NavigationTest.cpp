// Keyboard and gamepad navigation: arrows or the d-pad move the highlight between the controls a finger could
// press, return or the pad's A presses, left and right step a slider.
#include "UiTestSupport.h"
#include "engine/ui/ButtonShortcut.h"

namespace engine::uitest {
namespace {

// Three stacked 200x60 buttons, built before each test body. Their y of 100, 0 and -100 puts them
// at y 260, 360 and 460 in the 1280x720 window, so Down walks them in index order. Each listener
// appends its own index to clicked, which then shows which buttons were pressed, in what order and
// how often.
class Navigation : public UiTest {
 protected:
  Navigation() {
    canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 3; ++i) {
      Image* image = MakeImage("Button " + std::to_string(i), canvas, {200, 60}, {0, 100.0f - 100 * i});
      buttons.push_back(image->sceneObject().AddComponent<Button>());
      buttons.back()->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
  }
  // Takes two frames, one with the key down and one with it up, so two taps of the same key in a
  // row count as two presses and not one long hold.
  void Tap(Key k) {
    input().SetKey(k, true);
    h.Step();
    input().SetKey(k, false);
    h.Step();
  }
  SceneObject* Highlighted() { return ui().navigationSelected(); }

  SceneObject* canvas;
  std::vector<Button*> buttons;
  std::vector<int> clicked;
};

TEST_F(Navigation, ArrowsMoveTheHighlightAndReturnPresses) {
  Tap(Key::Return);
  EXPECT_TRUE(clicked.empty()) << "nothing is highlighted yet";
  Tap(Key::Down);
  EXPECT_EQ(Highlighted(), &buttons[0]->sceneObject()) << "the first move highlights the top control";
  EXPECT_TRUE(buttons[0]->isHighlighted());
  // The first Down picked button 0; these three go to 1, 2 and 2 again, with no wrap to the top.
  Tap(Key::Down);
  Tap(Key::Down);
  Tap(Key::Down);
  EXPECT_EQ(Highlighted(), &buttons[2]->sceneObject()) << "stops at the last";
  Tap(Key::Up);
  Tap(Key::Return);
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

// Return is both a navigation key and a shortcut key on button 2, so one tap could press two
// controls, or one control twice. Comparing the exact contents of clicked rules out both.
TEST_F(Navigation, ReturnPressesOnlyTheHighlightedControlNotAlsoAShortcutOnIt) {
  auto* shortcut = buttons[2]->sceneObject().AddComponent<ButtonShortcut>();
  shortcut->keys = {Key::Return, Key::Space};
  shortcut->buttons = {GamepadButton::A};
  Tap(Key::Return);
  EXPECT_EQ(clicked, (std::vector<int>{2})) << "nothing highlighted: the shortcut presses";
  clicked.clear();
  Tap(Key::Down);
  Tap(Key::Return);
  EXPECT_EQ(clicked, (std::vector<int>{0})) << "the highlighted control only";
  clicked.clear();
  Tap(Key::Space);
  EXPECT_EQ(clicked, (std::vector<int>{2})) << "a key the navigation does not use still presses";
  clicked.clear();
  Tap(Key::Down);
  Tap(Key::Down);
  Tap(Key::Return);
  EXPECT_EQ(clicked, (std::vector<int>{2})) << "the shortcut's own control, pressed once";
}

TEST_F(Navigation, ThePadNavigatesOnEdgesAndAPresses) {
  input().SetGamepadConnected(true);
  auto pad = [&](GamepadButton b) {
    input().SetGamepadButton(b, true);
    h.Step(3);  // held for several frames: one move
    input().SetGamepadButton(b, false);
    h.Step();
  };
  pad(GamepadButton::DpadDown);
  pad(GamepadButton::DpadDown);
  // Two presses held three frames each end on button 1; if each held frame moved, the highlight
  // would already be at button 2.
  EXPECT_EQ(Highlighted(), &buttons[1]->sceneObject());
  input().SetGamepadAxis(GamepadAxis::LeftY, 0.9f);  // the stick down
  h.Step(3);
  input().SetGamepadAxis(GamepadAxis::LeftY, 0);
  h.Step();
  EXPECT_EQ(Highlighted(), &buttons[2]->sceneObject());
  pad(GamepadButton::A);
  EXPECT_EQ(clicked, (std::vector<int>{2}));
}

TEST_F(Navigation, CoveredAndDisabledControlsAreSkippedAndATouchClearsTheHighlight) {
  buttons[1]->interactable = false;
  SceneObject* popup = MakeCanvas("Popup", 10);
  // This canvas has sortingOrder 10 against 0, so the 300x80 cover hides the whole 200x60 button.
  // With button 1 not interactable, button 0 is the one stop left.
  MakeImage("Cover", popup, {300, 80}, {0, -100});  // over button 2
  Tap(Key::Down);
  Tap(Key::Down);
  EXPECT_EQ(Highlighted(), &buttons[0]->sceneObject()) << "nothing reachable below";
  TouchDown(1, {100, 100});
  TouchUp(1, {100, 100});
  EXPECT_EQ(Highlighted(), nullptr);
}

TEST_F(Navigation, LeftAndRightStepAHighlightedSlider) {
  Image* track = MakeImage("Volume", canvas, {300, 30}, {0, -250});
  auto* slider = track->sceneObject().AddComponent<Slider>();
  slider->value = 0.5f;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](const Value& v) { values.push_back(std::get<float>(v)); });
  // The slider sits at y -250, below button 2, so Down passes 0, 1 and 2 and lands on it with the
  // fourth tap.
  for (int i = 0; i < 4; ++i) Tap(Key::Down);
  ASSERT_EQ(Highlighted(), &slider->sceneObject());
  Tap(Key::Right);
  Tap(Key::Right);
  Tap(Key::Left);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 0.6f, 1e-5f);
  EXPECT_NEAR(values[1], 0.7f, 1e-5f);
  EXPECT_NEAR(values[2], 0.6f, 1e-5f);
}

TEST_F(Navigation, RestsWhileSwitchedOffOrBlocked) {
  ui().keyboardNavigation = false;
  Tap(Key::Down);
  EXPECT_EQ(Highlighted(), nullptr);
  ui().keyboardNavigation = true;
  ui().AddNavigationBlocker();
  Tap(Key::Down);
  EXPECT_EQ(Highlighted(), nullptr);
  ui().RemoveNavigationBlocker();
  // The same tap now works, which shows that the nulls above came from the switch and the blocker.
  Tap(Key::Down);
  EXPECT_NE(Highlighted(), nullptr);
}

}  // namespace
}  // namespace engine::uitest
