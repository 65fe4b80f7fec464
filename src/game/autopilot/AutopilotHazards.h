// What a careful driver waits for on a cargo level, besides traffic: the bays where the level stops the car for
// a middle cut scene (a crane loading or unloading it), and the places on the road where a crane carries its
// load across or the crossing's barriers are down.
//
// Stops: a parking point that cannot win the level (it plays the middle cut scene instead) on the guide line.
// The line is split at the marker nearest to it; the car stands in that bay until the scene has been and gone.
// Holds: objects named "AutopilotHold" in the level mark where the car stands (its nose at the mark) while any
// crane of the level carries its load (the load is shown) or any door trigger of the level keeps its door
// closed. A mark is kept only where it lies on the line; once the car's nose is past it, it no longer holds.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/autopilot/AutopilotRoute.h"

namespace engine {
class SceneObject;
}

namespace parkwell {
class CraneBehaviour;
class DoorTriggerBehaviour;
class ParkingPointBehaviour;
}  // namespace parkwell

namespace parkwell::autopilot {

class HazardWatch {
 public:
  void Survey(const engine::SceneObject& level);

  // Splits `points` (the guide line, last marker in the goal) at each stop it passes: returns the lines up to
  // each stop, in order, and leaves in `points` what remains from the last stop on.
  std::vector<Polyline> SplitAtStops(std::vector<Vec2>& points) const;

  // The car has come to a stand in the stop that ends the line it drove. It may drive on once the stop has
  // been served: its cut scene took the car's controls and gave them back, or the bay is gone.
  void ArriveAtStop();
  void NoteControlsTaken() { controlsTaken_ = true; }
  bool StopServed() const;

  // Arc length of the car's centre on `line` at which it must stand now (kNoHold when nothing holds it), for a
  // car whose centre is at `progress` and whose nose is `front` ahead of its centre.
  float HoldAt(const Polyline& line, float progress, float front) const;
  // Whether a crane's load is on its way or a crossing is closed.
  bool RoadClosed() const;

  std::size_t holdCount() const { return holds_.size(); }

 private:
  struct Stop {
    Vec2 centre;
    engine::Ref<ParkingPointBehaviour> bay;
  };
  std::vector<Stop> stops_;
  std::vector<Vec2> holds_;
  std::vector<engine::Ref<CraneBehaviour>> cranes_;
  std::vector<engine::Ref<DoorTriggerBehaviour>> doors_;
  bool controlsTaken_ = false;
};

}  // namespace parkwell::autopilot
