// Scene relays: the moments CustomEvents relays, the alternating pair, the restart button.
#include "game/scripting/SceneRelays.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/resources/SceneManager.h"

namespace parkwell {

void CustomEvents::Awake() { AwakeEvent.Invoke(); }
void CustomEvents::OnEnable() { OnEnableEvent.Invoke(); }
void CustomEvents::OnDisable() { OnDisableEvent.Invoke(); }
void CustomEvents::OnDestroy() { OnDestroyEvent.Invoke(); }

// The start event is invoked before either timer is set going. Both delays then count from this
// same moment and run side by side, so `TimeToDisable` is not added to `DelayEventTime`.
void CustomEvents::Start() {
  OnStartEvent.Invoke();
  StartSequence(RunAfterDelay());
  // The flag is read only here. Changing it later neither starts the countdown nor stops one that
  // is running.
  if (DisableOrNot) StartSequence(DisableAfterDelay());
}

// Colliders with another tag are ignored. Enter and exit share the one tag field, so a listener
// pair hears about the same kind of object.
void CustomEvents::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(TriggerTagToDetect)) OnTriggerEnterEvent.Invoke();
}

void CustomEvents::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(TriggerTagToDetect)) OntriggerExitEvent.Invoke();
}

engine::Sequence CustomEvents::RunAfterDelay() {
  co_await engine::Wait(DelayEventTime);
  EventAfterTime.Invoke();
}

// Switches off the whole object that carries this component, not just the component.
engine::Sequence CustomEvents::DisableAfterDelay() {
  co_await engine::Wait(TimeToDisable);
  sceneObject().SetActive(false);
}

void ToggleObjectState::Start() { StartSequence(Alternate()); }

// Waiting first leaves the pair as the scene set it for one interval. With an interval of 2,
// `startingObj` is shown at 2 s and `finalObj` at 4 s, so a full round takes two intervals.
engine::Sequence ToggleObjectState::Alternate() {
  for (;;) {
    co_await engine::Wait(intervalSpeed);
    // Each object is tested on every switch, so the sequence also works with only one of the two
    // assigned and keeps going if a reference becomes empty.
    if (startingObj) startingObj->SetActive(true);
    if (finalObj) finalObj->SetActive(false);
    co_await engine::Wait(intervalSpeed);
    if (startingObj) startingObj->SetActive(false);
    if (finalObj) finalObj->SetActive(true);
  }
}

void ReloadScene::ReloadCurrentScene() {
  engine::SceneManager* scenes = engine::SceneManagerOf(world());
  // A missing scene manager gives a null scene as well, so the single test below covers both cases
  // and `scenes` can be used after it.
  engine::Scene* running = scenes ? scenes->GetActiveScene() : nullptr;
  if (!running) {
    engine::log::Error("{}: ReloadCurrentScene: there is no loaded scene to load again", sceneObject().path());
    return;
  }
  scenes->LoadScene(running->buildIndex);  // reports an index outside the build list itself
}

// The strings repeat the members' spelling exactly, down to the lower-case t in
// `OntriggerExitEvent`. Renaming a member means deciding about its string too, since that is the
// name the field is registered under.
ENGINE_REGISTER_TYPE(CustomEvents) {
  type.Field("DisableOrNot", &CustomEvents::DisableOrNot);
  type.Field("TimeToDisable", &CustomEvents::TimeToDisable);
  type.Field("DelayEventTime", &CustomEvents::DelayEventTime);
  type.Field("TriggerTagToDetect", &CustomEvents::TriggerTagToDetect);
  type.Field("AwakeEvent", &CustomEvents::AwakeEvent);
  type.Field("OnStartEvent", &CustomEvents::OnStartEvent);
  type.Field("OnEnableEvent", &CustomEvents::OnEnableEvent);
  type.Field("OnDisableEvent", &CustomEvents::OnDisableEvent);
  type.Field("OnDestroyEvent", &CustomEvents::OnDestroyEvent);
  type.Field("OnTriggerEnterEvent", &CustomEvents::OnTriggerEnterEvent);
  type.Field("OntriggerExitEvent", &CustomEvents::OntriggerExitEvent);
  type.Field("EventAfterTime", &CustomEvents::EventAfterTime);
}

ENGINE_REGISTER_TYPE(ToggleObjectState) {
  type.Field("startingObj", &ToggleObjectState::startingObj);
  type.Field("finalObj", &ToggleObjectState::finalObj);
  type.Field("intervalSpeed", &ToggleObjectState::intervalSpeed);
}

// Registered as a method, so the reload can be reached by name, while the class has no fields to
// register.
ENGINE_REGISTER_TYPE(ReloadScene) { type.Method("ReloadCurrentScene", &ReloadScene::ReloadCurrentScene); }

ENGINE_REGISTER_TYPE(BoolToInt_IntToBool) {
  type.Method("boolToInt", &BoolToInt_IntToBool::boolToInt);
  type.Method("intToBool", &BoolToInt_IntToBool::intToBool);
}

}  // namespace parkwell
