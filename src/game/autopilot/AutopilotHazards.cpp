// Stops for middle cut scenes and holds for cranes and closed crossings.
#include "game/autopilot/AutopilotHazards.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotTraffic.h"
#include "game/gadgets/CraneBehaviour.h"
#include "game/gadgets/DoorTriggerBehaviour.h"
#include "game/parking/ParkingPointBehaviour.h"

namespace parkwell::autopilot {

namespace {

constexpr float kStopOnLine = 1.5f;   // m between a stop's centre and the nearest marker of the line
constexpr float kHoldOnLine = 3.0f;   // m a hold mark may lie beside the line
constexpr const char* kHoldName = "AutopilotHold";

Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

void FindHolds(const engine::SceneObject& o, std::vector<Vec2>& out) {
  for (engine::Transform* child : o.transform().children()) {
    engine::SceneObject& c = child->sceneObject();
    if (c.name() == kHoldName) out.push_back(Flat(c.transform().position()));
    FindHolds(c, out);
  }
}

}  // namespace

void HazardWatch::Survey(const engine::SceneObject& level) {
  stops_.clear();
  holds_.clear();
  cranes_.clear();
  doors_.clear();
  controlsTaken_ = false;
  for (ParkingPointBehaviour* p : level.GetComponentsInChildren<ParkingPointBehaviour>(true)) {
    if (!p->canWin) stops_.push_back({Flat(p->transform().position()), engine::Ref<ParkingPointBehaviour>(p)});
  }
  FindHolds(level, holds_);
  for (CraneBehaviour* c : level.GetComponentsInChildren<CraneBehaviour>(true)) cranes_.emplace_back(c);
  for (DoorTriggerBehaviour* d : level.GetComponentsInChildren<DoorTriggerBehaviour>(true)) doors_.emplace_back(d);
}

std::vector<Polyline> HazardWatch::SplitAtStops(std::vector<Vec2>& points) const {
  std::vector<Polyline> out;
  std::size_t begin = 0;
  for (const Stop& stop : stops_) {
    std::size_t best = points.size();
    float nearest = kStopOnLine;
    for (std::size_t i = begin + 1; i + 1 < points.size(); ++i) {
      const float d = glm::distance(points[i], stop.centre);
      if (d <= nearest) {
        nearest = d;
        best = i;
      }
    }
    if (best == points.size()) continue;  // not on the line: the car never stops there
    points[best] = stop.centre;
    out.emplace_back(std::vector<Vec2>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                       points.begin() + static_cast<std::ptrdiff_t>(best) + 1));
    begin = best;
  }
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(begin));
  return out;
}

void HazardWatch::ArriveAtStop() { controlsTaken_ = false; }

bool HazardWatch::StopServed() const {
  if (controlsTaken_) return true;
  // The bay the car stands in is put away when its scene starts: gone without the scene is served too.
  for (const Stop& stop : stops_) {
    if (stop.bay && stop.bay->sceneObject().activeInHierarchy()) return false;
  }
  return true;
}

bool HazardWatch::RoadClosed() const {
  for (const auto& crane : cranes_) {
    if (!crane) continue;
    const auto& props = crane->propObjs;
    const auto i = static_cast<std::size_t>(crane->propIndex);
    if (i < props.size() && props[i] && props[i]->activeInHierarchy()) return true;
  }
  return std::any_of(doors_.begin(), doors_.end(), [](const auto& d) { return d && !d->deathTriggerActiveState; });
}

float HazardWatch::HoldAt(const Polyline& line, float progress, float front) const {
  if (holds_.empty() || !RoadClosed()) return kNoHold;
  float hold = kNoHold;
  for (const Vec2& mark : holds_) {
    const float s = line.Project(mark, 0, 1e6f, 1e6f);
    if (glm::distance(line.PointAt(s), mark) > kHoldOnLine) continue;
    const float centre = s - front;
    if (progress > centre + 0.5f) continue;  // the nose is past it: drive on through
    hold = std::min(hold, centre);
  }
  return hold;
}

}  // namespace parkwell::autopilot
