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

  // Which of Update/LateUpdate/FixedUpdate a concrete type overrides, so the loop visits only those.
  enum HookBits : std::uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4 };
  template <class T>
  static constexpr std::uint8_t HookMaskOf();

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
  std::uint8_t hookMask_ = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
  int listIndex_[3] = {-1, -1, -1};
};

template <class T>
constexpr std::uint8_t Behaviour::HookMaskOf() {
  std::uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
  return mask;
}

}  // namespace engine
