// Riding the level's lifts.
#include "game/autopilot/AutopilotLift.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "game/gadgets/lifts/Lifts.h"

namespace parkwell::autopilot {

namespace {
constexpr float kOnPlatform = 1.0f;   // m from the platform's centre that a marker counts as on it
constexpr float kStillness = 0.005f;  // m a platform may move in a frame and still count as standing
constexpr float kDriveOn = 0.8f;      // m past the platform's centre the car stops
}  // namespace

std::vector<LiftStop> FindLifts(const engine::SceneObject& level) {
  std::vector<LiftStop> out;
  const auto add = [&out](const engine::Behaviour* b) {
    engine::SceneObject& platform = b->sceneObject();
    const engine::Vec3 p = platform.transform().position();
    out.push_back({&platform, {p.x, p.z}, p.y});
  };
  for (const auto* b : level.GetComponentsInChildren<ElevatorBehaviour>(true)) add(b);
  for (const auto* b : level.GetComponentsInChildren<LiftAnimation>(true)) add(b);
  for (const auto* b : level.GetComponentsInChildren<LiftAnimationBehaviour>(true)) add(b);
  return out;
}

std::vector<Ride> SplitAtLifts(std::vector<Vec2>& points, const std::vector<LiftStop>& lifts) {
  std::vector<Ride> rides;
  std::size_t start = 0;
  const LiftStop* previous = nullptr;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const LiftStop* on = nullptr;
    for (const LiftStop& lift : lifts) {
      if (glm::distance(points[i], lift.centre) <= kOnPlatform) on = &lift;
    }
    if (on && on != previous) {
      std::vector<Vec2> piece(points.begin() + static_cast<std::ptrdiff_t>(start),
                              points.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      // As a driver does: on up to the far end of the platform, leaving the near end clear behind the car.
      if (piece.size() >= 2 && glm::distance(piece.back(), piece[piece.size() - 2]) > 1e-3f) {
        piece.back() += glm::normalize(piece.back() - piece[piece.size() - 2]) * kDriveOn;
      }
      rides.push_back({std::move(piece), *on});
      start = i;
    }
    previous = on;
  }
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start));
  return rides;
}

void LiftWait::Begin(const LiftStop& lift) {
  lift_ = lift;
  lastY_ = lift.platform ? lift.platform->transform().position().y : 0;
  still_ = waited_ = 0;
}

bool LiftWait::Arrived(float dt) {
  waited_ += dt;
  if (!lift_.platform) return true;  // nothing left to wait for
  const float y = lift_.platform->transform().position().y;
  still_ = std::abs(y - lastY_) <= kStillness ? still_ + dt : 0;
  lastY_ = y;
  return std::abs(y - lift_.boardedAt) >= kCarried && still_ >= kSettled;
}

}  // namespace parkwell::autopilot
