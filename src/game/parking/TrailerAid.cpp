// Parking aids for the trailer: hitch angle, predicted path and the jack-knife warning.
#include "game/parking/TrailerAid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/vehicle/Trailer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/parking/ParkingSensors.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {

engine::Vec3 Ahead(float heading) { return {std::sin(heading), 0, std::cos(heading)}; }

float Wrap(float radians) {
  while (radians > glm::pi<float>()) radians -= 2 * glm::pi<float>();
  while (radians < -glm::pi<float>()) radians += 2 * glm::pi<float>();
  return radians;
}

float Heading(const engine::Vec3& forward) { return std::atan2(forward.x, forward.z); }

// The axles of what carries these wheels, along its own length: the front-most and the rear-most.
bool Axles(const engine::SceneObject& body, float& front, float& rear) {
  front = -1e9f;
  rear = 1e9f;
  for (engine::WheelCollider* w : body.GetComponentsInChildren<engine::WheelCollider>(true)) {
    if (&w->sceneObject() == &body) continue;
    // A trailer's wheels sit under the car's hierarchy but belong to the trailer: count only the nearest owner.
    const engine::VehicleController* owner = nullptr;
    for (const engine::Transform* t = &w->transform(); t && !owner; t = t->parent()) {
      owner = t->sceneObject().GetComponent<engine::VehicleController>();
    }
    if (!owner || &owner->sceneObject() != &body) continue;
    const float z = body.transform().InverseTransformPoint(w->transform().position()).z;
    front = std::max(front, z);
    rear = std::min(rear, z);
  }
  return front > rear - 1e-3f && rear < 1e8f;
}

constexpr int kTrack = 2;  // the trailer's wheels, drawn as two lines

}  // namespace

TrailerAid::Pose TrailerAid::Back(const TrailerGeometry& g, Pose p, float steer, float ds) {
  const engine::Vec3 hitch = engine::Vec3(p.x, 0, p.z) - g.hitchBehind * Ahead(p.heading);
  const engine::Vec3 axle = hitch - g.drawbar * Ahead(p.trailerHeading);
  p.x -= ds * std::sin(p.heading);
  p.z -= ds * std::cos(p.heading);
  p.heading = Wrap(p.heading - ds * std::tan(glm::radians(steer)) / g.wheelBase);
  // The trailer's axle stays where it was across the step, as a wheel that does not slide sideways does, and the
  // trailer turns to reach the tow ball's new place.
  const engine::Vec3 towBall = engine::Vec3(p.x, 0, p.z) - g.hitchBehind * Ahead(p.heading);
  p.trailerHeading = Heading(towBall - axle);
  return p;
}

float TrailerAid::HitchAngle(const Pose& p) { return glm::degrees(Wrap(p.heading - p.trailerHeading)); }

float TrailerAid::JackKnifeAngle(const TrailerGeometry& g) {
  for (float angle = 0.5f; angle < 89.5f; angle += 0.5f) {
    Pose p;
    p.trailerHeading = glm::radians(-angle);
    float best = angle;
    for (float steer : {-g.maxSteer, g.maxSteer}) {
      best = std::min(best, std::fabs(HitchAngle(Back(g, p, steer, 0.02f))));
    }
    if (best >= angle) return angle;  // the most helpful steering no longer closes the angle
  }
  return 90;
}

std::vector<engine::Vec3> TrailerAid::TrailerPath(const TrailerGeometry& g, float hitchDegrees, float steer,
                                                  float length, int points) {
  std::vector<engine::Vec3> out;
  Pose p;
  p.trailerHeading = glm::radians(-hitchDegrees);
  const int sub = 10;
  const float ds = length / static_cast<float>((points - 1) * sub);
  for (int i = 0; i < points; ++i) {
    const engine::Vec3 axle = engine::Vec3(p.x, 0, p.z) - g.hitchBehind * Ahead(p.heading) -
                              g.drawbar * Ahead(p.trailerHeading);
    out.push_back(axle);
    for (int k = 0; k < sub; ++k) p = Back(g, p, steer, ds);
  }
  return out;
}

bool TrailerAid::Measure(TrailerGeometry& g) const {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle || !gm->selectedVehicleController || !gm->selectedVehicleMisc) return false;
  engine::SceneObject* trailerObject = gm->selectedVehicleMisc->trailerObject.get();
  if (!trailerObject || !trailerObject->activeInHierarchy()) return false;
  auto* trailer = trailerObject->GetComponent<engine::Trailer>();
  if (!trailer || !trailer->hitched()) return false;
  float front, rear, trailerFront, trailerRear;
  if (!Axles(*gm->selectedVehicle, front, rear) || !Axles(*trailerObject, trailerFront, trailerRear)) return false;
  g.wheelBase = std::max(front - rear, 0.5f);
  const float ball = gm->selectedVehicle->transform().InverseTransformPoint(trailer->VehicleHitchWorld()).z;
  g.hitchBehind = rear - ball;
  g.drawbar = std::max(trailer->trailerHitch.z - 0.5f * (trailerFront + trailerRear), 0.5f);
  g.maxSteer = gm->selectedVehicleController->steerAngle;
  return true;
}

void TrailerAid::Start() {
  GameManager* gm = GameManager::Instance();
  active_ = gm && gm->selectedMode != 3 && ParkingAidsOn(prefs());
  if (display) display->SetActive(false);
  if (warning) warning->SetActive(false);
  if (!active_) return;
  for (int i = 0; i < kTrack; ++i) {
    engine::SceneObject* o = world().CreateObject("TrailerPath");
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->SetColors({0.35f, 0.8f, 1, 1}, {0.35f, 0.8f, 1, 0.2f});
    line->SetWidth(0.08f, 0.08f);
    o->SetActive(false);
    if (i == 0) path_ = line;
    else second_ = line;
  }
}

void TrailerAid::LateUpdate() {
  if (!active_) return;
  GameManager* gm = GameManager::Instance();
  TrailerGeometry g;
  const engine::VehicleController* controller = gm ? gm->selectedVehicleController.get() : nullptr;
  const bool hitched = Measure(g);
  const bool slow = hitched && controller->engineRunning && controller->speed <= quietAbove;
  const bool backing = slow && (controller->inReverse() || controller->forwardSpeed() < -0.3f);
  if (display) display->SetActive(slow);
  if (!hitched) {
    if (warning) warning->SetActive(false);
    for (auto* line : {path_.get(), second_.get()}) {
      if (line) line->sceneObject().SetActive(false);
    }
    warned_ = false;
    return;
  }
  const engine::Transform& car = gm->selectedVehicle->transform();
  const engine::Transform& trailer = gm->selectedVehicleMisc->trailerObject->transform();
  float front, rear;
  Axles(*gm->selectedVehicle, front, rear);
  Pose p;
  const engine::Vec3 axle = car.TransformPoint({0, 0, rear});
  p.x = axle.x;
  p.z = axle.z;
  p.heading = Heading(car.forward());
  p.trailerHeading = Heading(trailer.forward());
  hitchAngle_ = HitchAngle(p);
  limit_ = JackKnifeAngle(g);
  if (angleText) {
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00b0", static_cast<int>(std::lround(std::fabs(hitchAngle_))));
    angleText->text = text;
  }
  const bool warn = backing && std::fabs(hitchAngle_) >= limit_ - warnBefore;
  if (warn && !warned_) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWarningSound();
  }
  warned_ = warn;
  if (warning) warning->SetActive(warn);
  // The trailer's wheels' path while backing up, on the ground.
  const float ground = backing ? GroundHeight(world(), trailer.position() + engine::Vec3(0, 1.5f, 0), car,
                                              trailer.position().y + 0.1f)
                               : 0;
  for (int side = 0; side < kTrack; ++side) {
    engine::LineRenderer* line = side == 0 ? path_.get() : second_.get();
    if (!line) continue;
    line->sceneObject().SetActive(backing);
    if (!backing) continue;
    std::vector<engine::Vec3> points;
    Pose q = p;
    const float offset = side == 0 ? -0.98f : 0.98f;
    const int n = 30, sub = 6;
    const float ds = pathLength / (n * sub);
    for (int i = 0; i < n; ++i) {
      const engine::Vec3 t = engine::Vec3(q.x, 0, q.z) - g.hitchBehind * Ahead(q.heading) -
                             g.drawbar * Ahead(q.trailerHeading);
      const engine::Vec3 right(std::cos(q.trailerHeading), 0, -std::sin(q.trailerHeading));
      points.push_back(t + offset * right + engine::Vec3(0, ground + 0.04f, 0));
      for (int k = 0; k < sub; ++k) q = Back(g, q, controller->steerDegrees(), ds);
    }
    line->SetPositions(std::move(points));
  }
}

ENGINE_REGISTER_TYPE(TrailerAid) {
  type.Field("display", &TrailerAid::display);
  type.Field("angleText", &TrailerAid::angleText);
  type.Field("warning", &TrailerAid::warning);
  type.Field("quietAbove", &TrailerAid::quietAbove);
  type.Field("warnBefore", &TrailerAid::warnBefore);
  type.Field("pathLength", &TrailerAid::pathLength);
}

}  // namespace parkwell
