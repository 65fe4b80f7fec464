// Taxi stops and reverse starts for the autopilot.
#include "game/autopilot/AutopilotChallenge.h"

#include <glm/geometric.hpp>

#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gadgets/passengers/PassengerStops.h"

namespace parkwell::autopilot {

namespace {
constexpr float kOnTheLine = 3;   // m: a stop further from the line is not on the way
constexpr float kJustPassed = 2;  // m: a stop this little behind the car still holds it (it stands on it)
constexpr float kGentle = 0.7f;   // cosine: a bend of less than 45 degrees at a marker is part of an arc
}  // namespace

void PassengerWatch::Survey(const engine::SceneObject& level) {
  stops_.clear();
  for (PassengerStop* stop : level.GetComponentsInChildren<PassengerStop>(true)) stops_.emplace_back(stop);
}

float PassengerWatch::HoldAt(const Polyline& line, float progress) const {
  float hold = kNoHold;
  for (const auto& stop : stops_) {
    if (!stop || stop->done()) continue;
    const engine::Vec3 at3 = stop->transform().position();
    const Vec2 at(at3.x, at3.z);
    const float s = line.Project(at, progress, kJustPassed, 1e6f);
    if (glm::distance(line.PointAt(s), at) > kOnTheLine || s < progress - kJustPassed) continue;
    hold = std::min(hold, s);
  }
  return hold;
}

std::vector<Vec2> TakeReverseStart(std::vector<Vec2>& points, Vec2 forward) {
  if (points.size() < 3 || glm::dot(points[1] - points[0], forward) >= 0) return {};
  // Backed along while the line bends gently (an arc out of the bay); the first sharp turn, a corner or the
  // marker where it doubles back, ends the backing.
  std::size_t end = 1;
  while (end + 1 < points.size()) {
    const Vec2 in = points[end] - points[end - 1], out = points[end + 1] - points[end];
    const float lengths = glm::length(in) * glm::length(out);
    if (lengths > 1e-6f && glm::dot(in, out) < kGentle * lengths) break;
    ++end;
  }
  if (end + 1 >= points.size()) end = 1;  // bends gently all the way: only its first leg
  std::vector<Vec2> back(points.begin(), points.begin() + end + 1);
  points.erase(points.begin(), points.begin() + end);
  return back;
}

}  // namespace parkwell::autopilot

namespace parkwell {

bool Autopilot::StartsInReverse(const GameManager& gm) {
  return gm.levelInfo && gm.levelInfo->useManualReverseLevelStart && gm.selectedVehicleController &&
         gm.selectedVehicleController->manualReverse;
}

}  // namespace parkwell
