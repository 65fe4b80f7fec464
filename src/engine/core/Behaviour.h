// Behaviours are the components with game logic: they get the frame-loop hooks, physics and pointer callbacks,
// and can run timed sequences. docs/frame-order.md is the page that says when each hook runs.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEvent;
struct Time;
class Random;
class Input;
class SettingsStore;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // The hooks. They do nothing unless a behaviour overrides them; overrides must stay public.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnPointerDown(PointerEvent& event) {}
  virtual void OnPointerUp(PointerEvent& event) {}
  virtual void OnPointerClick(PointerEvent& event) {}
  virtual void OnPointerEnter(PointerEvent& event) {}
  virtual void OnPointerExit(PointerEvent& event) {}
  virtual void OnBeginDrag(PointerEvent& event) {}
  virtual void OnDrag(PointerEvent& event) {}
  virtual void OnEndDrag(PointerEvent& event) {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Timed sequences. Starting one runs it at once up to its first wait; it is then resumed each frame after
  // Update. It stops when this behaviour's object is deactivated or destroyed, not when only the behaviour is
  // disabled. Several may run at once, also of the same function.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Shortcuts to the world's services.
  Time& time() const;
  Random& random() const;
  Input& input() const;
  SettingsStore& prefs() const;

  // Which hooks a concrete type overrides: the loop visits only the behaviours with Update/LateUpdate/
  // FixedUpdate, and the UI takes only a behaviour with a pointer hook for that event's handler. Worked out from
  // the type when the behaviour is attached, at compile time: how a virtual member is laid out is the compiler's
  // business (WebAssembly and ARM lay it out differently from x86), so nothing reads a vtable at run time.
  // The pointer bits follow engine::PointerHook's order.
  enum HookBits : std::uint16_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
    kHookPointerDown = 1 << 3,
    kHookPointerUp = 1 << 4,
    kHookPointerClick = 1 << 5,
    kHookPointerEnter = 1 << 6,
    kHookPointerExit = 1 << 7,
    kHookBeginDrag = 1 << 8,
    kHookDrag = 1 << 9,
    kHookEndDrag = 1 << 10,
  };
  template <class T>
  static constexpr std::uint16_t HookMaskOf();
  std::uint16_t hookMask() const { return hookMask_; }

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class SceneObject;
  template <class T>
  friend struct TypeBuilder;
  bool enabled_ = true;
  bool live_ = false;        // cached isActiveAndEnabled, kept by the world
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  std::uint16_t hookMask_ = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
  int listIndex_[3] = {-1, -1, -1};
};

template <class T>
constexpr std::uint16_t Behaviour::HookMaskOf() {
  // &T::Hook names the class that declares the hook last: Behaviour itself when T and its bases override nothing.
  using Loop = void (Behaviour::*)();
  using Pointer = void (Behaviour::*)(PointerEvent&);
  std::uint16_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), Loop>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Loop>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Loop>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), Pointer>) mask |= kHookPointerDown;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), Pointer>) mask |= kHookPointerUp;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), Pointer>) mask |= kHookPointerClick;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerEnter), Pointer>) mask |= kHookPointerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnPointerExit), Pointer>) mask |= kHookPointerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), Pointer>) mask |= kHookBeginDrag;
  if constexpr (!std::is_same_v<decltype(&T::OnDrag), Pointer>) mask |= kHookDrag;
  if constexpr (!std::is_same_v<decltype(&T::OnEndDrag), Pointer>) mask |= kHookEndDrag;
  return mask;
}

}  // namespace engine
