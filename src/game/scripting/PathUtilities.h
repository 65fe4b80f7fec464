// Props that move on their own: a path laid out for level editing and a mover that follows it, a simple
// suspension that lets a prop's body lean and bob with its motion, and a layer mask that takes a prop out of the
// ray queries (wheels, camera checks).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace parkwell {

// A path through its points (unset: its children, in order), drawn as a line when `showPath` is set so a level
// designer sees it in the game's pictures. `loop` joins the last point to the first.
class EditorPath : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> pathPoints;
  bool loop = true;
  bool showPath = false;
  engine::Color pathColor{1, 0.8f, 0.1f, 1};
  float lineWidth = 0.08f;

  void Awake() override;
  int pointCount() const { return static_cast<int>(points_.size()); }
  // The world position of point i (wrapping round when looping, clamped otherwise).
  engine::Vec3 Point(int i) const;
  // The index after i: round to 0 on a loop, staying on the last otherwise.
  int Next(int i) const;

 private:
  std::vector<engine::Ref<engine::Transform>> points_;
};

// Drives its object along an EditorPath at `speed`, turning towards where it goes at `rotationSpeed`; a point
// counts as reached within `reachDistance`. Without a loop it stops at the last point.
class MovePathScript : public engine::Behaviour {
 public:
  engine::Ref<EditorPath> pathToFollow;
  float speed = 3;           // metres per second
  float rotationSpeed = 4;   // how quickly it faces its way (per second)
  float reachDistance = 0.2f;
  int currentWayPointID = 0;

  void Start() override;
  void Update() override;
};

// Lets `body` (a child that carries the looks) lean back on speeding up, forward on braking and out in turns, and
// settle again, as on springs: `stiffness` and `damping` set the spring, `leanPerAcceleration` how far it leans
// (degrees per m/s²) up to `maxLean`. The object itself may be moved by anything: a path, an animation, a script.
class EasySuspension : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> body;
  float stiffness = 80;
  float damping = 9;
  float leanPerAcceleration = 1.2f;
  float maxLean = 6;  // degrees

  void Start() override;
  void LateUpdate() override;
  engine::Vec2 lean() const { return angle_; }  // pitch, roll in degrees

 private:
  engine::Quat rest_{1, 0, 0, 0};
  engine::Vec3 lastPosition_{0}, lastVelocity_{0};
  engine::Vec2 angle_{0}, angularSpeed_{0};
  int samples_ = 0;
};

// Puts its object (and with `includeChildren` everything under it) on `layer` when created; the default, layer
// 2, is the one ray queries skip unless asked for, so a decorative prop never stops a wheel or a camera ray.
class RaycastMask : public engine::Behaviour {
 public:
  int layer = 2;
  bool includeChildren = true;

  void Awake() override;
};

}  // namespace parkwell
