// The parking score's arithmetic and the stored best stars.
#include "game/parking/ParkingScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/WheelCollider.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/TimerController.h"
#include "game/rules/Health.h"

namespace parkwell {

const char* TrackName(Track track) {
  switch (track) {
    case Track::EasyParking: return "EasyParking";
    case Track::HardParking: return "HardParking";
    case Track::CityCargo: return "CityCargo";
    case Track::Career: return "Career";
    case Track::ParkingLot: return "ParkingLot";
  }
  return "EasyParking";
}

ParkedPose MeasurePose(const engine::Transform& bayPose, const engine::Vec3& carPosition, const engine::Vec3& carForward,
                       bool eitherWay) {
  // On the ground plane: a ramp or a kerb under one wheel says nothing about the parking.
  auto flat = [](engine::Vec3 v) {
    v.y = 0;
    const float n = glm::length(v);
    return n > 1e-6f ? v / n : engine::Vec3(0, 0, 1);
  };
  const engine::Vec3 along = flat(bayPose.forward());
  const engine::Vec3 across(along.z, 0, -along.x);
  engine::Vec3 gap = carPosition - bayPose.position();
  gap.y = 0;
  ParkedPose pose;
  pose.offCentre = std::fabs(glm::dot(gap, across));
  pose.offDepth = std::fabs(glm::dot(gap, along));
  const float cosine = std::clamp(glm::dot(flat(carForward), along), -1.0f, 1.0f);
  pose.angle = glm::degrees(std::acos(eitherWay ? std::fabs(cosine) : cosine));
  return pose;
}

ParkingGrade Grade(const ParkingRun& run, const engine::StringTable& strings) {
  ParkingGrade grade;
  std::string costs;
  auto cost = [&](int stars, const std::string& why) {
    grade.stars -= stars;
    costs += costs.empty() ? why : ", " + why;
  };
  if (run.measured) {
    const ParkedPose& p = run.pose;
    // How deep the car stands is not judged: a bay glides the car home along its length, and a lenient bay
    // takes over as soon as the car touches it, so the depth at arrival says little about the driving.
    const bool neat = p.offCentre <= StarRules::kNeatCentre && p.angle <= StarRules::kNeatAngle;
    const bool fair = p.offCentre <= StarRules::kFairCentre && p.angle <= StarRules::kFairAngle;
    if (!fair) cost(2, strings.Translate("parked askew"));
    else if (!neat) cost(1, strings.Translate("not quite in line"));
    grade.line = strings.TranslateFormat("Centred to {0} cm, straight to {1} degrees",
                                         {strings.FormatInteger(std::lround(p.offCentre * 100)),
                                          strings.FormatInteger(std::lround(p.angle))});
  }
  if (run.healthLost > 0.001f) cost(1, strings.Translate("damage taken"));
  // Cones and kerbs together cost one star: both say the car was not kept on its line.
  std::string touches;
  if (run.conesKnocked == 1) touches = strings.Translate("knocked a cone");
  else if (run.conesKnocked > 1) {
    touches = strings.TranslateFormat("knocked {0} cones", {strings.FormatInteger(run.conesKnocked)});
  }
  if (run.kerbTouches >= 2) {
    const std::string kerbs =
        strings.TranslateFormat("on the kerb {0} times", {strings.FormatInteger(run.kerbTouches)});
    touches += touches.empty() ? kerbs : ", " + kerbs;
  }
  if (!touches.empty()) cost(1, touches);
  if (run.secondsAllowed > 0 && run.secondsTaken > StarRules::kQuickShare * run.secondsAllowed) {
    cost(1, strings.Translate("slow"));
  }
  grade.stars = std::max(grade.stars, 1);
  if (run.aidsCapped && grade.stars > 2) cost(grade.stars - 2, strings.Translate("two at most with parking aids"));
  if (costs.empty()) grade.verdict = strings.Translate("Perfect parking!");
  else if (grade.stars == 2) grade.verdict = strings.TranslateFormat("Lost a star: {0}", {costs});
  else grade.verdict = strings.TranslateFormat("Lost stars: {0}", {costs});
  return grade;
}

void NoteParkingArrival(GameManager& gm, const engine::Transform& bayPose, bool eitherWay) {
  if (gm.parkingArrival.arrived || !gm.selectedVehicle) return;
  const engine::Transform& car = gm.selectedVehicle->transform();
  gm.parkingArrival = {true, MeasurePose(bayPose, car.position(), car.forward(), eitherWay), gm.time().time};
}

void NoteTouch(GameManager& gm, const engine::SceneObject& car, const engine::SceneObject& other) {
  if (&car != gm.selectedVehicle.get() || !other.name().starts_with("Cone")) return;
  if (std::find(gm.conesKnocked.begin(), gm.conesKnocked.end(), &other) == gm.conesKnocked.end()) {
    gm.conesKnocked.push_back(&other);
  }
}

void NoteKerbs(GameManager& gm) {
  const engine::RigidBody* car = gm.selectedVehicleRigidbody.get();
  auto* physics = gm.world().GetSystem<engine::PhysicsSystem>();
  if (!gm.selectedVehicle || !car || !physics) return;
  const engine::Vec3 down = -gm.selectedVehicle->transform().up();
  bool onKerb = false;
  for (const engine::WheelCollider* wheel : gm.selectedVehicle->GetComponentsInChildren<engine::WheelCollider>()) {
    if (wheel->sceneObject().GetComponentInParent<engine::RigidBody>() != car) continue;  // a trailer's wheel
    // The wheel's object stands at its centre with the suspension at rest; the ground is about a radius below.
    const float reach = wheel->radius + 0.15f;
    for (const engine::RaycastHit& hit : physics->RaycastAll(wheel->transform().position(), down, reach,
                                                             engine::kDefaultRaycastLayers,
                                                             engine::QueryTriggers::Ignore)) {
      if (!hit.collider || hit.collider->attachedRigidbody() == car) continue;
      onKerb = onKerb || hit.collider->sceneObject().name().starts_with("Kerb");
      break;
    }
  }
  if (onKerb && !gm.onKerb) ++gm.kerbTouches;
  gm.onKerb = onKerb;
}

ParkingRun CurrentRun(const GameManager& gm) {
  ParkingRun run;
  run.measured = gm.parkingArrival.arrived;
  run.pose = gm.parkingArrival.pose;
  const double end = run.measured ? gm.parkingArrival.time : gm.time().time;
  const LevelInfo* info = gm.levelInfo.get();
  if (info && info->useTimer && info->levelTime > 0 && gm.timeController) {
    // The clock counts down only while it runs (not during cut scenes or before the engine starts).
    run.secondsAllowed = info->levelTime;
    run.secondsTaken = info->levelTime - gm.timeController->time;
  } else {
    run.secondsAllowed = StarRules::kParSeconds;
    run.secondsTaken = static_cast<float>(end - gm.levelStartedAt);
  }
  run.conesKnocked = static_cast<int>(gm.conesKnocked.size());
  run.kerbTouches = gm.kerbTouches;
  run.aidsCapped = gm.parkingAidsUsed && gm.selectedMode == 1;
  if (const Health* health = gm.selectedVehicleHealth.get(); health && health->totalChances > 0) {
    run.healthLost = std::clamp((health->totalChances - health->chances) / health->totalChances, 0.0f, 1.0f);
  }
  return run;
}

std::string BestStarsKey(Track track, int levelIndex) {
  return std::string("BestStars.") + TrackName(track) + "." + std::to_string(levelIndex);
}

int BestStars(const engine::SettingsStore& store, Track track, int levelIndex) {
  // A stored value outside 0..3 (an edited file) reads as what it can mean.
  return std::clamp(store.GetInt(BestStarsKey(track, levelIndex)), 0, 3);
}

int RecordStars(engine::SettingsStore& store, Track track, int levelIndex, int stars) {
  const int best = BestStars(store, track, levelIndex);
  stars = std::clamp(stars, 0, 3);
  if (stars <= best) return best;
  store.SetInt(BestStarsKey(track, levelIndex), stars);
  return stars;
}

int TotalStars(const engine::SettingsStore& store, Track track, int levelCount) {
  int total = 0;
  for (int i = 0; i < levelCount; ++i) total += BestStars(store, track, i);
  return total;
}

}  // namespace parkwell
