// What some challenges ask of the autopilot beyond following their guide line, as a player does it:
//   - Taxi stops (PassengerStop) on the line: the car stands with its centre on the stop until the passenger
//     has got in or out, then drives on. A stop that is over no longer holds it.
//   - A start in reverse gear (the level's useManualReverseLevelStart) whose line runs back from the car: the
//     line is backed along from the spawn, round any gentle arc (out of the bay, swinging round to face the way
//     on), up to its first sharp turn, a corner or the marker where it doubles back; the rest is driven as ever.
// Stash pickups need nothing of their own: a hunt's line runs through them.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/autopilot/AutopilotTraffic.h"

namespace parkwell {
class PassengerStop;
}

namespace parkwell::autopilot {

class PassengerWatch {
 public:
  // The stops under `level`.
  void Survey(const engine::SceneObject& level);
  bool empty() const { return stops_.empty(); }
  // Arc length on `line` where the car's centre must stand for a stop that is not over yet and lies on the line
  // ahead of `progress` (kNoHold when there is none).
  float HoldAt(const Polyline& line, float progress) const;

 private:
  std::vector<engine::Ref<PassengerStop>> stops_;
};

// The stretch of a start in reverse gear, taken off the front of `points` (which then starts where it ends), for
// a car facing `forward`; empty when the line does not start behind the car or has too few markers.
std::vector<Vec2> TakeReverseStart(std::vector<Vec2>& points, Vec2 forward);

}  // namespace parkwell::autopilot
