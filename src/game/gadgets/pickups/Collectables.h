// Things the player's vehicle collects by running into them. The vehicle carries a Collector; a collectable
// object carries a behaviour implementing ICollectable, and the collectable decides what being collected means:
// a saved respawn point, a stash pickup counted by the level's StashManager, a bomb. Stash boxes and satchels
// react to the "Player" tag through their own trigger volumes instead.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

namespace parkwell {

// What a Collector calls on the object it ran into.
class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual void OnCollect() = 0;
};

// On the player's vehicle (the object with its chassis collider): whatever trigger volume it meets, or whatever
// meets its own, is asked for its first ICollectable, which is then collected. Tags are not checked.
class Collector : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// A respawn point: collecting it makes it the place the vehicle is put back to on a reset. It stays and can be
// collected again; the reset uses its pose as it is at the time of the reset.
class TransformSaver : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnCheckpointCollected;
  void OnCollect() override;
};

// A stash pickup and its counter-pickup: each raises its event once and removes itself.
class StashBehaviour : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnStashCollect;
  void OnCollect() override;

 private:
  bool collected_ = false;  // both chassis colliders may reach it in the same step
};

class AntiStashBehaviour : public engine::Behaviour, public ICollectable {
 public:
  static engine::StaticEvent OnAntiStashCollect;
  void OnCollect() override;

 private:
  bool collected_ = false;
};

// The level's stash score: `stashPoints` up for every stash pickup, down for every counter-pickup, shown in
// `stashText`. Nothing keeps it from going below zero, and it is not saved.
class StashManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> stashText;
  int stashPoints = 100;
  int mainPoints = 0;

  void OnEnable() override;
  void OnDisable() override;
  void IncrementStashPoints();
  void DecrementStashPoints();

 private:
  void Show();
  engine::StaticEvent::Subscription onStash_, onAntiStash_;
};

// A box that stays in place and pays `pickupReward` for every entry of the player's vehicle. A vehicle is
// built of several colliders: an entry is counted when the first of them comes in, not once per collider.
class StashBoxBehavior : public engine::Behaviour {
 public:
  int pickupReward = 100;
  engine::Ref<engine::Text> stashPickupText;
  int stashPoints = 0;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Show();
  std::vector<engine::Ref<engine::Collider>> inside_;
};

// A bomb: collecting it raises its event, gives its own body a push of `explosionMagnitude` towards
// `playerCar` (the spawned vehicle when the scene names none) and removes it. `explosionRadius` is a designer's
// guide only.
class BombBehaviour : public engine::Behaviour, public ICollectable {
 public:
  float explosionRadius = 5;
  float explosionMagnitude = 2500;
  engine::Ref<engine::VehicleController> playerCar;

  static engine::StaticEvent OnBombCollect;
  void OnCollect() override;

 private:
  void Push();
  bool collected_ = false;
};

// A satchel removed by the player's vehicle running into it.
class SatchelBehaviour : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Marks a stash hunt's defuse kit; it does nothing itself. The hunt's BombDamage names the kit and makes the
// bombs harmless once it is gone (the car ran it over).
class BombDefuser : public engine::Behaviour {};

}  // namespace parkwell
