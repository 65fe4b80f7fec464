// The UI system of a world: it knows the canvases, turns the mouse and touches of Input into pointer events
// (down, up, click, enter, exit, begin drag, drag, end drag, scroll) hit-tested front to back, and draws every
// canvas over the 3D scene through the render system's overlay. Layout, hit-testing and events work headless.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Input;
class Graphic;
class RenderSystem;
struct OverlayContext;

// One batch of UI geometry in window pixels, drawn with one texture.
struct UiBatch {
  const Texture* texture = nullptr;
  std::vector<DynamicVertex> vertices;
  std::vector<std::uint32_t> indices;
};

class UiSystem final : public System {
 public:
  // The world's UI system, installed on first use.
  static UiSystem& Of(World& world);
  explicit UiSystem(World& world);

  // The window size the canvases lay out for: the render system's screen when there is one, else our own.
  Vec2 screenSize() const;
  void SetScreenSize(int width, int height);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Root canvases in drawing order (back to front).
  std::vector<Canvas*> SortedCanvases() const;

  // --- Events ---
  float dragThreshold = 10;  // window pixels a press must move before it becomes a drag
  int mouseTouchId = 1000;   // the touch the platform makes from the left mouse button (not a second pointer)

  // The topmost object under a window point whose graphic catches pointers, or null.
  SceneObject* Raycast(Vec2 screen) const;
  // Every hit graphic's object under the point, front to back.
  std::vector<SceneObject*> RaycastAll(Vec2 screen) const;
  const PointerEvent* FindPointer(int pointerId) const;
  bool IsPointerOverUi(int pointerId = PointerEvent::kMouse) const;

  // The object that took the last press (input fields edit while they are selected).
  SceneObject* selected() const { return selected_.get(); }
  void SetSelected(SceneObject* object) { selected_ = object; }

  // A press and release on `object` through the same path real pointers take; true when something took the click.
  bool Click(SceneObject& object);

  // --- Keyboard and gamepad ---
  // Arrow keys, the d-pad or the left stick move a highlight between the controls that can be touched; return or
  // the pad's A presses the highlighted one, and left/right change a highlighted slider. A pointer press clears
  // the highlight. While driving controls take input the arrow keys belong to them and navigation rests.
  bool keyboardNavigation = true;
  SceneObject* navigationSelected() const { return navigationSelected_.get(); }
  void SetNavigationSelected(SceneObject* object) { navigationSelected_ = object; }
  // A blocker with an owner (a driving widget) rests the navigation only while its canvas groups let the owner
  // take input, so a panel over the locked driving controls (pause, settings) is navigated; one without rests it
  // until removed.
  void AddNavigationBlocker(SceneObject* owner = nullptr);
  void RemoveNavigationBlocker(SceneObject* owner = nullptr);

  void OnFrameStart(World& world) override;
  void OnLateFrame(World& world) override;

  // --- Drawing ---
  // Builds this frame's geometry for every canvas, batched by texture in drawing order.
  void BuildBatches(std::vector<UiBatch>& out);
  void Draw(OverlayContext& context);
  int lastBatchCount() const { return lastBatchCount_; }

 private:
  struct Element;
  void Collect(std::vector<Element>& out) const;
  void CollectCanvas(const Canvas& canvas, std::vector<Element>& out) const;
  bool Hits(const Element& e, Vec2 screen) const;

  void UpdatePointer(PointerEvent& p, Vec2 position, bool down, bool leaving);
  void Hover(PointerEvent& p, SceneObject* hit);
  void Press(PointerEvent& p, SceneObject* hit);
  void Release(PointerEvent& p, SceneObject* hit);
  void DragMove(PointerEvent& p);
  void Scroll(PointerEvent& p, SceneObject* hit, float delta);
  void HookRenderer();
  void AddFocusRing(std::vector<UiBatch>& out) const;
  void Navigate(Input& input);
  std::vector<SceneObject*> NavigationTargets() const;
  void Submit(SceneObject& object);

  World& world_;
  Vec2 ownScreen_{1280, 720};
  std::vector<Ref<Canvas>> canvases_;
  std::map<int, PointerEvent> pointers_;
  Ref<SceneObject> selected_;
  Ref<SceneObject> navigationSelected_;
  int navigationBlockers_ = 0;
  std::vector<Ref<SceneObject>> ownedBlockers_;
  std::uint32_t padHeld_ = 0;  // d-pad, A and stick directions held last frame, for edges
  RenderSystem* hookedRenderer_ = nullptr;
  int lastBatchCount_ = 0;
  std::vector<UiBatch> batches_;
};

// A press and release on the object through the UI's event path (for tests and the autopilot).
bool ClickObject(World& world, SceneObject* object);
// The same for the object at a path such as "Canvas/Menu/Play"; false when there is none.
bool ClickObject(World& world, std::string_view path);

// Something that takes the mouse wheel (a scroll view), found from the hovered object up its parents.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

}  // namespace engine
