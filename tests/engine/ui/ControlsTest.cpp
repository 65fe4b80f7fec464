// Controls under real pointer events: slider presses and drags, scroll view drags with inertia, clamping and the
// wheel, and input field typing.
#include "UiTestSupport.h"

namespace engine::uitest {
namespace {

using Controls = UiTest;

// A 400-unit slider track centred on the screen (x 440..840) with a fill and a handle.
Slider* MakeSlider(UiTest& t, SceneObject* canvas) {
  // The three parts the slider needs are built as it expects to find them: a track to press, a
  // fill stretched over the track and a handle that slides along it.
  RectTransform* root = t.MakeRect("Volume", canvas, {400, 40});
  root->sceneObject().AddComponent<Image>();
  auto* slider = root->sceneObject().AddComponent<Slider>();
  RectTransform* fillArea = t.MakeRect("Fill Area", &root->sceneObject(), {0, 0});
  fillArea->SetFill();
  RectTransform* fill = t.MakeRect("Fill", &fillArea->sceneObject(), {0, 0});
  fill->SetFill();
  RectTransform* handleArea = t.MakeRect("Handle Slide Area", &root->sceneObject(), {0, 0});
  handleArea->SetFill();
  RectTransform* handle = t.MakeRect("Handle", &handleArea->sceneObject(), {30, 0});
  // The handle lies in front of the track, so it gives up its raycasts. A press on it then lands
  // on the root, which carries the Slider.
  handle->sceneObject().AddComponent<Image>()->raycastTarget = false;
  slider->fillRect = fill;
  slider->handleRect = handle;
  return slider;
}

TEST_F(Controls, ASliderFollowsThePressAndTheDragAndReportsEachValue) {
  Slider* slider = MakeSlider(*this, MakeCanvas("Canvas"));
  std::vector<float> reported;
  // std::get throws if the event carries anything but a float, so the listener also pins down the
  // payload type.
  slider->onValueChanged.AddListener([&](const Value& v) { reported.push_back(std::get<float>(v)); });
  TouchDown(1, {540, 360});  // a quarter of the way along
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  // The last move ends at (740 - 440) / 400 = 0.75. The finger stays down throughout, so one press
  // drives all the values.
  for (float x : {600.0f, 700.0f, 740.0f}) TouchMove(1, {x, 360});
  EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
  // Unclamped, this would be (1200 - 440) / 400 = 1.9. The finger has left the track, yet the
  // slider keeps following it because the drag began there.
  TouchMove(1, {1200, 360});
  EXPECT_EQ(slider->value, 1.0f) << "clamped at the end of the track";
  TouchUp(1, {1200, 360});
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.front(), 0.25f, 1e-4f);
  EXPECT_EQ(reported.back(), 1.0f);
  // The fill ends and the handle sits where the value is.
  EXPECT_EQ(slider->fillRect->anchorMax.x, 1.0f);
  // The handle's centre reaches the track's very end at 440 + 400, so its 30-unit width does not
  // shorten its travel.
  EXPECT_NEAR(slider->handleRect->screenRect().center().x, 840, 0.01f);
}

TEST_F(Controls, ASliderRoundsToWholeNumbersInItsRange) {
  Slider* slider = MakeSlider(*this, MakeCanvas("Canvas"));
  slider->minValue = 1;
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  TouchDown(1, {440 + 400 * 0.6f, 360});
  TouchUp(1, {440 + 400 * 0.6f, 360});
  EXPECT_EQ(slider->value, 3.0f);  // 1 + 0.6 * 4 = 3.4
  // A press at the left end would give 1 if it were accepted, so an unchanged 3 shows that the
  // press was ignored.
  slider->interactable = false;
  TouchDown(1, {440, 360});
  TouchUp(1, {440, 360});
  EXPECT_EQ(slider->value, 3.0f);
}

// A 300x300 viewport (centred) with a 300x1200 list anchored at its top.
struct List {
  ScrollRect* scroll;
  RectTransform* content;
};
List MakeList(UiTest& t, SceneObject* canvas) {
  RectTransform* view = t.MakeRect("Scroll View", canvas, {300, 300});
  view->sceneObject().AddComponent<Image>();
  view->sceneObject().AddComponent<RectMask2D>();
  auto* scroll = view->sceneObject().AddComponent<ScrollRect>();
  // Anchor and pivot both sit at the top centre, so an anchored y of 0 puts the list's top flush
  // with the viewport's. Larger values show what is further down, up to 1200 - 300 = 900.
  RectTransform* content = t.MakeRect("Content", &view->sceneObject(), {300, 1200}, {0, 0}, {0.5f, 1});
  content->pivot = {0.5f, 1};
  scroll->content = content;
  scroll->horizontal = false;
  for (int i = 0; i < 4; ++i) {
    // Each item is centred in its own 300-unit band, at -150, -450, -750 and -1050, which leaves a
    // gap of 20 between neighbours.
    RectTransform* item = t.MakeRect("Item " + std::to_string(i), &content->sceneObject(), {280, 280},
                                     {0, -150.0f - 300 * i}, {0.5f, 1});
    item->sceneObject().AddComponent<Image>();
  }
  return {scroll, content};
}

TEST_F(Controls, AScrollViewDragMovesTheContentAndAFlickCarriesOn) {
  List list = MakeList(*this, MakeCanvas("Canvas"));
  EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
  // Drag up by 100 px over 10 frames: the content follows (less the drag threshold), then keeps going.
  Swipe(1, {640, 400}, {640, 300}, 10);
  // Screen y grows downwards and anchored y upwards, so a finger going from 400 to 300 raises this
  // value. It cannot gain more than the 100 travelled, and the drag threshold takes a little off.
  const float released = list.content->anchoredPosition.y;
  EXPECT_GT(released, 80);
  EXPECT_LT(released, 101);
  h.Step(10);
  const float later = list.content->anchoredPosition.y;
  EXPECT_GT(later, released + 5) << "inertia";
  // The two readings after the long wait are compared with each other, not with a fixed offset, so
  // the test does not depend on how quickly inertia fades.
  h.Step(300);
  const float rest = list.content->anchoredPosition.y;
  h.Step(10);
  EXPECT_NEAR(list.content->anchoredPosition.y, rest, 0.01f) << "comes to rest";
  EXPECT_LT(list.scroll->verticalNormalizedPosition(), 1);
}

TEST_F(Controls, AnElasticEdgeSpringsBackAndAClampedOneNeverLeaves) {
  List list = MakeList(*this, MakeCanvas("Canvas"));
  Swipe(1, {640, 300}, {640, 450}, 10);  // pull down past the top
  // The list starts at the top, so pulling it down makes y negative. Elastic is the movement type
  // in force here, since none has been set. The loose bound only asks for a visible overshoot.
  EXPECT_LT(list.content->anchoredPosition.y, -10);
  h.Step(120);
  EXPECT_NEAR(list.content->anchoredPosition.y, 0, 0.5f);

  // The spring has already brought the list back to the top, so the same gesture starts from the
  // same place and only the movement type differs.
  list.scroll->movementType = MovementType::Clamped;
  Swipe(1, {640, 300}, {640, 450}, 10);
  EXPECT_NEAR(list.content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(Controls, TheWheelScrollsTheViewUnderTheMouseAndReportsThePosition) {
  List list = MakeList(*this, MakeCanvas("Canvas"));
  list.scroll->movementType = MovementType::Clamped;
  std::vector<float> positions;
  list.scroll->onValueChanged.AddListener([&](const Value& v) { positions.push_back(std::get<float>(v)); });
  // The wheel acts on the view under the pointer, so the mouse has to be over the viewport before
  // the wheel turns.
  input().SetMousePosition({640, 360});
  h.Step();
  input().AddMouseWheel(-3);  // towards the player: further down the list
  h.Step();
  EXPECT_NEAR(list.content->anchoredPosition.y, 60, 1e-3f);
  ASSERT_FALSE(positions.empty());
  // Three steps of the wheel moved the list 60 units, 20 each. The position runs from 1 at the top
  // to 0 at the bottom over 900 units, so it reports about 0.933.
  EXPECT_NEAR(positions.back(), 1 - 60.0f / 900, 1e-4f);
  list.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.content->anchoredPosition.y, 900, 1e-3f);
}

TEST_F(Controls, AButtonInsideAScrollViewDoesNotClickWhenTheFingerScrolls) {
  List list = MakeList(*this, MakeCanvas("Canvas"));
  // The first item spans roughly 220 to 500 on the screen at rest, so the swipe starts on the
  // button. The list follows the finger, so the release is over it too, and only the drag can rule
  // out a click.
  auto* button = list.content->transform().GetChild(0)->sceneObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Swipe(1, {640, 400}, {640, 300}, 10);
  EXPECT_EQ(clicks, 0);
  // Inertia has to die down before the list is put back at the top. The tap at y 300 then falls on
  // the same item, and this time nothing moves, so it clicks.
  h.Step(400);
  list.scroll->SetVerticalNormalizedPosition(1);
  TouchDown(1, {640, 300});
  TouchUp(1, {640, 300});
  EXPECT_EQ(clicks, 1);
}

// An input field with a text child and a placeholder.
InputField* MakeField(UiTest& t, SceneObject* canvas, const std::string& name, Vec2 position) {
  RectTransform* root = t.MakeRect(name, canvas, {300, 50}, position);
  root->sceneObject().AddComponent<Image>();
  auto* field = root->sceneObject().AddComponent<InputField>();
  RectTransform* textRect = t.MakeRect("Text", &root->sceneObject(), {0, 0});
  textRect->SetFill(8);
  auto* text = textRect->sceneObject().AddComponent<Text>();
  // Both texts cover the field's background and would take the press themselves, so neither is a
  // raycast target.
  text->raycastTarget = false;
  RectTransform* placeRect = t.MakeRect("Placeholder", &root->sceneObject(), {0, 0});
  placeRect->SetFill(8);
  auto* place = placeRect->sceneObject().AddComponent<Text>();
  place->text = "Your name";
  place->raycastTarget = false;
  field->textComponent = text;
  field->placeholder = place;
  return field;
}

TEST_F(Controls, AnInputFieldTakesTypingAfterAPressAndEndsOnReturn) {
  SceneObject* canvas = MakeCanvas("Canvas");
  InputField* field = MakeField(*this, canvas, "Name", {0, 0});
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const Value& v) { changes.push_back(std::get<std::string>(v)); });
  field->onEndEdit.AddListener([&](const Value& v) { ends.push_back(std::get<std::string>(v)); });
  input().AddText("ignored");
  h.Step();
  EXPECT_EQ(field->text, "") << "typing before the field is selected";
  TouchDown(1, {640, 360});
  TouchUp(1, {640, 360});
  ASSERT_TRUE(field->isFocused());
  input().AddText("Zoë");
  h.Step();
  // Each piece of text gets its own frame, so each produces its own change report.
  input().AddText("!");
  h.Step();
  EXPECT_EQ(field->text, "Zoë!");
  EXPECT_FALSE(field->placeholder->enabled());
  input().SetKey(Key::Backspace, true);
  h.Step();
  // The key goes up and down again between two frames, which makes the second frame a new press.
  // The first press removes the exclamation mark, and the second removes both UTF-8 bytes of the
  // accented letter.
  input().SetKey(Key::Backspace, false);
  input().SetKey(Key::Backspace, true);
  h.Step();
  input().SetKey(Key::Backspace, false);
  EXPECT_EQ(field->text, "Zo") << "backspace removes whole characters";
  EXPECT_EQ(field->textComponent->text, "Zo");
  input().SetKey(Key::Return, true);
  h.Step();
  input().SetKey(Key::Return, false);
  EXPECT_FALSE(field->isFocused());
  // Four edits give four reports. Neither the text typed before focus nor the Return key adds one.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë!", "Zoë", "Zo"}));
  EXPECT_EQ(changes.back(), "Zo");
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
}

TEST_F(Controls, AnInputFieldHoldsItsLimitAndEndsWhenSomethingElseIsPressed) {
  SceneObject* canvas = MakeCanvas("Canvas");
  InputField* field = MakeField(*this, canvas, "Code", {0, 100});
  field->characterLimit = 4;
  int ends = 0;
  field->onEndEdit.AddListener([&] { ++ends; });
  ClickObject(world(), "Canvas/Code");
  input().AddText("123456");
  h.Step();
  EXPECT_EQ(field->text, "1234");
  EXPECT_EQ(field->caretPosition(), 4);
  // The field covers about x 490 to 790 and y 235 to 285, so this point misses it and takes the
  // focus away.
  TouchDown(1, {100, 700});  // empty canvas
  TouchUp(1, {100, 700});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, 1);
}

TEST_F(Controls, AButtonTintsItsGraphicForEachState) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Play", canvas, {200, 80});
  auto* button = image->sceneObject().AddComponent<Button>();
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->disabledColor = {1, 1, 1, 0.25f};
  h.Step();
  EXPECT_EQ(image->tint, button->normalColor);
  TouchDown(1, {640, 360});
  h.Step(10);  // past the fade
  EXPECT_EQ(image->tint, button->pressedColor);
  // The press ends before the button is disabled, so the last colour comes from the disabled state
  // alone.
  TouchUp(1, {640, 360});
  button->interactable = false;
  h.Step(10);
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(Controls, AToggleFlipsOnEachClickAndShowsItsCheck) {
  SceneObject* canvas = MakeCanvas("Canvas");
  Image* box = MakeImage("Sound", canvas, {60, 60});
  auto* toggle = box->sceneObject().AddComponent<Toggle>();
  Image* check = MakeImage("Check", &box->sceneObject(), {40, 40});
  check->raycastTarget = false;
  toggle->graphic = check;
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](const Value& v) { states.push_back(std::get<bool>(v)); });
  h.Step();
  ClickObject(world(), "Canvas/Sound");
  // One click turns the toggle off, so it starts out on. The check's enabled flag follows the
  // state.
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  ClickObject(world(), "Canvas/Sound");
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::uitest
