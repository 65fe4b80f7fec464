// Parking aids for the trailer: the hitch angle on the HUD, the path the trailer's axle will take while the car
// backs up at the present steering, and a warning before the trailer jack-knifes (past the angle at which even
// full lock the other way can no longer straighten it).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"

namespace parkwell {

// The lengths that decide how a car and its trailer move together, in metres.
struct TrailerGeometry {
  float wheelBase = 3;    // car: front to rear axle
  float hitchBehind = 1;  // car: rear axle to the tow ball
  float drawbar = 2.7f;   // trailer: coupling to its axle
  float maxSteer = 40;    // degrees of full lock
};

class TrailerAid : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> display;  // shown while a trailer is hitched and the car is slow
  engine::Ref<engine::Text> angleText;       // "12°"
  engine::Ref<engine::SceneObject> warning;  // "Jack-knife!" shown near the limit
  float quietAbove = 20;                     // km/h
  float warnBefore = 10;                     // degrees before the limit at which the warning shows
  float pathLength = 6;                      // metres of the trailer's predicted path

  void Start() override;
  void LateUpdate() override;

  float hitchAngle() const { return hitchAngle_; }  // degrees, positive with the trailer swung to the car's right
  bool warned() const { return warned_; }
  float limit() const { return limit_; }

  // Backing up one step of `ds` metres with the front wheels at `steer` degrees (positive right): the car's rear
  // axle (x, z, heading) and the trailer's heading, in the ground plane, with the trailer's axle rolling without
  // sliding sideways.
  struct Pose {
    float x = 0, z = 0, heading = 0, trailerHeading = 0;
  };
  static Pose Back(const TrailerGeometry& g, Pose p, float steer, float ds);
  static float HitchAngle(const Pose& p);  // degrees
  // The hitch angle past which no steering can straighten the trailer while backing up.
  static float JackKnifeAngle(const TrailerGeometry& g);
  // The trailer axle's path over `length` metres of backing from a hitch angle, in the car's own space.
  static std::vector<engine::Vec3> TrailerPath(const TrailerGeometry& g, float hitchDegrees, float steer,
                                               float length, int points);

 private:
  bool Measure(TrailerGeometry& g) const;

  bool active_ = false, warned_ = false;
  float hitchAngle_ = 0, limit_ = 90;
  engine::Ref<engine::LineRenderer> path_, second_;  // the trailer's two wheels
};

}  // namespace parkwell
