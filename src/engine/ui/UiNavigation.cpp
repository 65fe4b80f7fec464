// Keyboard and gamepad navigation between the controls that can be touched.
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Turns key presses and gamepad state into one move or submit per frame. Navigate reduces the pad
// to these bits, compares them with the previous frame's to find new presses, and asks
// NavigationTargets which controls can be reached. It then activates the highlighted control,
// steps it if it is a slider, or moves the highlight to the best-scoring neighbour. The highlight
// lives in navigationSelected_, apart from the pointer's selected_.
enum PadBit : std::uint32_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kSubmit = 16 };

// The menu's actions, which the player may rebind; the left stick moves the highlight as well.
const char* const kMenuUp = "MenuUp";
const char* const kMenuDown = "MenuDown";
const char* const kMenuLeft = "MenuLeft";
const char* const kMenuRight = "MenuRight";
const char* const kMenuConfirm = "MenuConfirm";

using K = Key;
using P = GamepadButton;
[[maybe_unused]] const bool kMenuActions =
    RegisterInputAction(kMenuUp, "Menu", {{K::Up}, {P::DpadUp}}) &&
    RegisterInputAction(kMenuDown, "Menu", {{K::Down}, {P::DpadDown}}) &&
    RegisterInputAction(kMenuLeft, "Menu", {{K::Left}, {P::DpadLeft}}) &&
    RegisterInputAction(kMenuRight, "Menu", {{K::Right}, {P::DpadRight}}) &&
    RegisterInputAction(kMenuConfirm, "Menu", {{K::Return}, {P::A}}) &&
    // Not used here: the back buttons of the screens name it.
    RegisterInputAction("MenuBack", "Menu", {{K::Escape, K::Backspace}, {P::B}});

bool PadHeld(const Input& in, const InputActions& actions, const char* action) {
  const auto& buttons = actions.Binding(action).buttons;
  return std::any_of(buttons.begin(), buttons.end(), [&](P b) { return in.GetGamepadButton(b); });
}

bool KeyDown(const Input& in, const InputActions& actions, const char* action) {
  const auto& keys = actions.Binding(action).keys;
  return std::any_of(keys.begin(), keys.end(), [&](K k) { return in.GetKeyDown(k); });
}

std::uint32_t PadState(const Input& in, const InputActions& actions) {
  if (!in.gamepadConnected()) return 0;
  constexpr float kStick = 0.5f;
  const float x = in.GetGamepadAxis(GamepadAxis::LeftX), y = in.GetGamepadAxis(GamepadAxis::LeftY);
  std::uint32_t s = 0;
  if (PadHeld(in, actions, kMenuUp) || y < -kStick) s |= kUp;
  if (PadHeld(in, actions, kMenuDown) || y > kStick) s |= kDown;
  if (PadHeld(in, actions, kMenuLeft) || x < -kStick) s |= kLeft;
  if (PadHeld(in, actions, kMenuRight) || x > kStick) s |= kRight;
  if (PadHeld(in, actions, kMenuConfirm)) s |= kSubmit;
  return s;
}

Vec2 CentreOf(const SceneObject& o) {
  const auto* rt = o.GetComponent<RectTransform>();
  return rt ? rt->screenRect().center() : Vec2(0, 0);
}

// Steps a highlighted slider along its own axis; false when the move is not along it.
bool StepSlider(Slider& slider, Vec2 direction) {
  const bool horizontal = slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
  float towardsMax = horizontal ? direction.x : -direction.y;  // window y is down
  // A move across the slider's axis is refused, so Navigate can use it to leave the slider.
  if (towardsMax == 0) return false;
  if (slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom) towardsMax = -towardsMax;
  // A range of 0 to 50 moves by 5 a press, or by 1 with wholeNumbers.
  const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) * 0.1f;
  slider.SetValue(slider.value + towardsMax * step);
  return true;
}

}  // namespace

std::vector<SceneObject*> UiSystem::NavigationTargets() const {
  std::vector<SceneObject*> out;
  for (Canvas* canvas : SortedCanvases()) {
    for (Selectable* s : canvas->sceneObject().GetComponentsInChildren<Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->IsInteractable() || !s->GetComponent<RectTransform>()) continue;
      // Only what a finger could press: the control (or a part of it) is on top at its centre.
      SceneObject& object = s->sceneObject();
      // Each Raycast collects the elements again, so the list is built only once a key or button
      // needs it.
      SceneObject* hit = Raycast(CentreOf(object));
      if (hit && (hit == &object || hit->transform().IsChildOf(object.transform()))) out.push_back(&object);
    }
  }
  return out;
}

void UiSystem::Submit(SceneObject& object) {
  if (auto* button = object.GetComponent<Button>()) button->Press();
  if (auto* toggle = object.GetComponent<Toggle>(); toggle && toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn);
  if (auto* field = object.GetComponent<InputField>()) field->ActivateInputField();
}

void UiSystem::AddNavigationBlocker(SceneObject* owner) {
  if (owner) ownedBlockers_.push_back(owner);
  else ++navigationBlockers_;
}

void UiSystem::RemoveNavigationBlocker(SceneObject* owner) {
  if (!owner) {
    navigationBlockers_ = std::max(0, navigationBlockers_ - 1);
    return;
  }
  auto it = std::find_if(ownedBlockers_.begin(), ownedBlockers_.end(), [&](const Ref<SceneObject>& r) { return r.get() == owner; });
  if (it != ownedBlockers_.end()) ownedBlockers_.erase(it);
}

void UiSystem::Navigate(Input& in) {
  const InputActions& actions = InputActions::Of(world_);
  const std::uint32_t pad = PadState(in, actions);
  const std::uint32_t pressed = pad & ~padHeld_;
  padHeld_ = pad;
  const bool widgetBlocks = std::any_of(ownedBlockers_.begin(), ownedBlockers_.end(), [](const Ref<SceneObject>& r) {
    return r && GroupStateOf(*r).interactable;
  });
  if (!keyboardNavigation || navigationBlockers_ > 0 || widgetBlocks) return;
  // An input field being edited keeps the keys for itself.
  if (SceneObject* s = selected_.get(); s && s->GetComponent<InputField>() && s->GetComponent<InputField>()->isFocused()) return;

  Vec2 direction{0, 0};  // window pixels: y down
  if (KeyDown(in, actions, kMenuUp) || (pressed & kUp)) direction = {0, -1};
  if (KeyDown(in, actions, kMenuDown) || (pressed & kDown)) direction = {0, 1};
  if (KeyDown(in, actions, kMenuLeft) || (pressed & kLeft)) direction = {-1, 0};
  if (KeyDown(in, actions, kMenuRight) || (pressed & kRight)) direction = {1, 0};
  const bool submit = KeyDown(in, actions, kMenuConfirm) || (pressed & kSubmit);
  if (direction == Vec2(0, 0) && !submit) return;

  const std::vector<SceneObject*> targets = NavigationTargets();
  SceneObject* current = navigationSelected_.get();
  if (current && std::find(targets.begin(), targets.end(), current) == targets.end()) current = nullptr;
  if (!current) {
    // The first move highlights the control nearest the top left; a submit alone does nothing.
    if (direction == Vec2(0, 0) || targets.empty()) return;
    SceneObject* first = targets.front();
    for (SceneObject* t : targets) {
      const Vec2 a = CentreOf(*t), b = CentreOf(*first);
      if (a.y < b.y - 1 || (std::abs(a.y - b.y) <= 1 && a.x < b.x)) first = t;
    }
    navigationSelected_ = first;
    return;
  }
  if (submit) {
    // The press is this control's alone: the screen it may open must not take the same press again.
    actions.TakeDown(kMenuConfirm, in);
    Submit(*current);
    return;
  }
  if (auto* slider = current->GetComponent<Slider>(); slider && StepSlider(*slider, direction)) return;
  // The nearest control in that direction, straying sideways counting double.
  const Vec2 from = CentreOf(*current);
  SceneObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (SceneObject* t : targets) {
    if (t == current) continue;
    const Vec2 d = CentreOf(*t) - from;
    const float along = glm::dot(d, direction);
    if (along <= 1) continue;
    const float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = t;
    }
  }
  if (best) navigationSelected_ = best;
}

}  // namespace engine
