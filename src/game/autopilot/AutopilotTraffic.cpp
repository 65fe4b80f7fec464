// The autopilot's eye on the traffic: stop lines on its route, lights, stop signs and what moves.
#include "game/autopilot/AutopilotTraffic.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/rules/npc/TrafficCarDriver.h"
#include "game/rules/npc/Walkers.h"
#include "game/rules/TrafficLights.h"
#include "game/rules/RoadSigns.h"

namespace parkwell::autopilot {

namespace {

constexpr float kSameWay = 0.7f;        // cosine: the route crosses a line the way its lane runs
constexpr float kLineGap = 1.0f;        // m the front stays short of a stop line
constexpr float kPhaseSeconds = 3;      // each colour of the lights' cycle
constexpr float kGreenMargin = 0.8f;    // s to spare when it goes on green
constexpr float kPastLine = 0.6f;       // m the tail must be past a line to be out of its volume
constexpr float kStopSeconds = 3.5f;    // s standing at a stop sign's line (the sign wants three)
constexpr float kStanding = 0.3f;       // m/s
constexpr float kAtTheLine = 1.2f;      // m from the stopping point that counts as standing at the line
constexpr float kWatchRange = 40;       // m ahead of the car's centre it minds rules and traffic
constexpr float kSideMargin = 0.7f;     // m kept between the car's side and what passes it
constexpr float kGapBehind = 2.5f;      // m kept before what is in the way
constexpr float kForesightStep = 0.5f;  // s between foreseen positions of a mover
constexpr float kBrake = 3.0f;          // m/s^2 it can brake at without fuss
constexpr float kVolumeReach = 1.0f;    // m: about a car's half width
constexpr float kClearingSpeed = 3.0f;  // m/s it counts on at least while clearing a line's volume
constexpr float kClearingMargin = 1.0f; // s to spare beyond that

Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The arc length where the route crosses the segment a-b, heading within kSameWay of `along`; -1 if it does not.
float Crossing(const Polyline& route, Vec2 a, Vec2 b, Vec2 along) {
  const auto& p = route.points();
  float s = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const Vec2 d = p[i + 1] - p[i], e = b - a;
    const float length = glm::length(d);
    const float denominator = Cross(d, e);
    if (std::abs(denominator) > 1e-6f && glm::dot(d / length, along) > kSameWay) {
      const float t = Cross(a - p[i], e) / denominator, u = Cross(a - p[i], d) / denominator;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return s + t * length;
    }
    s += length;
  }
  return -1;
}

bool Lit(const engine::Ref<engine::SceneObject>& lamp) { return lamp && lamp->activeSelf(); }

}  // namespace

void TrafficWatch::Survey(const engine::SceneObject& world, const Polyline& route) {
  lines_.clear();
  movers_.clear();
  const auto addLine = [&](engine::Behaviour& rule, Line line) {
    const auto* volume = rule.GetComponent<engine::BoxCollider>();
    if (!volume || !volume->isTrigger) return;
    // The line is the volume's far end, across its width, in the frame of the lane it rules.
    const engine::Transform& lane = rule.transform();
    const engine::Vec3 centre = volume->center, size = volume->size;
    // Widened by a car's half width: a car whose side is in the volume is in it.
    const float z = centre.z + size.z / 2, half = size.x / 2 + kVolumeReach;
    const Vec2 a = Flat(lane.TransformPoint(engine::Vec3(centre.x - half, 0, z)));
    const Vec2 b = Flat(lane.TransformPoint(engine::Vec3(centre.x + half, 0, z)));
    line.s = Crossing(route, a, b, glm::normalize(Flat(lane.forward())));
    if (line.s >= 0) lines_.push_back(line);
  };
  for (TrafficLights* light : world.GetComponentsInChildren<TrafficLights>(true)) {
    Line line;
    line.light = light;
    addLine(*light, line);
  }
  for (StopSignBehaviour* sign : world.GetComponentsInChildren<StopSignBehaviour>(true)) {
    Line line;
    line.sign = sign;
    addLine(*sign, line);
  }
  std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.s < b.s; });

  for (NPCWaypointFollow* patrol : world.GetComponentsInChildren<NPCWaypointFollow>(true)) {
    Mover m;
    m.transform = &patrol->transform();
    m.patrol = patrol;
    const auto* driver = patrol->GetComponent<TrafficCarDriver>();
    m.halfLength = driver ? driver->frontOffset : 2.4f;
    m.halfWidth = driver ? driver->halfWidth : 1.0f;
    m.horizon = 2;
    movers_.push_back(m);
  }
  for (NPCBehaviour* walker : world.GetComponentsInChildren<NPCBehaviour>(true)) {
    Mover m;
    m.transform = &walker->transform();
    m.horizon = 3;  // a pedestrian about to step off the kerb is already in the way
    movers_.push_back(m);
  }
}

float TrafficWatch::LineHold(Line& line, float progress, float speed, const CarShape& car, double now) {
  // The light is watched from the start, so the beginning of its green is known once it has come round.
  if (line.light) {
    const bool green = Lit(line.light->greenLight);
    if (green && !line.wasGreen && line.seen) line.greenSince = now;
    line.wasGreen = green;
    line.seen = true;
  }
  if (line.passed) return kNoHold;
  if (progress - car.back > line.s + kPastLine) {
    line.passed = true;
    return kNoHold;
  }
  const float front = progress + car.front;
  if (front > line.s - 0.2f) return kNoHold;  // over the line: on, and out of its volume
  if (line.s - front > kWatchRange) return kNoHold;
  const float stopAt = line.s - kLineGap - car.front;
  if (line.sign) {
    if (line.stoodSince < 0 && speed < kStanding && std::abs(progress - stopAt) < kAtTheLine) line.stoodSince = now;
    if (line.stoodSince >= 0 && now - line.stoodSince >= kStopSeconds) return kNoHold;
    holdingFor_ = "stop sign";
    return stopAt;
  }
  if (Lit(line.light->yellowLight)) return kNoHold;  // green follows
  if (Lit(line.light->greenLight) && line.greenSince >= 0) {
    // Keeping its speed or speeding up from where it is, whichever is sooner, until its tail is over the line.
    const float clear = std::max(line.s + car.back + kPastLine - progress, 0.0f);
    const float need = std::min(speed > 0.1f ? clear / speed : 1e6f, std::sqrt(2 * clear / 1.2f));
    if (kPhaseSeconds - static_cast<float>(now - line.greenSince) > need + kGreenMargin) return kNoHold;
  }
  // Too close to stop short of the line at a gentle brake: on, and over it.
  if (Lit(line.light->greenLight) && speed * speed / (2 * kBrake) > stopAt - progress + 0.5f) return kNoHold;
  holdingFor_ = Lit(line.light->greenLight) ? "the end of the green" : "red light";
  return stopAt;
}

void TrafficWatch::WatchMovers(float dt) {
  for (Mover& m : movers_) {
    if (!m.transform) continue;
    const Vec2 p = Flat(m.transform->position());
    if (m.seen && dt > 0) m.velocity = (p - m.last) / dt;
    m.last = p;
    m.seen = true;
  }
}

Vec2 TrafficWatch::Foresee(const Mover& m, float t) {
  if (!m.patrol || m.patrol->wayPoints.empty()) return m.last + m.velocity * t;
  // A patrol keeps to its markers: it is foreseen round its corners at the speed it goes now (standing still at
  // a red light or behind a car, it stays where it is).
  float left = glm::length(m.velocity) * t;
  Vec2 at = m.last;
  const int count = m.patrol->CountWaypoints();
  for (int k = 0; k < count && left > 0; ++k) {
    const Vec2 next = Flat(m.patrol->GetWaypoint((m.patrol->waypointIndex + k) % count));
    const float d = glm::distance(at, next);
    if (d >= left) return at + (next - at) * (left / d);
    left -= d;
    at = next;
  }
  return at;
}

float TrafficWatch::TrafficHold(const Polyline& route, float progress, const CarShape& car, float horizon) const {
  float hold = kNoHold;
  for (const Mover& m : movers_) {
    if (!m.transform || !m.seen) continue;
    const float until = std::max(m.horizon, horizon);
    for (float t = 0; t <= until + 1e-3f; t += kForesightStep) {
      const Vec2 q = Foresee(m, t);
      const float s = route.Project(q, progress, car.back, kWatchRange);
      const float lateral = glm::distance(q, route.PointAt(s));
      if (lateral > car.halfWidth + m.halfWidth + kSideMargin) continue;
      // Only what is ahead of the car's middle: what comes up behind it waits for it.
      if (s + m.halfLength < progress + car.front * 0.5f) continue;
      hold = std::min(hold, s - m.halfLength - kGapBehind - car.front);
    }
  }
  return hold;
}

float TrafficWatch::HoldAt(const Polyline& route, float progress, float speed, const CarShape& car, double now,
                           float dt) {
  holdingFor_.clear();
  float hold = kNoHold;
  for (Line& line : lines_) hold = std::min(hold, LineHold(line, progress, speed, car, now));
  const std::string rules = holdingFor_;
  WatchMovers(dt);
  float traffic = TrafficHold(route, progress, car, 0);
  // Not into a junction that it cannot leave: a car standing over a line with its tail in the volume would leave
  // it later, maybe on red. So before it crosses a line it looks out for as long as it needs to be clear of the
  // volume, and waits at the line if anything will then be in its way (a patrol turning into the street it
  // turns into, say), as long as it can still stop there gently.
  for (const Line& line : lines_) {
    if (line.passed || progress + car.front > line.s - 0.2f) continue;
    const float stopAt = line.s - kLineGap - car.front;
    const float clearOf = line.s + car.back + kPastLine;
    float ahead = traffic;
    if (line.s - progress <= kWatchRange && speed * speed / (2 * kBrake) <= stopAt - progress + 0.5f) {
      const float seconds = (clearOf + car.front + kGapBehind - progress) / std::max(speed, kClearingSpeed);
      ahead = std::min(ahead, TrafficHold(route, progress, car, seconds + kClearingMargin));
    }
    if (ahead < clearOf) traffic = std::min(traffic, stopAt);
  }
  if (traffic < hold) {
    hold = traffic;
    holdingFor_ = "traffic";
  } else {
    holdingFor_ = rules;
  }
  return hold;
}

}  // namespace parkwell::autopilot
