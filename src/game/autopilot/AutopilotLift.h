// The lifts a route rides, as a player rides them: drive onto the platform and stop on it, stand while it
// carries the car (a lift may take the controls for the ride, or leave them and carry the car anyway), and drive
// off once it has arrived: once the platform has left the height the car boarded it at and stands still.
//
// For level designers: put a marker of the guide line on the middle of the platform where the car boards and one
// on the same spot at the height it leaves (the line climbs straight up there); the car stops there with its
// centre on the platform's, so a lift that takes the car as it comes on must take it before (a trigger over the
// far end of the platform does). It drives a little past the centre, to the far end, before it stops.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotRoute.h"

namespace parkwell::autopilot {

struct LiftStop {
  engine::Ref<engine::SceneObject> platform;
  Vec2 centre{0, 0};
  float boardedAt = 0;  // the platform's height when the level starts, where the car boards it
};

// The level's platforms: those with an ElevatorBehaviour, a LiftAnimation or a LiftAnimationBehaviour.
std::vector<LiftStop> FindLifts(const engine::SceneObject& level);

// A piece of the route that ends on a lift's platform, and that lift.
struct Ride {
  std::vector<Vec2> points;
  LiftStop lift;
};

// Cuts `points` at each marker on a lift's platform (a run of markers on one platform is one stop): the pieces up
// to each ride, in order; `points` keeps the rest, from the last platform on.
std::vector<Ride> SplitAtLifts(std::vector<Vec2>& points, const std::vector<LiftStop>& lifts);

// Standing on a platform until the ride is over.
class LiftWait {
 public:
  static constexpr float kCarried = 1.5f;     // m the platform must have moved
  static constexpr float kSettled = 0.5f;     // s it must then stand still
  static constexpr float kPatience = 20.0f;   // s standing on it before giving up

  void Begin(const LiftStop& lift);
  // Counts another frame of standing; true once the platform has carried the car and come to rest.
  bool Arrived(float dt);
  bool gaveUp() const { return waited_ > kPatience; }

 private:
  LiftStop lift_;
  float lastY_ = 0, still_ = 0, waited_ = 0;
};

}  // namespace parkwell::autopilot
