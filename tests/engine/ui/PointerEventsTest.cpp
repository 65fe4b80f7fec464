// Pointer events: presses, clicks, hovering and drags from real touches and the mouse, routed to the hit object
// or up its parents, with each finger its own pointer.
#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

// Records the pointer hooks it gets, in order.
class Recorder final : public Behaviour {
 public:
  std::vector<std::string> log;
  void OnPointerDown(PointerEvent& e) override { log.push_back("down" + Finger(e)); }
  void OnPointerUp(PointerEvent& e) override { log.push_back("up" + Finger(e)); }
  void OnPointerClick(PointerEvent& e) override { log.push_back("click" + Finger(e)); }
  void OnPointerEnter(PointerEvent&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEvent&) override { log.push_back("exit"); }
  void OnBeginDrag(PointerEvent&) override { log.push_back("begin drag"); }
  // A run of drag events is stored as one "drag", however many frames it lasts. Another entry in
  // between, such as "exit", lets a new one be added.
  void OnDrag(PointerEvent&) override { if (log.empty() || log.back() != "drag") log.push_back("drag"); }
  void OnEndDrag(PointerEvent&) override { log.push_back("end drag"); }

 private:
  // Finger 7 is written without its number, so single-finger logs read plainly; other ids are
  // appended, as in "down 1".
  static std::string Finger(const PointerEvent& e) { return e.pointerId == 7 ? "" : " " + std::to_string(e.pointerId); }
};

using Events = UiTest;
using Log = std::vector<std::string>;

TEST_F(Events, ATapIsEnterDownUpClickExitOnTheTappedObject) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* target = MakeImage("Target", canvas, {100, 100});
  auto* rec = target->sceneObject().AddComponent<Recorder>();
  TouchDown(7, {640, 360});
  TouchUp(7, {640, 360});
  EXPECT_EQ(rec->log, (Log{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Events, ReleasingElsewhereIsNoClickAndMovingFarIsADrag) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* rec = MakeImage("Target", canvas, {100, 100})->sceneObject().AddComponent<Recorder>();
  // Ten moves of 26 pixels: the target ends at x 690, so the finger is still inside at 666 and out
  // at 692. That exit splits the drags into two entries. The object where the press began keeps
  // getting drag, up and end drag after the finger has left it.
  Swipe(7, {640, 360}, {900, 360});
  EXPECT_EQ(rec->log, (Log{"enter", "down", "begin drag", "drag", "exit", "drag", "up", "end drag"}));
}

TEST_F(Events, EventsBubbleToTheFirstParentThatHandlesThem) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* button = MakeImage("Button", canvas, {200, 80});
  auto* rec = button->sceneObject().AddComponent<Recorder>();
  Image* label = MakeImage("Label", &button->sceneObject(), {150, 40});  // on top, catches the touch
  // Proves that the label, which has no handler, is what the finger hits. Without this check the
  // test could pass by hitting the button directly.
  ASSERT_EQ(ui().Raycast({640, 360}), &label->sceneObject());
  TouchDown(7, {640, 360});
  TouchUp(7, {640, 360});
  EXPECT_EQ(rec->log, (Log{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Events, AButtonClicksThroughRealTouchesOnlyWhenInteractable) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Play", canvas, {200, 80});
  auto* button = image->sceneObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  TouchDown(3, {640, 360});
  EXPECT_TRUE(button->isPressed());
  TouchUp(3, {640, 360});
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  TouchDown(3, {640, 360});
  TouchUp(3, {640, 360});
  EXPECT_EQ(clicks, 1) << "not interactable";

  // The button's own flag is back on, so the unchanged count is due to the group on the canvas
  // above it.
  button->interactable = true;
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  TouchDown(3, {640, 360});
  TouchUp(3, {640, 360});
  EXPECT_EQ(clicks, 1) << "the canvas group is not interactable";
}

TEST_F(Events, TheMouseClicksOnceEvenWhenThePlatformAlsoReportsItAsATouch) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* button = MakeImage("Play", canvas, {200, 80})->sceneObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  MouseClick({640, 360});
  EXPECT_EQ(clicks, 1);
  // The platform's mouse-as-touch: the button and a touch with the mouse's finger id in the same frames.
  input().SetMousePosition({640, 360});
  // No step here: TouchDown advances the frame, so the mouse button and the touch arrive together,
  // and the release is paired the same way. The count must go from 1 to 2, not 3.
  input().SetMouseButton(0, true);
  TouchDown(ui().mouseTouchId, {640, 360});
  input().SetMouseButton(0, false);
  TouchUp(ui().mouseTouchId, {640, 360});
  // One more frame, so that a second click arriving late would still be counted.
  h.Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ClickObjectPressesByPathThroughTheSameRules) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* menu = &MakeRect("Menu", canvas, {400, 400})->sceneObject();
  auto* button = MakeImage("Play", menu, {100, 40})->sceneObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(ClickObject(world(), "Canvas/Menu/Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ClickObject(world(), "Canvas/Menu/Missing"));
  // The next call's return value is ignored; the unchanged count shows that pressing by path does
  // not get round interactable.
  button->interactable = false;
  ClickObject(world(), "Canvas/Menu/Play");
  EXPECT_EQ(clicks, 1);
}

// Finger 2 goes down while finger 1 is still held, so the two presses overlap. The canvas offsets
// of -300 and 300 are x 340 and 940 in the window.
TEST_F(Events, EachFingerIsItsOwnPointer) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* left = MakeImage("Left", canvas, {100, 100}, {-300, 0})->sceneObject().AddComponent<Recorder>();
  auto* right = MakeImage("Right", canvas, {100, 100}, {300, 0})->sceneObject().AddComponent<Recorder>();
  TouchDown(1, {340, 360});
  TouchDown(2, {940, 360});
  TouchUp(1, {340, 360});
  TouchUp(2, {940, 360});
  EXPECT_EQ(left->log, (Log{"enter", "down 1", "up 1", "click 1", "exit"}));
  EXPECT_EQ(right->log, (Log{"enter", "down 2", "up 2", "click 2", "exit"}));
}

TEST_F(Events, AFingerThatVanishesIsReleasedWithoutAClick) {
  SceneObject* canvas = MakeCanvas("Canvas");
  auto* rec = MakeImage("Target", canvas, {100, 100})->sceneObject().AddComponent<Recorder>();
  TouchDown(7, {640, 360});
  // Clear drops the touch with no Ended phase, and the step after it lets the UI notice. The
  // object still gets up and exit, so it is not left pressed, but no click.
  input().Clear();
  h.Step();
  EXPECT_EQ(rec->log, (Log{"enter", "down", "up", "exit"}));
}

// Which hooks a behaviour handles comes from its type, through its bases, whichever way it was attached. (The
// browser build once found no handler at all: the test of "overrides" read vtables the way x86 lays them out.)
struct ClickOnly : Behaviour {
  void OnPointerClick(PointerEvent&) override {}
};
struct InheritsClick final : ClickOnly {
  void OnDrag(PointerEvent&) override {}
};
struct UpdateOnly final : Behaviour {
  void Update() override {}
};

TEST_F(Events, AHookIsHandledWhenTheTypeOrABaseOverridesIt) {
  using H = PointerHook;
  const std::vector<H> all{H::Down, H::Up, H::Click, H::Enter, H::Exit, H::BeginDrag, H::Drag, H::EndDrag};
  auto handled = [&](const Behaviour* b) {
    std::vector<H> hooks;
    for (H hook : all) {
      if (HandlesPointerHook(*b, hook)) hooks.push_back(hook);
    }
    return hooks;
  };
  const TypeInfo* buttonType = TypeRegistry::Find("Button");
  ASSERT_NE(buttonType, nullptr);
  const struct {
    const char* what;
    Behaviour* behaviour;
    std::vector<H> hooks;
  } cases[] = {
      {"its own override", h.Create("A")->AddComponent<ClickOnly>(), {H::Click}},
      {"a base's override and its own", h.Create("B")->AddComponent<InheritsClick>(), {H::Click, H::Drag}},
      {"no pointer hook", h.Create("C")->AddComponent<UpdateOnly>(), {}},
      {"a button in code", h.Create("D")->AddComponent<Button>(), {H::Down, H::Up, H::Click, H::Enter, H::Exit}},
      {"a button from a file's type name", dynamic_cast<Behaviour*>(h.Create("E")->AddComponent(*buttonType)),
       {H::Down, H::Up, H::Click, H::Enter, H::Exit}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.behaviour, nullptr) << c.what;
    EXPECT_EQ(handled(c.behaviour), c.hooks) << c.what;
  }
}

}  // namespace
}  // namespace engine::uitest
