// Route following: steering to the next waypoint and holding the route's speeds.
#include "engine/vehicle/WaypointDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// Feeds the vehicle on the same object with input that follows the route. Enabling installs a
// callback as the vehicle's input source and disabling clears it; each call of ComputeInput first
// advances past reached waypoints, then derives steering from the angle to the current one and
// throttle or brake from the speed error. The waypoint index and the finished flag carry progress
// between calls.
void WaypointDriver::OnEnable() {
  if (auto* v = GetComponent<VehicleController>()) {
    v->SetInputSource([self = Ref<WaypointDriver>(this), v] { return self ? self->ComputeInput(*v) : VehicleInput{}; });
  }
}

void WaypointDriver::OnDisable() {
  if (auto* v = GetComponent<VehicleController>()) v->SetInputSource(nullptr);
}

void WaypointDriver::Restart() {
  index_ = 0;
  finished_ = false;
}

float WaypointDriver::TargetSpeedAt(const Vec3& position) const {
  // The index is capped because waypoints is a public list that may have shrunk since the last
  // step.
  float speed = waypoints.empty() ? 0.0f : waypoints[std::min<std::size_t>(index_, waypoints.size() - 1)].targetSpeed;
  for (const BrakeZone& zone : brakeZones) {
    const Vec3 d = position - zone.center;
    // Height is ignored, and overlapping zones leave the lowest speed; a zone never raises it.
    if (d.x * d.x + d.z * d.z <= zone.radius * zone.radius) speed = std::min(speed, zone.targetSpeed);
  }
  return speed;
}

VehicleInput WaypointDriver::ComputeInput(const VehicleController& v) {
  VehicleInput in;
  if (waypoints.empty() || finished_) {
    in.brakeInput = 1;
    return in;
  }
  const Transform& t = v.transform();
  const Vec3 here = t.position();
  auto flatDistance = [&](const Vec3& p) { return std::hypot(p.x - here.x, p.z - here.z); };
  while (flatDistance(waypoints[index_].position) < arriveRadius) {
    if (index_ + 1 < static_cast<int>(waypoints.size())) {
      ++index_;
    } else if (loop) {
      index_ = 0;
    } else {
      finished_ = true;
      in.brakeInput = 1;
      return in;
    }
    // A looping route of one point returns to the same point, so without this exit the loop would
    // not end while the vehicle is within range.
    if (waypoints.size() == 1) break;
  }
  const Vec3 local = glm::inverse(t.rotation()) * (waypoints[index_].position - here);
  const float angle = glm::degrees(std::atan2(local.x, local.z));
  // Full lock is reached at half the steering angle: with 40 degrees, a point 10 degrees to the
  // right gives 0.5. The floor of 1 avoids dividing by zero.
  in.steerInput = std::clamp(angle / std::max(v.steerAngle * 0.5f, 1.0f), -1.0f, 1.0f);
  // Sharp turns are taken slower.
  const float wanted = TargetSpeedAt(here) * (1.0f - 0.5f * std::min(std::abs(angle) / 90.0f, 1.0f));
  // Example: a target of 30 km/h with the point 45 degrees off becomes 22.5 wanted.
  const float error = wanted - v.speed;
  // Full throttle far below the wanted speed, easing off towards it, braking once clearly above it.
  if (error > 3) {
    in.throttleInput = std::clamp(error / 10.0f, 0.3f, 1.0f);
  } else if (error < -2) {
    in.brakeInput = std::clamp(-error / 15.0f, 0.1f, 1.0f);
  } else {
    // Across this band throttle runs from 0 at an error of -2 to 0.25 at 3, holding speed without
    // touching the brake.
    in.throttleInput = std::clamp(0.1f + error * 0.05f, 0.0f, 0.25f);
  }
  return in;
}

ENGINE_REGISTER_TYPE(Waypoint) {
  type.Field("position", &Waypoint::position);
  type.Field("targetSpeed", &Waypoint::targetSpeed);
}

ENGINE_REGISTER_TYPE(BrakeZone) {
  type.Field("center", &BrakeZone::center);
  type.Field("radius", &BrakeZone::radius);
  type.Field("targetSpeed", &BrakeZone::targetSpeed);
}

ENGINE_REGISTER_TYPE(WaypointDriver) {
  type.Field("waypoints", &WaypointDriver::waypoints);
  type.Field("brakeZones", &WaypointDriver::brakeZones);
  type.Field("loop", &WaypointDriver::loop);
  type.Field("arriveRadius", &WaypointDriver::arriveRadius);
  type.Method("Restart", &WaypointDriver::Restart);
}

}  // namespace engine
