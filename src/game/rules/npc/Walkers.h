// Moving characters of a level that follow position markers: a pedestrian (or animal) that walks while the
// player's vehicle is near, warns once and fails the level when anything hits it; a patrol that walks its markers
// for ever; an animated object heading for its final point; the two walk/idle animation switchers; and the
// passengers that walk into or out of the vehicle, with the stop counter and the pad that starts a walker.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace parkwell {

// Moves `t` straight towards `target` by at most `step`, landing on it when closer than that.
void StepTowards(engine::Transform& t, const engine::Vec3& target, float step);

// Walk and idle through the named-parameter animator ("isWalking").
class AnimationController : public engine::Behaviour {
 public:
  void Awake() override;
  void PlayIdleAnimation();
  void PlayWalkAnimation();

 private:
  engine::Ref<engine::Animator> animator_;
};

// Walk and idle through the legacy clip player ("Walk", "Eating"), its clips set to loop.
class LegacyAnimationController : public engine::Behaviour {
 public:
  void Awake() override;
  void PlayIdleAnimation();
  void PlayWalkAnimation();

 private:
  engine::Ref<engine::Animation> animation_;
};

class NPCBehaviour : public engine::Behaviour {
 public:
  float distance = 2;  // walks only while the vehicle is at most this far away
  bool useLegacyAnim = false;
  bool isWarning = true;  // the warning is still to be played
  std::shared_ptr<engine::AudioClip> audioClip;
  std::vector<engine::Ref<engine::Transform>> wayPoints;
  float speed = 2;
  int waypointIndex = 0;
  engine::Ref<AnimationController> animCont;
  engine::Ref<LegacyAnimationController> lAnimCont;

  int CountWaypoints() const { return static_cast<int>(wayPoints.size()); }
  engine::Vec3 GetWaypoint(int _index) const;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Animate(bool walking);
};

class NPCWaypointFollow : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> wayPoints;
  float speed = 2;
  int waypointIndex = 0;

  int CountWaypoints() const { return static_cast<int>(wayPoints.size()); }
  engine::Vec3 GetWaypoint(int _index) const;

  void Update() override;
};

// Heads for `finalPoint` from its creation on and snaps onto it once it is near the last of `wayPoints`.
class WaypointFollow : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> wayPoints;
  engine::Ref<engine::SceneObject> finalPoint;
  float movementSpeed = 0;
  engine::Ref<engine::SceneObject> destination;
  int waypointCounter = 0;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  void Update() override;
};

// What both passenger kinds share: walking a chain of points, one point after another.
class PassengerWalk : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> points;
  float speed = 0;
  int counter = 0;
  bool iswalk = false;
  engine::Ref<engine::SceneObject> destination;

  void Start() override;
  void Update() override;

 protected:
  engine::Animator* animator() const { return GetComponent<engine::Animator>(); }
  // Called every frame while the figure is within 0.2 of the last point.
  virtual void AtLastPoint() = 0;
};

// Walks to the vehicle, takes its seat and rides along.
class passenger : public PassengerWalk {
 public:
  engine::Ref<engine::SceneObject> Passenger_Point;  // the seat

  void Start() override;

 protected:
  void AtLastPoint() override;

 private:
  engine::Ref<engine::SceneObject> vehicle_;
};

// Walks out along its points and stays standing at the last one.
class passenger_Drop : public PassengerWalk {
 protected:
  void AtLastPoint() override;
};

// Counts how often the player's vehicle reaches this stop.
class PassengerCounter : public engine::Behaviour {
 public:
  int passengerCounter = 0;
  void OnTriggerEnter(engine::Collider& other) override;
};

// Starts a waypoint walker `time` seconds after it steps onto the pad.
class PadController : public engine::Behaviour {
 public:
  float time = 5;
  engine::Ref<WaypointFollow> waypointFollow;
  bool waypointEnabled = false;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence EnableAfterWait();
};

}  // namespace parkwell
