// Lines, pure-pursuit steering and the speed plan of the autopilot.
#include "game/autopilot/AutopilotRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace parkwell::autopilot {

namespace {
constexpr float kPi = 3.14159265f;

// A vector too short to have a direction becomes (0, 1), so callers never divide by zero or pass
// on NaN.
Vec2 Unit(Vec2 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec2(0, 1);
}
}  // namespace

Polyline::Polyline(std::vector<Vec2> points) {
  // Repeated points give no direction: drop them.
  for (const Vec2& p : points) {
    if (points_.empty() || glm::distance(points_.back(), p) > 1e-3f) points_.push_back(p);
  }
  // cumulative_ runs parallel to points_ and holds the arc length at each point. As repeats are
  // gone it strictly increases, which PointAt's division relies on.
  float s = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) s += glm::distance(points_[i - 1], points_[i]);
    cumulative_.push_back(s);
  }
}

// Arc lengths outside the line continue straight along the end segments: on a 10 m line, s = 12
// lies 2 m past the last point and s = -1 lies 1 m before the first.
Vec2 Polyline::PointAt(float s) const {
  if (points_.empty()) return {0, 0};
  if (points_.size() == 1) return points_.front();
  if (s <= 0) return points_[0] + DirectionAt(0) * s;
  if (s >= length()) return points_.back() + DirectionAt(length()) * (s - length());
  // Here s lies strictly between 0 and length(), so i is at least 1 and at most the last index.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());  // segment i-1 .. i
  const float t = (s - cumulative_[i - 1]) / (cumulative_[i] - cumulative_[i - 1]);
  return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

// Exactly on an inner marker this gives the outgoing segment's direction; past the end it keeps
// the last one.
Vec2 Polyline::DirectionAt(float s) const {
  if (points_.size() < 2) return {0, 1};
  std::size_t i = 1;
  while (i + 1 < points_.size() && cumulative_[i] <= s) ++i;
  return Unit(points_[i] - points_[i - 1]);
}

// Searches only the arc lengths from `from - behind` to `from + ahead`, so where the line doubles
// back or crosses itself the result cannot jump to a distant stretch that happens to be nearer.
// The result can be negative or exceed length().
float Polyline::Project(Vec2 p, float from, float behind, float ahead) const {
  if (points_.size() < 2) return 0;
  const float lo = from - behind, hi = from + ahead;
  float best = std::clamp(from, 0.0f, length());
  float bestDistance = std::numeric_limits<float>::max();
  const std::size_t last = points_.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const float s0 = cumulative_[i], s1 = cumulative_[i + 1];
    if (s1 < lo || s0 > hi) continue;
    const Vec2 a = points_[i], d = points_[i + 1] - points_[i];
    const float segment = s1 - s0;
    float t = glm::dot(p - a, d) / (segment * segment);
    // The first and last segments go on past their ends, so a car that overshoots still measures its way.
    const float tMin = i == 0 ? -1e6f : 0.0f, tMax = i + 1 == last ? 1e6f : 1.0f;
    t = std::clamp(t, tMin, tMax);
    // The distance is measured after clamping to the window, so segments compete by points that
    // may really be returned.
    const float s = std::clamp(s0 + t * segment, lo, hi);
    const float dist = glm::distance(p, PointAt(s));
    if (dist < bestDistance) {
      bestDistance = dist;
      best = s;
    }
  }
  return best;
}

std::vector<Polyline::Corner> Polyline::Corners(float span) const {
  std::vector<Corner> own;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    const Vec2 in = Unit(points_[i] - points_[i - 1]), outDir = Unit(points_[i + 1] - points_[i]);
    own.push_back({cumulative_[i], std::acos(std::clamp(glm::dot(in, outDir), -1.0f, 1.0f))});
  }
  // Sums read the untouched `own` angles, so widened corners don't feed each other. Two 45-degree
  // markers within `span` each count as 90; turns are unsigned, so an S-bend adds up too.
  std::vector<Corner> out = own;
  for (Corner& c : out) {
    c.angle = 0;
    for (const Corner& o : own) {
      if (std::abs(o.s - c.s) <= span) c.angle += o.angle;
    }
    c.angle = std::min(c.angle, kPi);
  }
  return out;
}

// The index refers to the list as passed in, repeats included; -1 means no turn beyond 90 degrees.
// An exact right angle doesn't count.
int FirstCusp(const std::vector<Vec2>& points) {
  const auto same = [](Vec2 a, Vec2 b) { return glm::distance(a, b) <= 1e-3f; };
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    // Against the nearest different markers on either side, so a repeated marker cannot hide a turn.
    std::size_t before = i, after = i;
    while (before > 0 && same(points[before], points[i])) --before;
    while (after + 1 < points.size() && same(points[after], points[i])) ++after;
    if (same(points[before], points[i]) || same(points[after], points[i])) continue;
    if (glm::dot(points[i] - points[before], points[after] - points[i]) < 0) return static_cast<int>(i);
  }
  return -1;
}

// Positive angles steer right. With a 2.6 m wheelbase and a target 4 m ahead and 2 m right,
// curvature is 4 / 20 = 0.2 and the angle atan(0.52), about 27.5 degrees.
float PursuitSteerDegrees(Vec2 rearAxle, Vec2 heading, Vec2 target, float wheelbase) {
  const Vec2 h = Unit(heading);
  const Vec2 right(h.y, -h.x);
  const Vec2 d = target - rearAxle;
  const float lateral = glm::dot(d, right);
  const float distanceSq = glm::dot(d, d);
  if (distanceSq < 1e-6f) return 0;
  // The circle tangent to the heading at the rear axle through the target has curvature 2 y / d^2.
  const float curvature = 2 * lateral / distanceSq;
  return std::atan(curvature * wheelbase) * 180.0f / kPi;
}

// Linear in the angle, and constant from 90 degrees up: cruise 22 and cornerMin 9 give 15.5 at 45
// degrees.
float CornerSpeed(float angle, const SpeedLimits& limits) {
  const float t = std::clamp(angle / (kPi / 2), 0.0f, 1.0f);
  return limits.cruise + (limits.cornerMin - limits.cruise) * t;
}

// The highest speed from which braking at `decel` still reaches `speedThere` in time. A negative
// distance yields `speedThere`, which holds the corner's speed until cornerExit is behind.
float ApproachSpeed(float distance, float speedThere, float decel) {
  return std::sqrt(speedThere * speedThere + 2 * decel * std::max(distance, 0.0f));
}

float TargetSpeed(const Polyline& line, float s, const SpeedLimits& limits) {
  const float remaining = line.length() - s;
  if (remaining <= limits.stopTolerance) return 0;
  float v = limits.cruise;
  for (const Polyline::Corner& c : line.Corners(limits.cornerSpan)) {
    if (c.s < s - limits.cornerExit) continue;  // passed, and the car is out of it
    v = std::min(v, ApproachSpeed(c.s - s, CornerSpeed(c.angle, limits), limits.decel));
  }
  v = std::min(v, ApproachSpeed(remaining - limits.stopTolerance, 0, limits.decel));
  if (remaining < limits.approachDistance) v = std::min(v, limits.approach);
  if (remaining < limits.crawlDistance) v = std::min(v, limits.crawl);
  // The braking curve falls to zero at the tolerance, so this floor keeps the car creeping until
  // the early return asks for a stop.
  return std::max(v, std::min(limits.crawl, limits.cruise));
}

}  // namespace parkwell::autopilot
