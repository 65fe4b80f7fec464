// A patrol car waits behind what is in its way, at red lights and at stop signs.
#include "game/rules/npc/TrafficCarDriver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/rules/RoadSigns.h"
#include "game/vehicle/CameraBehaviours.h"
#include "game/rules/TrafficLights.h"

namespace parkwell {

namespace {
// Heading within this of a light's own direction (cosine): the car is coming up the light's lane.
constexpr float kSameWay = 0.7f;
// The strip it keeps clear is at a car's body height: above kerbs and the road, below signs and signal arms.
constexpr float kClearHeight = 1.0f;
constexpr float kClearHalfHeight = 0.6f;
constexpr float kLaneWidth = 5;     // a city lane; a street is two
constexpr float kStreetWidth = 10;
}  // namespace

void TrafficCarDriver::Awake() {
  if (!patrol) patrol = GetComponent<NPCWaypointFollow>();
  if (!patrol) {
    engine::log::Error("Traffic car '{}' has no patrol to hold: it stands where it is", sceneObject().path());
  }
}

void TrafficCarDriver::Update() {
  if (!patrol) return;
  const TrafficLights* light = RuleAtTheLine<TrafficLights>();
  const bool red = light && !(light->greenLight && light->greenLight->activeSelf());
  // The stop sign's clock runs whatever else holds the car, so a car that queued at the line goes on in time.
  const bool atStop = AtAStopSign();
  holding_ = SomethingAhead() || red || atStop || MustGiveWay();
  patrol->SetEnabled(!holding_);
  BrakeZoneSpeed();
}

bool TrafficCarDriver::MustGiveWay() const {
  const YieldSignBehaviour* sign = RuleAtTheLine<YieldSignBehaviour>();
  if (!sign) return false;
  // The junction lies past the line, one lane to the left of the sign's lane; the crossing road runs across it.
  // Any body on it there (the player's car, another patrol) has the way.
  const engine::Transform& lane = sign->transform();
  const auto* volume = sign->GetComponent<engine::BoxCollider>();
  const float line = volume ? engine::Vec3(volume->center).z + engine::Vec3(volume->size).z / 2 : 0;
  const engine::Vec3 centre = lane.TransformPoint({-kLaneWidth / 2, kClearHeight, line + kStreetWidth / 2 + 3});
  const engine::RigidBody* own = GetComponent<engine::RigidBody>();
  for (engine::Collider* c : engine::PhysicsSystem::Of(world()).OverlapBox(
           centre, {giveWayReach, kClearHalfHeight, kStreetWidth / 2}, lane.rotation(), engine::kDefaultRaycastLayers,
           engine::QueryTriggers::Ignore)) {
    const engine::RigidBody* body = c->attachedRigidbody();
    if (body && body != own) return true;
  }
  return false;
}

void TrafficCarDriver::BrakeZoneSpeed() {
  const engine::Transform& t = transform();
  float limit = -1;
  for (engine::Collider* c : engine::PhysicsSystem::Of(world()).OverlapBox(
           t.position() + engine::Vec3(0, kClearHeight, 0), {0.3f, 0.3f, 0.3f}, t.rotation(),
           engine::kDefaultRaycastLayers, engine::QueryTriggers::Collide)) {
    if (const auto* zone = c->sceneObject().GetComponent<AIBrakeZone>(); zone && c->isTrigger) {
      limit = limit < 0 ? zone->targetSpeed : std::min(limit, zone->targetSpeed);
    }
  }
  if (cruise_ < 0) cruise_ = patrol->speed;
  patrol->speed = limit < 0 ? cruise_ : std::min(cruise_, limit / 3.6f);
}

bool TrafficCarDriver::SomethingAhead() const {
  const engine::Transform& t = transform();
  const engine::Vec3 centre =
      t.position() + t.forward() * (frontOffset + lookAhead / 2) + engine::Vec3(0, kClearHeight, 0);
  const engine::RigidBody* own = GetComponent<engine::RigidBody>();
  for (engine::Collider* c : engine::PhysicsSystem::Of(world()).OverlapBox(
           centre, {halfWidth, kClearHalfHeight, lookAhead / 2}, t.rotation(), engine::kDefaultRaycastLayers,
           engine::QueryTriggers::Ignore)) {
    const engine::RigidBody* body = c->attachedRigidbody();
    if (body == own && own) continue;
    if (body || c->sceneObject().GetComponent<NPCBehaviour>()) return true;
  }
  return false;
}

template <class T>
T* TrafficCarDriver::RuleAtTheLine() const {
  const engine::Transform& t = transform();
  const engine::Vec3 front = t.position() + t.forward() * frontOffset + engine::Vec3(0, kClearHeight, 0);
  for (engine::Collider* c : engine::PhysicsSystem::Of(world()).OverlapBox(
           front, {0.3f, 0.3f, 0.3f}, t.rotation(), engine::kDefaultRaycastLayers, engine::QueryTriggers::Collide)) {
    auto* rule = c->sceneObject().GetComponent<T>();
    const auto* volume = dynamic_cast<const engine::BoxCollider*>(c);
    if (!rule || !volume || !c->isTrigger) continue;
    const engine::Transform& lane = rule->transform();
    if (glm::dot(lane.forward(), t.forward()) < kSameWay) continue;
    const engine::Vec3 centre = volume->center, size = volume->size;
    const float line = centre.z + size.z / 2;
    if (lane.InverseTransformPoint(front).z >= line - stopLineGap) return rule;
  }
  return nullptr;
}

bool TrafficCarDriver::AtAStopSign() {
  StopSignBehaviour* sign = RuleAtTheLine<StopSignBehaviour>();
  if (!sign) {
    stoppedAt_ = nullptr;
    return false;
  }
  if (stoppedAt_.get() != &sign->sceneObject()) {
    stoppedAt_ = &sign->sceneObject();
    standUntil_ = time().time + stopSeconds;
  }
  return time().time < standUntil_;
}

ENGINE_REGISTER_TYPE(TrafficCarDriver) {
  type.Field("frontOffset", &TrafficCarDriver::frontOffset);
  type.Field("lookAhead", &TrafficCarDriver::lookAhead);
  type.Field("halfWidth", &TrafficCarDriver::halfWidth);
  type.Field("stopLineGap", &TrafficCarDriver::stopLineGap);
  type.Field("stopSeconds", &TrafficCarDriver::stopSeconds);
  type.Field("giveWayReach", &TrafficCarDriver::giveWayReach);
  type.Field("patrol", &TrafficCarDriver::patrol);
}

}  // namespace parkwell
