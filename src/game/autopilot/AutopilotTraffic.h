// What the autopilot minds on a street of the open world: the traffic lights and stop signs whose stop lines its
// route crosses, and everything that moves (patrol cars and pedestrians). Each frame it says how far along the
// route the car may go at most: up to a red light's line, up to a stop sign's line until the car has stood there
// long enough, and up to a few metres short of whatever is, or is about to be, in the car's way.
//
// Lights: all lights of a city run one cycle in step (red, yellow, green, three seconds each); only leaving a
// light's volume over its line on red is a fault, and yellow here leads to green. So the car goes on yellow, and
// on green only when it has seen the green begin and can be over the line before it ends; otherwise it waits at
// the line. It never stops with its tail still in a light's volume for something beyond the line: while the way
// past the line is not clear by a car's length, it waits at the line; and before it crosses a line it looks out
// for as long as it needs to clear the volume. Patrol cars are foreseen along their own markers, so one about
// to turn into the car's way is seen before it turns.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotRoute.h"

namespace parkwell {
class TrafficLights;
class StopSignBehaviour;
class NPCWaypointFollow;
}  // namespace parkwell

namespace parkwell::autopilot {

// The car's outline along the route, from its centre.
struct CarShape {
  float front = 2.3f;
  float back = 2.3f;
  float halfWidth = 1.0f;
};

inline constexpr float kNoHold = std::numeric_limits<float>::max();

class TrafficWatch {
 public:
  // The rules whose lines `route` crosses the way they face, and what moves, under `world`.
  void Survey(const engine::SceneObject& world, const Polyline& route);

  // Arc length of the car's centre on the route where it must stand at the latest (kNoHold when the way is
  // clear). `progress` is the car's centre on the route, `speed` its speed (m/s), `now` the game time.
  float HoldAt(const Polyline& route, float progress, float speed, const CarShape& car, double now, float dt);

  // What holds the car now ("red light", "stop sign", "traffic"), for the log; empty when nothing.
  const std::string& holdingFor() const { return holdingFor_; }
  std::size_t ruleCount() const { return lines_.size(); }

 private:
  struct Line {
    float s = 0;  // arc length of the stop line on the route
    engine::Ref<TrafficLights> light;
    engine::Ref<StopSignBehaviour> sign;
    bool wasGreen = false;
    bool seen = false;
    double greenSince = -1;  // when this light's green began, once seen beginning
    double stoodSince = -1;  // stop sign: when the car came to stand at its line
    bool passed = false;
  };
  struct Mover {
    engine::Ref<engine::Transform> transform;
    engine::Ref<NPCWaypointFollow> patrol;  // a patrol car, foreseen along its markers
    float halfLength = 0.3f, halfWidth = 0.3f;
    float horizon = 2;  // s ahead its path is foreseen
    Vec2 last{0, 0}, velocity{0, 0};
    bool seen = false;
  };

  float LineHold(Line& line, float progress, float speed, const CarShape& car, double now);
  // Where `m` will be in `t` seconds.
  static Vec2 Foresee(const Mover& m, float t);
  // Where each mover is and how fast it goes, seen once a frame.
  void WatchMovers(float dt);
  // The nearest arc length (of the car's centre) short of what moves in its way, foreseeing each mover's path
  // for its own horizon or `horizon` seconds, whichever is longer.
  float TrafficHold(const Polyline& route, float progress, const CarShape& car, float horizon) const;

  std::vector<Line> lines_;
  std::vector<Mover> movers_;
  std::string holdingFor_;
};

}  // namespace parkwell::autopilot
