// Relays and toggles that let a level designer wire scene objects without new code: life-cycle moments, trigger
// contacts and two timers relayed to call lists, two objects that alternate, a restart button, value conversions.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Ref.h"

#include <string>

namespace parkwell {

// Runs a call list at each moment of its life, when a body with the chosen tag enters or leaves its trigger volume,
// and once `DelayEventTime` after its first frame; may switch its own object off after `TimeToDisable`.
class CustomEvents : public engine::Behaviour {
 public:
  bool DisableOrNot = false;
  float TimeToDisable = 5;
  float DelayEventTime = 5;
  std::string TriggerTagToDetect = "Player";  // exact, case-sensitive
  engine::CallList AwakeEvent;
  engine::CallList OnStartEvent;
  engine::CallList OnEnableEvent;
  engine::CallList OnDisableEvent;
  engine::CallList OnDestroyEvent;
  engine::CallList OnTriggerEnterEvent;
  engine::CallList OntriggerExitEvent;
  engine::CallList EventAfterTime;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The timers are sequences, so switching the object off before they end stops them for good.
  engine::Sequence RunAfterDelay();
  engine::Sequence DisableAfterDelay();
};

// Shows `startingObj` and `finalObj` in turn, each for `intervalSpeed` scaled seconds, for as long as it is on.
class ToggleObjectState : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> startingObj;
  engine::Ref<engine::SceneObject> finalObj;
  float intervalSpeed = 0.1f;

  void Start() override;

 private:
  engine::Sequence Alternate();
};

// For a restart button: loads the running scene again.
class ReloadScene : public engine::Behaviour {
 public:
  // By its build index, switching at the end of this frame (not in the background).
  void ReloadCurrentScene();
};

// Two value conversions for call lists and scripts.
class BoolToInt_IntToBool : public engine::Behaviour {
 public:
  int boolToInt(bool val) { return val ? 1 : 0; }
  bool intToBool(int val) { return val != 0; }
};

}  // namespace parkwell
