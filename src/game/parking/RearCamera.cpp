// Parking aids: the reversing camera, its guide lines and distance marks.
#include "game/parking/RearCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/gameplay/GameManager.h"
#include "game/parking/ParkingSensors.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {

constexpr float kMarks[] = {0.5f, 1.0f, 2.0f};  // metres behind the bumper
const engine::Color kMarkColours[] = {{0.95f, 0.2f, 0.15f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.85f, 0.35f, 1}};
const engine::Color kGuideColour{1, 0.9f, 0.25f, 1};
constexpr float kGroundLift = 0.03f;  // the lines lie just above the ground
constexpr float kRollingSpeed = 0.5f;  // m/s backwards from which the car's own motion draws the path

}  // namespace

std::vector<engine::Vec3> RearCameraView::RearWheelPath(float steerDegrees, float wheelBase, float rearAxleZ,
                                                        float side, float length, int points) {
  std::vector<engine::Vec3> out;
  if (points < 2) return out;
  const float tanSteer = std::tan(glm::radians(steerDegrees));
  for (int i = 0; i < points; ++i) {
    const float s = length * static_cast<float>(i) / static_cast<float>(points - 1);  // metres backed
    // The rear axle's centre runs on a circle about the point a wheel base over tan(steer) to the side of it
    // (to the right for a right turn); backing up it leaves that circle's near side the other way round, so a
    // wheel turned right takes the tail to the right. Straight wheels: a straight line.
    float x = 0, z = rearAxleZ - s, heading = 0;
    if (std::fabs(tanSteer) > 1e-5f) {
      const float radius = wheelBase / tanSteer;  // signed: negative for a left turn
      heading = -s / radius;
      x = radius * (1 - std::cos(heading));
      z = rearAxleZ + radius * std::sin(heading);
    }
    out.emplace_back(x + side * std::cos(heading), 0, z - side * std::sin(heading));
  }
  return out;
}

std::vector<engine::Vec3> RearCameraView::RollingWheelPath(engine::Vec3 axleVelocity, float yawRate,
                                                           float rearAxleZ, float side, float length, int points) {
  std::vector<engine::Vec3> out;
  if (points < 2) return out;
  const engine::Vec3 axle{0, 0, rearAxleZ}, wheel{side, 0, rearAxleZ};
  axleVelocity.y = 0;
  const float speed = glm::length(axleVelocity);
  if (std::fabs(yawRate) < 1e-4f || speed < 1e-4f) {  // no turn: on along the way it goes
    const engine::Vec3 along = speed < 1e-4f ? engine::Vec3(0, 0, -1) : axleVelocity / speed;
    for (int i = 0; i < points; ++i) out.push_back(wheel + along * (length * i / static_cast<float>(points - 1)));
    return out;
  }
  // v = w x (p - c) for every point p of a body turning about c, so c = p + (w x v) / |w|^2.
  const engine::Vec3 spin{0, yawRate, 0};
  const engine::Vec3 centre = axle + glm::cross(spin, axleVelocity) / (yawRate * yawRate);
  const float radius = glm::length(axle - centre);
  const float sign = yawRate > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < points; ++i) {
    const float angle = sign * length * static_cast<float>(i) / static_cast<float>(points - 1) / radius;
    out.push_back(centre + glm::angleAxis(angle, engine::Vec3(0, 1, 0)) * (wheel - centre));
  }
  return out;
}

std::vector<engine::Vec3> RearCameraView::drawnAxlePath() const {
  std::vector<engine::Vec3> out;
  if (lines_.size() < 2 || !lines_[0] || !lines_[1]) return out;
  const auto& left = lines_[0]->positions;
  const auto& right = lines_[1]->positions;
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) out.push_back((left[i] + right[i]) * 0.5f);
  return out;
}

void RearCameraView::Start() {
  GameManager* gm = GameManager::Instance();
  active_ = gm && gm->selectedMode != 3 && gm->selectedVehicle && picture && picture->texture &&
            ParkingAidsOn(prefs());
  Show(false);
  if (active_) Build();
}

void RearCameraView::Build() {
  GameManager* gm = GameManager::Instance();
  engine::SceneObject& car = *gm->selectedVehicle;
  // The axles from the wheels: the rear ones are those furthest back.
  float front = -1e9f, rear = 1e9f;
  std::vector<engine::WheelCollider*> wheels = car.GetComponentsInChildren<engine::WheelCollider>(true);
  for (engine::WheelCollider* w : wheels) {
    const float z = car.transform().InverseTransformPoint(w->transform().position()).z;
    front = std::max(front, z);
    rear = std::min(rear, z);
  }
  if (wheels.size() >= 2 && front > rear) {
    wheelBase_ = front - rear;
    rearAxleZ_ = rear;
    halfTrack_ = 0;
    for (engine::WheelCollider* w : wheels) {
      const engine::Vec3 local = car.transform().InverseTransformPoint(w->transform().position());
      if (std::fabs(local.z - rear) < 0.05f) halfTrack_ = std::max(halfTrack_, std::fabs(local.x));
    }
  }
  // Over the rear bumper, looking back and down.
  float bumper = rearAxleZ_ - 1, top = 1.2f;
  for (engine::BoxCollider* box : car.GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->isTrigger) continue;
    const engine::Vec3 size = box->size, center = box->center;
    bumper = std::min(bumper, center.z - size.z / 2);
    top = std::max(top, center.y + size.y / 2);
  }
  bumperZ_ = bumper;
  rig_ = world().CreateObject("RearCamera", &car.transform());
  rig_->transform().SetLocalPosition({0, top * 0.8f, bumper + 0.05f});
  rig_->transform().SetLocalRotation(engine::LookRotation({0, -std::sin(glm::radians(38.0f)), -std::cos(glm::radians(38.0f))}));
  auto* camera = rig_->AddComponent<engine::Camera>();
  camera->fieldOfView = 75;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 40;
  camera->depth = -5;  // before the main camera, so the HUD shows this frame's picture
  camera->targetTexture = picture->texture;
  rig_->SetActive(false);
  // The guide lines and marks: drawn only by this camera.
  if (gm->camera) gm->camera->cullingMask &= ~(1 << guideLayer);
  for (int i = 0; i < 2 + 3; ++i) {
    engine::SceneObject* o = world().CreateObject(i < 2 ? "RearGuide" : "RearMark");
    o->SetLayer(guideLayer);
    auto* line = o->AddComponent<engine::LineRenderer>();
    const engine::Color c = i < 2 ? kGuideColour : kMarkColours[i - 2];
    line->SetColors(c, c);
    line->SetWidth(0.06f, 0.06f);
    o->SetActive(false);
    lines_.emplace_back(line);
  }
}

void RearCameraView::Show(bool shown) {
  showing_ = shown;
  if (panel) panel->SetActive(shown);
  if (rig_) rig_->SetActive(shown);
  for (const auto& line : lines_) {
    if (line) line->sceneObject().SetActive(shown);
  }
}

void RearCameraView::LateUpdate() {
  if (!active_) return;
  GameManager* gm = GameManager::Instance();
  const engine::VehicleController* controller = gm ? gm->selectedVehicleController.get() : nullptr;
  // With a trailer behind, the camera would film the trailer: the trailer's own aid takes over.
  const engine::SceneObject* trailer = gm->selectedVehicleMisc ? gm->selectedVehicleMisc->trailerObject.get() : nullptr;
  const bool backing = controller && controller->engineRunning && controller->speed <= quietAbove &&
                       (controller->inReverse() || controller->forwardSpeed() < -0.3f) &&
                       !(trailer && trailer->activeInHierarchy());
  if (backing != showing_) Show(backing);
  if (!backing) return;
  Draw();
  // A second view of the scene costs a frame's worth of draw calls again: film every other frame (30 a second
  // is plenty at walking pace), the picture keeps the last one in between.
  if (auto* camera = rig_ ? rig_->GetComponent<engine::Camera>() : nullptr) camera->SetEnabled(!camera->enabled());
}

void RearCameraView::Draw() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle || !gm->selectedVehicleController || lines_.size() < 5) return;
  const engine::Transform& car = gm->selectedVehicle->transform();
  const float steer = gm->selectedVehicleController->steerDegrees();
  const int points = 24;
  const float overhang = std::max(0.0f, rearAxleZ_ - bumperZ_);  // from the rear axle back to the bumper
  // The ground under the rear bumper (the car's origin sits a little into it as the springs settle).
  const float ground = GroundHeight(world(), car.TransformPoint({0, 1, bumperZ_ - 0.3f}), car, car.position().y + 0.05f);
  // Rolling back at a steady pace the car shows where it goes, slip and all; standing or creeping, the wheels'
  // angle says it.
  const engine::RigidBody* body = gm->selectedVehicleRigidbody.get();
  const engine::Vec3 axleWorld = car.TransformPoint({0, 0, rearAxleZ_});
  const engine::Vec3 axleVelocity = body ? car.InverseTransformDirection(body->GetPointVelocity(axleWorld)) : engine::Vec3(0);
  const float yawRate = body ? glm::dot(body->angularVelocity(), car.up()) : 0.0f;
  const bool rolling = axleVelocity.z < -kRollingSpeed;
  std::vector<engine::Vec3> sides[2];
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -halfTrack_ : halfTrack_;
    const float length = pathLength + overhang;
    std::vector<engine::Vec3> local = rolling ? RollingWheelPath(axleVelocity, yawRate, rearAxleZ_, side, length, points)
                                              : RearWheelPath(steer, wheelBase_, rearAxleZ_, side, length, points);
    for (engine::Vec3& p : local) p = car.TransformPoint(p);
    // On the ground under the car, whatever its pitch.
    for (engine::Vec3& p : local) p.y = ground + kGroundLift;
    sides[s] = local;
    lines_[s]->SetPositions(local);
  }
  // A mark across the path where it lies a given distance behind the bumper.
  const float step = (pathLength + overhang) / (points - 1);
  for (int m = 0; m < 3; ++m) {
    const float along = overhang + kMarks[m];
    const int i = std::clamp(static_cast<int>(std::lround(along / step)), 0, points - 1);
    lines_[2 + m]->SetPositions({sides[0][i], sides[1][i]});
  }
}

ENGINE_REGISTER_TYPE(RearCameraView) {
  type.Field("panel", &RearCameraView::panel);
  type.Field("picture", &RearCameraView::picture);
  type.Field("pathLength", &RearCameraView::pathLength);
  type.Field("quietAbove", &RearCameraView::quietAbove);
  type.Field("guideLayer", &RearCameraView::guideLayer);
}

}  // namespace parkwell
