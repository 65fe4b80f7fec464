// One pointer (the mouse, or one finger) as the UI's event hooks see it: where it is, where it went down, and
// which objects it is over, pressing and dragging. Positions are window pixels, origin top left.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class World;

struct PointerEvent {
  static constexpr int kMouse = -1;

  int pointerId = kMouse;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};          // since the last event of this pointer
  Vec2 pressPosition{0, 0};
  Ref<SceneObject> pointerEnter;     // the topmost object under the pointer
  Ref<SceneObject> pointerPress;     // the object that took the press
  Ref<SceneObject> rawPointerPress;  // the object that was hit by the press
  Ref<SceneObject> pointerDrag;      // the object that takes the drag
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  float scrollDelta = 0;
  World* world = nullptr;
};

// The pointer hooks of Behaviour, as values.
enum class PointerHook { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

// Whether the behaviour's class overrides the hook (so it "handles" the event, as a toolkit's handler interface
// would say).
bool HandlesPointerHook(const Behaviour& behaviour, PointerHook hook);
// Calls the hook on every live behaviour of `object` that handles it; false when none does.
bool ExecutePointerHook(SceneObject& object, PointerHook hook, PointerEvent& event);
// The first object from `start` up its parents with a live behaviour that handles the hook, or null.
SceneObject* PointerHandlerOf(SceneObject* start, PointerHook hook);
// Sends the hook to that handler; returns it (null when nobody handles it).
SceneObject* ExecutePointerHierarchy(SceneObject* start, PointerHook hook, PointerEvent& event);

}  // namespace engine
