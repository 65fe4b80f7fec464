// Taxi stops and reverse starts for the autopilot.
#include "game/autopilot/AutopilotChallenge.h"

#include <glm/geometric.hpp>

#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/npc/PassengerStops.h"

namespace parkwell::autopilot {

namespace {
constexpr float kOnTheLine = 3;   // m: a stop further from the line is not on the way
constexpr float kJustPassed = 2;  // m: a stop this little behind the car still holds it (it stands on it)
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

std::vector<Vec2> TakeReverseStart(std::vector<Vec2>& points) {
  if (points.size() < 3) return {};
  // Out of the bay up to where the line doubles back (the car then faces along the way on); a line that never
  // does is backed along its first leg only.
  const int cusp = FirstCusp(points);
  const std::size_t end = cusp > 0 ? static_cast<std::size_t>(cusp) : 1;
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
