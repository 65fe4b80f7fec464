// Helpers for UI tests: a harness world with a canvas at the reference resolution, elements built in code, and
// fingers and the mouse driven through Input the way the platform drives them.
#pragma once

#include "engine/ui/Ui.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::uitest {

class UiWorld {
 public:
  UiWorld() { ui().SetScreenSize(1280, 720); }

  World& world() { return h.world(); }
  UiSystem& ui() { return UiSystem::Of(h.world()); }
  Input& input() { return h.world().input(); }

  // A root canvas scaled from 1280x720 (matching width and height equally) with a touch blocker.
  SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    SceneObject* o = h.Create(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<CanvasScaler>();
    o->AddComponent<GraphicRaycaster>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }

  // A child rect: anchored at `anchor` (both corners), `size` big, its pivot `position` away from the anchor.
  RectTransform* MakeRect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position = {0, 0},
                          Vec2 anchor = {0.5f, 0.5f}) {
    SceneObject* o = h.Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }

  Image* MakeImage(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position = {0, 0}) {
    return MakeRect(name, parent, size, position)->sceneObject().AddComponent<Image>();
  }

  // The centre of an element on the screen, in window pixels.
  static Vec2 CentreOf(const Component& c) { return c.GetComponent<RectTransform>()->screenRect().center(); }

  // Fingers: each call sets the touch and steps one frame.
  void TouchDown(int finger, Vec2 at) { Touch(finger, at, TouchPhase::Began); }
  void TouchMove(int finger, Vec2 at) { Touch(finger, at, TouchPhase::Moved); }
  void TouchUp(int finger, Vec2 at) { Touch(finger, at, TouchPhase::Ended); }
  void Touch(int finger, Vec2 at, TouchPhase phase) {
    engine::Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = phase;
    input().SetTouch(t);
    h.Step();
  }
  // A finger dragged from `from` to `to` in `steps` frames, then lifted.
  void Swipe(int finger, Vec2 from, Vec2 to, int steps = 10, bool lift = true) {
    TouchDown(finger, from);
    for (int i = 1; i <= steps; ++i) TouchMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
    if (lift) TouchUp(finger, to);
  }
  void MouseClick(Vec2 at) {
    input().SetMousePosition(at);
    input().SetMouseButton(0, true);
    h.Step();
    input().SetMouseButton(0, false);
    h.Step();
  }

  testing_support::Harness h;
};

class UiTest : public ::testing::Test, public UiWorld {};

}  // namespace engine::uitest
