// The autopilot's geometry on the ground plane: the lines it drives along, the pure-pursuit steering that keeps
// it on them, and the speeds that corners and the end of a line allow. Plain functions of plain values, so they
// can be checked without a world.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace parkwell::autopilot {

using Vec2 = glm::vec2;  // (x, z) of the world: the ground plane

// A line of points driven in one gear. Arc length s runs from 0 at the first point to length() at the last;
// beyond the ends the line goes on straight along its first and last segments.
class Polyline {
 public:
  Polyline() = default;
  explicit Polyline(std::vector<Vec2> points);

  const std::vector<Vec2>& points() const { return points_; }
  bool empty() const { return points_.size() < 2; }
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  Vec2 PointAt(float s) const;
  // Unit direction of travel at s.
  Vec2 DirectionAt(float s) const;
  // Arc length of the point of the line nearest to p, looked for only within [from - behind, from + ahead]:
  // progress is kept near where the driver was, so a line that passes close to itself cannot make it jump.
  float Project(Vec2 p, float from, float behind, float ahead) const;

  struct Corner {
    float s;      // arc length of the corner point
    float angle;  // how much the line turns there, radians in [0, pi]
  };
  // The corners (inner points) of the line, in order. Each corner's angle includes the turns of the corners
  // within `span` metres of it, so a bend drawn as several short corners counts as the whole bend.
  std::vector<Corner> Corners(float span = 0) const;

 private:
  std::vector<Vec2> points_;
  std::vector<float> cumulative_;  // arc length at each point
};

// The index of the first inner point where the line doubles back (turns by more than 90 degrees), or -1.
int FirstCusp(const std::vector<Vec2>& points);

// Pure pursuit: the steering angle (degrees, positive to the right) that puts the rear axle at `rearAxle`,
// heading `heading` (unit), on the circle through `target`. Forwards and backwards alike: the car turns about a
// point on its rear axle line either way. Right is the heading turned a quarter clockwise seen from above
// (x, z) -> (z, -x), as in the world's left-handed axes.
float PursuitSteerDegrees(Vec2 rearAxle, Vec2 heading, Vec2 target, float wheelbase);

struct SpeedLimits {
  float cruise = 6;        // m/s on straight road
  float cornerMin = 2.5f;  // m/s through a right-angle corner (and anything sharper)
  float approach = 1.5f;   // m/s at most over the approach to a stop (into the bay)
  float approachDistance = 8;  // m before the stop where the approach starts
  float crawl = 0.7f;      // m/s over the last metres before a stop
  float crawlDistance = 2;  // m before the stop where the crawl starts
  float cornerSpan = 6;     // m: corners this close together count as one turn
  float cornerExit = 3;     // m past a corner before its speed no longer holds (the rear axle is through it)
  float decel = 1.8f;       // m/s^2 the plan brakes at, gently
  float stopTolerance = 0.25f;  // m: this close to the stop counts as there
};

// The speed a corner of the given turn allows.
float CornerSpeed(float angle, const SpeedLimits& limits);
// The speed allowed `distance` metres before a point that must be passed at `speedThere`.
float ApproachSpeed(float distance, float speedThere, float decel);
// The target speed on `line` at arc length s, for a stop at its end: corners ahead, then the stop itself.
float TargetSpeed(const Polyline& line, float s, const SpeedLimits& limits);

}  // namespace parkwell::autopilot
