// The UI system: canvases, the frame's element list, hit-testing and the pointer event rules.
#include "engine/ui/UiSystem.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiElement.h"

#include <algorithm>

namespace engine {

namespace {

// Sibling indices from the root down, so canvases with equal sort order keep hierarchy order.
std::vector<int> HierarchyKey(const SceneObject& object, const World& world) {
  // Keys compare element by element: [0, 2] sorts before [1], and a parent's [0] before its
  // child's [0, 2].
  std::vector<int> key;
  const Transform* t = &object.transform();
  for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  key.push_back(world.RootIndexOf(t->sceneObject()));
  std::reverse(key.begin(), key.end());
  return key;
}

// Lists the object first and its root last; null gives an empty chain.
std::vector<SceneObject*> AncestorsOf(SceneObject* object) {
  std::vector<SceneObject*> chain;
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->sceneObject());
  return chain;
}

// What a branch inherits from above. It is copied for each child, so a group or mask affects its
// own subtree and not its siblings.
struct VisitState {
  UiPlacement placement;
  GroupState group;
  bool clipped = false;
  UiRect clip;
};

}  // namespace

UiSystem& UiSystem::Of(World& world) {
  // Creates the system on first use, so callers need no setup step.
  if (auto* ui = world.GetSystem<UiSystem>()) return *ui;
  return *world.AddSystem(std::make_unique<UiSystem>(world), 100);
}

UiSystem::UiSystem(World& world) : world_(world) { HookRenderer(); }

// Each side is at least 1, even when the window reports 0. Without a renderer the size last given
// to SetScreenSize applies.
Vec2 UiSystem::screenSize() const {
  if (auto* render = world_.GetSystem<RenderSystem>()) {
    const Screen& screen = render->screen();
    return {static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
  }
  return ownScreen_;
}

void UiSystem::SetScreenSize(int width, int height) {
  ownScreen_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  if (auto* render = world_.GetSystem<RenderSystem>()) {
    render->screen().width = width;
    render->screen().height = height;
  }
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice would draw and hit-test its elements twice.
  for (const auto& c : canvases_) {
    if (c.get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Also sweeps out references that have become empty.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  struct Keyed {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Keyed> keyed;
  for (const auto& c : canvases_) {
    // Nested canvases are left out because CollectCanvas reaches their graphics while walking the
    // root canvas's tree.
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) keyed.push_back({c.get(), HierarchyKey(c->sceneObject(), world_)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Lower orders come first and are drawn first, so higher ones end up on top.
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (const Keyed& k : keyed) out.push_back(k.canvas);
  return out;
}

void UiSystem::Collect(std::vector<Element>& out) const {
  for (Canvas* canvas : SortedCanvases()) CollectCanvas(*canvas, out);
}

void UiSystem::CollectCanvas(const Canvas& canvas, std::vector<Element>& out) const {
  const auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
  // A canvas without an enabled raycaster is still drawn, but Hits rejects its elements.
  const bool hittable = raycaster && raycaster->isActiveAndEnabled();
  const bool ignoreReversed = !raycaster || raycaster->ignoreReversedGraphics;

  auto visit = [&](auto&& self, const SceneObject& object, VisitState state) -> void {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
      // The reset must come before this group's own values are applied, so that only the parents'
      // are discarded.
      if (group->ignoreParentGroups) state.group = {};
      // Alphas multiply, so 0.5 inside 0.5 gives 0.25. The two flags can only be switched off
      // further down, unless a group ignores its parents.
      state.group.alpha *= group->alpha;
      state.group.interactable = state.group.interactable && group->interactable;
      state.group.blocksRaycasts = state.group.blocksRaycasts && group->blocksRaycasts;
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
      // Clipping works on screen bounds, so a rotated mask clips to the box around it. Handled
      // before the graphics below, the mask also clips those on its own object.
      const UiRect bounds = TransformBounds(state.placement.toScreen, state.placement.rect);
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
    // A parent's graphics are listed before its children's. This is back-to-front order, which
    // drawing follows and hit-testing reads in reverse.
    for (Graphic* g : object.GetComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      Element e;
      e.graphic = g;
      e.toScreen = state.placement.toScreen;
      e.rect = state.placement.rect;
      e.alpha = state.group.alpha;
      e.blocksRaycasts = state.group.blocksRaycasts;
      // Window pixels are y down, so an unmirrored element maps with a negative determinant.
      e.reversed = Determinant(e.toScreen) > 0;
      e.hittable = hittable;
      e.ignoreReversed = ignoreReversed;
      e.clipped = state.clipped;
      e.clip = state.clip;
      out.push_back(e);
    }
    for (Transform* child : object.transform().children()) {
      const SceneObject& c = child->sceneObject();
      VisitState next = state;
      // A child without a RectTransform passes its parent's placement on unchanged.
      if (const auto* rt = c.GetComponent<RectTransform>()) {
        // The product maps child to parent first, then parent to screen; swapping the factors
        // would misplace nested elements.
        next.placement = {state.placement.toScreen * rt->ToParent(state.placement.rect),
                          rt->LocalRect(state.placement.rect), true};
      }
      self(self, c, next);
    }
  };
  VisitState root;
  root.placement = canvas.RootPlacement();
  visit(visit, canvas.sceneObject(), root);
}

bool UiSystem::Hits(const Element& e, Vec2 screen) const {
  if (!e.hittable || !e.blocksRaycasts || !e.graphic->raycastTarget) return false;
  if (e.reversed && e.ignoreReversed) return false;
  if (e.clipped && !e.clip.Contains(screen)) return false;
  // An element scaled to zero has no inverse, so it cannot be hit.
  if (std::abs(Determinant(e.toScreen)) < 1e-12f) return false;
  // Testing in local space keeps hits exact for rotated elements, whose screen bounds would be too
  // large.
  const Vec2 local = Apply(glm::inverse(e.toScreen), screen);
  return e.rect.Contains(local) && e.graphic->HitsLocalPoint(local);
}

std::vector<SceneObject*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<Element> elements;
  Collect(elements);
  std::vector<SceneObject*> hits;
  // Walks from the last drawn to the first, so the topmost hit comes first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (Hits(*it, screen)) hits.push_back(&it->graphic->sceneObject());
  }
  return hits;
}

SceneObject* UiSystem::Raycast(Vec2 screen) const {
  std::vector<Element> elements;
  Collect(elements);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (Hits(*it, screen)) return &it->graphic->sceneObject();
  }
  return nullptr;
}

const PointerEvent* UiSystem::FindPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  const PointerEvent* p = FindPointer(pointerId);
  return p && p->pointerEnter;
}

// ---------------------------------------------------------------- pointer rules

void UiSystem::OnFrameStart(World& world) {
  Input& input = world.input();
  bool mouseIsTouch = false;
  std::vector<int> seen;
  for (const Touch& touch : input.touches()) {
    if (touch.fingerId == mouseTouchId) mouseIsTouch = true;
    seen.push_back(touch.fingerId);
    auto [it, fresh] = pointers_.try_emplace(touch.fingerId);
    PointerEvent& p = it->second;
    // Starting from the touch's own position makes the first delta zero.
    if (fresh) {
      p.pointerId = touch.fingerId;
      p.position = touch.position;
    }
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Cleared before UpdatePointer, so the release still sends Up but no Click.
    if (touch.phase == TouchPhase::Canceled) p.eligibleForClick = false;
    UpdatePointer(p, touch.position, !ended, ended);
    if (ended) pointers_.erase(touch.fingerId);
  }
  // A finger that vanished without an end (focus lost, a test clearing input) is released where it was.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    // Negative ids are exempt, as they do not come from the touch list.
    if (id >= 0 && std::find(seen.begin(), seen.end(), id) == seen.end()) {
      it->second.eligibleForClick = false;
      UpdatePointer(it->second, it->second.position, false, true);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  // While a touch carries mouseTouchId the mouse pointer is not updated, so one press is not
  // handled twice.
  if (!mouseIsTouch) {
    auto [it, fresh] = pointers_.try_emplace(PointerEvent::kMouse);
    PointerEvent& mouse = it->second;
    if (fresh) mouse.position = input.mousePosition();
    UpdatePointer(mouse, input.mousePosition(), input.GetMouseButton(0), false);
    // Runs after UpdatePointer, so the wheel goes to what is under the mouse now.
    if (input.mouseWheel() != 0) Scroll(mouse, mouse.pointerEnter.get(), input.mouseWheel());
  }
  // Comes after the pointers: a press this frame has already cleared the highlight that Navigate
  // reads.
  Navigate(input);
}

void UiSystem::UpdatePointer(PointerEvent& p, Vec2 position, bool down, bool leaving) {
  p.world = &world_;
  p.delta = position - p.position;
  p.position = position;
  SceneObject* hit = Raycast(position);
  // Hover precedes Press so that Enter arrives before Down. A pointer already pressed moves first
  // and is released second, so a drag receives its last movement before EndDrag.
  if (!p.pressed && down) {
    Hover(p, hit);
    Press(p, hit);
  } else if (p.pressed) {
    DragMove(p);
    if (!down) Release(p, hit);
  }
  // A leaving pointer hovers nothing, which sends Exit to everything it was over.
  Hover(p, leaving ? nullptr : hit);
}

void UiSystem::Hover(PointerEvent& p, SceneObject* hit) {
  // Ancestors count as hovered too. Moving between two buttons of one panel sends Exit to the
  // first and Enter to the second, while the panel hears nothing.
  if (p.pointerEnter.get() == hit) return;
  const std::vector<SceneObject*> before = AncestorsOf(p.pointerEnter.get());
  const std::vector<SceneObject*> after = AncestorsOf(hit);
  auto contains = [](const std::vector<SceneObject*>& v, SceneObject* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  // Set before the hooks run, so handlers already see the new target.
  p.pointerEnter = hit;
  for (SceneObject* o : before) {
    if (!contains(after, o)) ExecutePointerHook(*o, PointerHook::Exit, p);
  }
  for (SceneObject* o : after) {
    if (!contains(before, o)) ExecutePointerHook(*o, PointerHook::Enter, p);
  }
}

void UiSystem::Press(PointerEvent& p, SceneObject* hit) {
  p.pressed = true;
  p.pressPosition = p.position;
  p.delta = {0, 0};
  p.eligibleForClick = true;
  p.dragging = false;
  SceneObject* press = ExecutePointerHierarchy(hit, PointerHook::Down, p);
  // When nothing takes Down, the Click handler becomes the pressed object, so Release can still
  // click it.
  if (!press) press = PointerHandlerOf(hit, PointerHook::Click);
  p.pointerPress = press;
  p.rawPointerPress = hit;
  p.pointerDrag = PointerHandlerOf(hit, PointerHook::Drag);
  // A null press clears the selection.
  selected_ = press;
  // Pointer use drops the keyboard highlight.
  navigationSelected_ = nullptr;
}

void UiSystem::DragMove(PointerEvent& p) {
  SceneObject* drag = p.pointerDrag.get();
  if (!drag) return;
  // Distance is measured from the press point, so slow movement adds up until it reaches the
  // threshold.
  if (!p.dragging && glm::length(p.position - p.pressPosition) >= dragThreshold) {
    ExecutePointerHook(*drag, PointerHook::BeginDrag, p);
    p.dragging = true;
    // A drag owned by another object, such as a list around a button, ends the press with Up and
    // no Click. If both are the same object, it can still be clicked.
    if (SceneObject* press = p.pointerPress.get(); press != drag) {
      if (press) ExecutePointerHook(*press, PointerHook::Up, p);
      p.eligibleForClick = false;
      p.pointerPress = nullptr;
    }
  }
  // The handlers above may have cleared pointerDrag, so it is checked again before use.
  if (p.dragging && p.delta != Vec2(0, 0) && p.pointerDrag) ExecutePointerHook(*drag, PointerHook::Drag, p);
}

void UiSystem::Release(PointerEvent& p, SceneObject* hit) {
  SceneObject* press = p.pointerPress.get();
  if (press) ExecutePointerHook(*press, PointerHook::Up, p);
  // Compares handlers, not hit objects, so releasing over another part of the same control still
  // clicks.
  if (press && p.eligibleForClick && PointerHandlerOf(hit, PointerHook::Click) == press) {
    ExecutePointerHook(*press, PointerHook::Click, p);
  }
  if (SceneObject* drag = p.pointerDrag.get(); drag && p.dragging) ExecutePointerHook(*drag, PointerHook::EndDrag, p);
  // Reset after the hooks, so handlers can still read the state of the press and drag.
  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  p.pointerDrag = nullptr;
}

void UiSystem::Scroll(PointerEvent& p, SceneObject* hit, float delta) {
  p.scrollDelta = delta;
  // The nearest enabled handler takes the scroll; those further up do not receive it.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->sceneObject().components()) {
      auto* handler = dynamic_cast<ScrollHandler*>(c.get());
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (handler && b && b->isActiveAndEnabled()) {
        handler->OnScroll(p);
        p.scrollDelta = 0;
        return;
      }
    }
  }
  p.scrollDelta = 0;
}

bool UiSystem::Click(SceneObject& object) {
  // A local event leaves the real pointers' state alone. The object is used directly as the hit,
  // with no raycast, so it may be covered by others.
  PointerEvent p;
  p.pointerId = -2;
  p.world = &world_;
  if (auto* rt = object.GetComponent<RectTransform>()) p.position = rt->screenRect().center();
  bool clicked = false;
  Hover(p, &object);
  Press(p, &object);
  SceneObject* press = p.pointerPress.get();
  // Worked out before Release, which clears pointerPress.
  clicked = press && PointerHandlerOf(&object, PointerHook::Click) == press;
  Release(p, &object);
  Hover(p, nullptr);
  return clicked;
}

bool ClickObject(World& world, SceneObject* object) {
  // A null or inactive object returns false before the UI system is looked up or created.
  return object && object->activeInHierarchy() && UiSystem::Of(world).Click(*object);
}

bool ClickObject(World& world, std::string_view path) { return ClickObject(world, world.Find(path)); }

// ---------------------------------------------------------------- drawing hook

void UiSystem::HookRenderer() {
  auto* render = world_.GetSystem<RenderSystem>();
  // Hooks each renderer once; a second drawer would draw the UI twice.
  if (!render || render == hookedRenderer_) return;
  hookedRenderer_ = render;
  render->AddOverlayDrawer(0, [this](OverlayContext& context) { Draw(context); });
}

// Tries again each frame, since a renderer may be added after the constructor looked for one.
void UiSystem::OnLateFrame(World&) { HookRenderer(); }

}  // namespace engine
