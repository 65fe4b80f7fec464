// The good manners of a patrol car: it holds (switches its patrol off) while something it could run into is just
// ahead of it, a vehicle or a pedestrian, while its front is at the stop line of a traffic light that does not
// show green, and for a moment at a stop sign's line; it drives on when the way is clear, the light turns green
// or it has stood its time. At a yield sign's line it gives way: it waits while a vehicle is on the crossing road
// in the junction ahead or coming up to it. Inside an AIBrakeZone it drives no faster than the zone's target speed
// (km/h), so it comes up to the junction slowly. Put it before the patrol on the car, so it decides before the
// patrol moves in a frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rules/npc/Walkers.h"

namespace parkwell {

class TrafficCarDriver : public engine::Behaviour {
 public:
  float frontOffset = 2.4f;   // from the car's origin to its front bumper
  float lookAhead = 6;        // how far before its front it keeps clear
  float halfWidth = 1.0f;     // half the width of the strip it keeps clear
  float stopLineGap = 1.5f;   // it stops this close to a red light's or a stop sign's line
  float stopSeconds = 2;      // how long it stands at a stop sign
  float giveWayReach = 18;    // how far along the crossing road, either side of the junction, it looks at a yield
  engine::Ref<NPCWaypointFollow> patrol;  // on the same object, taken when created if not set

  void Awake() override;
  void Update() override;

  // Whether it is holding now.
  bool holding() const { return holding_; }

 private:
  bool SomethingAhead() const;
  // The rule volume of type T (a light or a stop sign) whose line its front has come up to, on the rule's lane.
  template <class T>
  T* RuleAtTheLine() const;
  bool AtAStopSign();
  // At a yield sign's line with a vehicle on, or coming along, the crossing road.
  bool MustGiveWay() const;
  // The patrol's speed, limited inside a brake zone.
  void BrakeZoneSpeed();

  bool holding_ = false;
  engine::Ref<engine::SceneObject> stoppedAt_;  // the stop sign it has stood at, while it is still at its line
  double standUntil_ = 0;
  float cruise_ = -1;  // the patrol's own speed, taken when first limited
};

}  // namespace parkwell
