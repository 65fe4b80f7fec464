// A driver that follows a route of waypoints: it steers towards the next point, holds each point's target speed,
// slows down inside brake zones and for sharp turns. Traffic cars use it as their input source, and the game's
// autopilot can too. It is cheap: a little arithmetic per fixed step and no queries.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/vehicle/VehicleInput.h"

namespace engine {

class VehicleController;

struct Waypoint {
  ENGINE_RECORD;
  Vec3 position{0, 0, 0};
  float targetSpeed = 30;  // km/h on the way to this point
};

struct BrakeZone {
  ENGINE_RECORD;
  Vec3 center{0, 0, 0};
  float radius = 10;
  float targetSpeed = 10;  // km/h at most inside the zone
};

class WaypointDriver final : public Behaviour {
 public:
  std::vector<Waypoint> waypoints;
  std::vector<BrakeZone> brakeZones;
  bool loop = true;
  float arriveRadius = 4;  // metres: a waypoint this close counts as reached

  int currentIndex() const { return index_; }
  // The route is done (not looping and the last point reached): the driver brakes to a stop.
  bool finished() const { return finished_; }
  void Restart();

  // The input that drives `v` along the route; advances to the next point when this one is reached.
  VehicleInput ComputeInput(const VehicleController& v);
  // The speed the route asks for where the vehicle is now.
  float TargetSpeedAt(const Vec3& position) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int index_ = 0;
  bool finished_ = false;
};

}  // namespace engine
