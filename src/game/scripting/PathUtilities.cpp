// The editing path and its mover, the prop suspension and the ray-query layer.
#include "game/scripting/PathUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"

namespace parkwell {

// ---------------------------------------------------------------- path

void EditorPath::Awake() {
  points_ = pathPoints;
  if (points_.empty()) {
    for (engine::Transform* child : transform().children()) points_.emplace_back(child);
  }
  if (!showPath || points_.size() < 2) return;
  auto* line = GetComponent<engine::LineRenderer>();
  if (!line) line = sceneObject().AddComponent<engine::LineRenderer>();
  std::vector<engine::Vec3> at;
  for (int i = 0; i < pointCount(); ++i) at.push_back(Point(i));
  line->SetPositions(std::move(at));
  line->loop = loop;
  line->SetWidth(lineWidth, lineWidth);
  line->SetColors(pathColor, pathColor);
}

engine::Vec3 EditorPath::Point(int i) const {
  if (points_.empty()) return transform().position();
  const int n = pointCount();
  const int k = loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
  const engine::Ref<engine::Transform>& p = points_[static_cast<std::size_t>(k)];
  return p ? p->position() : transform().position();
}

int EditorPath::Next(int i) const {
  const int n = pointCount();
  if (n == 0) return 0;
  return loop ? (i + 1) % n : std::min(i + 1, n - 1);
}

void MovePathScript::Start() {
  if (pathToFollow && pathToFollow->pointCount() > 0) {
    currentWayPointID = std::clamp(currentWayPointID, 0, pathToFollow->pointCount() - 1);
  }
}

void MovePathScript::Update() {
  EditorPath* path = pathToFollow.get();
  if (!path || path->pointCount() == 0) return;
  const float dt = time().deltaTime;
  engine::Transform& t = transform();
  const engine::Vec3 target = path->Point(currentWayPointID);
  engine::Vec3 to = target - t.position();
  float distance = glm::length(to);
  if (distance <= reachDistance) {
    const int next = path->Next(currentWayPointID);
    if (next == currentWayPointID) return;  // the end of an open path
    currentWayPointID = next;
    to = path->Point(currentWayPointID) - t.position();
    distance = glm::length(to);
  }
  if (distance <= 1e-5f) return;
  const engine::Vec3 dir = to / distance;
  t.SetPosition(t.position() + dir * std::min(speed * dt, distance));
  const engine::Vec3 flat{dir.x, 0, dir.z};
  if (glm::length(flat) > 1e-4f) {
    const engine::Quat facing = engine::LookRotation(glm::normalize(flat));
    t.SetRotation(glm::slerp(t.rotation(), facing, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
  }
}

// ---------------------------------------------------------------- suspension

void EasySuspension::Start() {
  if (body) rest_ = body->localRotation();
  lastPosition_ = transform().position();
}

void EasySuspension::LateUpdate() {
  const float dt = time().deltaTime;
  if (!body || dt <= 0) return;
  const engine::Vec3 position = transform().position();
  const engine::Vec3 velocity = (position - lastPosition_) / dt;
  lastPosition_ = position;
  // The first frames have no earlier speed to compare with.
  const engine::Vec3 acceleration = samples_ >= 1 ? (velocity - lastVelocity_) / dt : engine::Vec3(0);
  lastVelocity_ = velocity;
  samples_ = std::min(samples_ + 1, 2);
  // In the prop's own frame: forward acceleration tips the nose up, sideways acceleration rolls it out.
  const engine::Vec3 forward = transform().forward(), right = transform().right();
  const engine::Vec2 target{
      std::clamp(-glm::dot(acceleration, forward) * leanPerAcceleration, -maxLean, maxLean),
      std::clamp(glm::dot(acceleration, right) * leanPerAcceleration, -maxLean, maxLean)};
  // A damped spring towards the lean the motion asks for, a few small steps a frame so a slow frame stays steady.
  const int steps = std::clamp(static_cast<int>(std::ceil(dt / 0.005f)), 1, 20);
  const float h = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    angularSpeed_ += (stiffness * (target - angle_) - damping * angularSpeed_) * h;
    angle_ += angularSpeed_ * h;
  }
  angle_ = glm::clamp(angle_, engine::Vec2(-2 * maxLean), engine::Vec2(2 * maxLean));
  body->SetLocalRotation(rest_ * glm::quat(glm::radians(engine::Vec3(angle_.x, 0, angle_.y))));
}

// ---------------------------------------------------------------- ray-query layer

namespace {
void SetLayerDown(engine::Transform& t, int layer, bool children) {
  t.sceneObject().SetLayer(layer);
  if (!children) return;
  for (engine::Transform* c : t.children()) SetLayerDown(*c, layer, true);
}
}  // namespace

void RaycastMask::Awake() { SetLayerDown(transform(), layer, includeChildren); }

ENGINE_REGISTER_TYPE(EditorPath) {
  type.Field("pathPoints", &EditorPath::pathPoints);
  type.Field("loop", &EditorPath::loop);
  type.Field("showPath", &EditorPath::showPath);
  type.Field("pathColor", &EditorPath::pathColor);
  type.Field("lineWidth", &EditorPath::lineWidth);
}

ENGINE_REGISTER_TYPE(MovePathScript) {
  type.Field("pathToFollow", &MovePathScript::pathToFollow);
  type.Field("speed", &MovePathScript::speed);
  type.Field("rotationSpeed", &MovePathScript::rotationSpeed);
  type.Field("reachDistance", &MovePathScript::reachDistance);
  type.Field("currentWayPointID", &MovePathScript::currentWayPointID);
}

ENGINE_REGISTER_TYPE(EasySuspension) {
  type.Field("body", &EasySuspension::body);
  type.Field("stiffness", &EasySuspension::stiffness);
  type.Field("damping", &EasySuspension::damping);
  type.Field("leanPerAcceleration", &EasySuspension::leanPerAcceleration);
  type.Field("maxLean", &EasySuspension::maxLean);
}

ENGINE_REGISTER_TYPE(RaycastMask) {
  type.Field("layer", &RaycastMask::layer);
  type.Field("includeChildren", &RaycastMask::includeChildren);
}

}  // namespace parkwell
