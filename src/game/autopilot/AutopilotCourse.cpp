// Checking a guide line against the level's checkpoint chains and fuel pickups.
#include "game/autopilot/AutopilotCourse.h"

#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/checkpoints/Checkpoints.h"
#include "game/vehicle/FuelAtStart.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell::autopilot {

namespace {

Vec2 Flat(const engine::Transform& t) { return {t.position().x, t.position().z}; }

// How far from its centre a car's centre may pass and still touch the object's trigger: half the gate's width
// for a box, the radius for a sphere, with a metre of the car's own half width.
float Reach(const engine::SceneObject& o) {
  constexpr float kCarHalfWidth = 1.0f;
  if (const auto* box = o.GetComponent<engine::BoxCollider>()) return static_cast<const engine::Vec3&>(box->size).x * 0.5f + kCarHalfWidth;
  if (const auto* sphere = o.GetComponent<engine::SphereCollider>()) return static_cast<float>(sphere->radius) + kCarHalfWidth;
  return kCarHalfWidth;
}

struct OnLine {
  float s = 0;        // arc length of the nearest point of the line
  float offset = 0;   // distance from it
};

OnLine Nearest(const Polyline& line, Vec2 p) {
  const float s = line.Project(p, 0, 1e6f, 1e6f);
  return {s, glm::distance(line.PointAt(s), p)};
}

std::string Sentence(const char* format, const std::string& name, float value) {
  char text[160];
  std::snprintf(text, sizeof text, format, name.c_str(), value);
  return text;
}

}  // namespace

std::vector<std::string> CourseProblems(const engine::SceneObject& level, const std::vector<Vec2>& points) {
  std::vector<std::string> problems;
  if (points.size() < 2) return problems;
  const Polyline line(points);
  for (const CheckpointManager* chain : level.GetComponentsInChildren<CheckpointManager>(true)) {
    float previous = -std::numeric_limits<float>::infinity();
    for (const auto& checkpoint : chain->checkpoints) {
      if (!checkpoint) continue;
      const OnLine at = Nearest(line, Flat(checkpoint->transform()));
      if (at.offset > Reach(*checkpoint)) {
        problems.push_back(Sentence("the guide line passes checkpoint '%s' %.1f m off", checkpoint->name(), at.offset));
      } else if (at.s < previous) {
        problems.push_back(Sentence("the guide line reaches checkpoint '%s' before the one listed ahead of it "
                                    "(at %.0f m)", checkpoint->name(), at.s));
      }
      previous = at.s;
    }
  }
  if (!level.GetComponentsInChildren<FuelAtStart>(true).empty()) {
    bool fuelled = false;
    for (const ReFuelVehicle* pickup : level.GetComponentsInChildren<ReFuelVehicle>(true)) {
      fuelled = fuelled || Nearest(line, Flat(pickup->transform())).offset <= Reach(pickup->sceneObject());
    }
    if (!fuelled) problems.push_back("the level starts short of fuel but the guide line passes no fuel pickup");
  }
  return problems;
}

}  // namespace parkwell::autopilot
