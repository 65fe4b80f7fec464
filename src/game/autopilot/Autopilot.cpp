// The autopilot's driving: the panels a player presses, the legs of the route, gears, steering and speed, the
// back-off when held up, and the outcome read from the game.
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/autopilot/AutopilotCourse.h"
#include "game/autopilot/AutopilotPress.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/CheckInTriggers.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/parking/ParkingZone.h"
#include "game/parking/PathGuidance.h"
#include "game/rules/Health.h"
#include "game/vehicle/MobileDriveButtons.h"

namespace parkwell {

using autopilot::Polyline;
using autopilot::Vec2;

namespace {

constexpr float kKmh = 1 / 3.6f;
constexpr float kStandstill = 0.2f;      // m/s: slow enough to count as standing and to change gear
constexpr float kHeadway = 0.4f;         // m the car must gain to count as making progress
constexpr float kBackOffDistance = 2;  // m driven the other way when held up
constexpr float kNearBay = 10;         // m: held up this close to the bay, the next try comes in straight
constexpr float kStraightIn = 8;       // m of the bay's axis that straight approach starts on
constexpr float kBackOffSeconds = 3;
constexpr float kLastMarkerInGoal = 1.5f;  // m between the line's end and the goal's centre
constexpr float kReverseDepth = 4.5f;      // m: the shortest straight the car backs along into a bay
constexpr float kSwingMargin = 1.2f;       // m added to the turning radius for the steering's own lag
constexpr float kMaxStretch = 4;           // m the autopilot drives past the reverse point at most
constexpr float kRetryDistance = 6;        // m out of the bay along its axis before parking again
constexpr float kRetrySkew = 0.2f;         // m to the side at that distance: about two degrees
constexpr float kOverhang = 1.0f;          // m of body beyond an axle, front and back
constexpr float kHoldTolerance = 0.3f;     // m short of a hold point that counts as there
constexpr const char* kRouteRoot = "AutopilotRoutes";  // the open world's routes: <spawn>/<kind>/P0, P1, ...

Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

Vec2 Unit(Vec2 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec2(0, 1);
}

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

engine::SceneObject* FindNamed(const engine::SceneObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform().children()) {
    engine::SceneObject& o = child->sceneObject();
    if (o.name() == name) return &o;
    if (engine::SceneObject* found = FindNamed(o, name)) return found;
  }
  return nullptr;
}

DrawPath* GuideOf(const engine::SceneObject& level) {
  engine::SceneObject* guide = FindNamed(level, "GuidePath");
  return guide ? guide->GetComponent<DrawPath>() : nullptr;
}

// What the autopilot needs of a goal: where the car must stop and, when the goal judges it, which way it must face.
struct Goal {
  Vec2 centre{0, 0};
  Vec2 facing{0, 1};
  bool judgesFacing = false;
};

// A parking point that can win the level, or else a marked bay.
std::optional<Goal> FindGoal(const engine::SceneObject& level) {
  for (const ParkingPointBehaviour* p : level.GetComponentsInChildren<ParkingPointBehaviour>(true)) {
    if (!p->canWin) continue;
    return Goal{Flat(p->transform().position()), Unit(Flat(p->transform().forward())),
                p->direction == DirectionDropDown::Detect};
  }
  for (const CheckInTriggerManager* bay : level.GetComponentsInChildren<CheckInTriggerManager>(true)) {
    // The bay glides the car onto its parking pose, which faces the way the check-in triggers ask; a bay that
    // leaves the car where it stands wins whichever way it faces.
    const SetVehicleTransform* glide = bay->GetComponent<SetVehicleTransform>();
    const engine::Transform& pose =
        glide && glide->parkingPosition ? *glide->parkingPosition : bay->transform();
    bool judges = false;
    for (const CheckInTrigger* t : bay->sceneObject().GetComponentsInChildren<CheckInTrigger>(true)) {
      judges = judges || (t->usePlayerDirection && t->sceneObject().activeSelf());
    }
    judges = judges && (!glide || glide->MoveTo == PositionDropDown::Center);
    return Goal{Flat(pose.position()), Unit(Flat(pose.forward())), judges};
  }
  return std::nullopt;
}

const char* kModeNames[] = {"EasyParking", "HardParking", "CityCargo", "TrafficMode"};

}  // namespace

// ---------------------------------------------------------------- the level

std::vector<std::string> Autopilot::CheckLevel(const engine::SceneObject& level) {
  std::vector<std::string> problems;
  const DrawPath* guide = GuideOf(level);
  if (!guide) {
    problems.push_back("no guide line: a \"GuidePath\" object with a DrawPath");
  } else if (guide->points.size() < 2) {
    problems.push_back("the guide line has fewer than two markers");
  } else if (std::any_of(guide->points.begin(), guide->points.end(), [](const auto& p) { return !p; })) {
    problems.push_back("a marker of the guide line is missing");
  }
  const std::optional<Goal> goal = FindGoal(level);
  if (!goal) problems.push_back("no goal that wins the level (a parking point that can win, or a marked bay)");
  if (problems.empty()) {
    const float off = glm::distance(Flat(guide->points.back()->position()), goal->centre);
    if (off > kLastMarkerInGoal) {
      char text[96];
      std::snprintf(text, sizeof text, "the guide line ends %.1f m from the goal's centre", off);
      problems.push_back(text);
    }
    std::vector<Vec2> line;
    for (const auto& p : guide->points) line.push_back(Flat(p->position()));
    for (std::string& problem : autopilot::CourseProblems(level, line)) problems.push_back(std::move(problem));
  }
  return problems;
}

bool Autopilot::Prepare(GameManager& gm) {
  const auto refuse = [this](std::string why) {
    outcome_.note = std::move(why);
    engine::log::Error("autopilot: {}", outcome_.note);
    return false;
  };
  if (!MobileDriveButtons::Instance()) return refuse("no on-screen controls to drive with");
  city_ = false;
  if (!gm.selectedLevel && gm.freeMode && gm.openWorldinfo && gm.openWorldinfo->useOpenWorldLevels) {
    return PrepareCity(gm, refuse);
  }
  if (!gm.selectedLevel) return refuse("no level to drive");
  const engine::SceneObject& level = *gm.selectedLevel;
  if (const auto problems = CheckLevel(level); !problems.empty()) {
    return refuse("cannot drive this level: " + problems.front());
  }
  std::vector<Vec2> points;
  for (const auto& p : GuideOf(level)->points) points.push_back(Flat(p->position()));
  const Goal goal = *FindGoal(level);
  const Vec2 centre = goal.centre, facing = goal.facing;
  points.back() = centre;
  passengers_.Survey(level);
  // A level that starts in the reverse gear with its line running back from the car: that first stretch is
  // backed along (out of a dead end or a bay, AutopilotChallenge.h), and the rest driven as usual.
  const std::vector<Vec2> backOut =
      StartsInReverse(gm) ? autopilot::TakeReverseStart(points, Flat(gm.selectedVehicleController->transform().forward()))
                          : std::vector<Vec2>{};
  legs_.clear();
  hazards_.Survey(level);
  waitingAtStop_ = false;
  for (Polyline& line : hazards_.SplitAtStops(points)) legs_.push_back({std::move(line), false, true});
  for (autopilot::Ride& ride : autopilot::SplitAtLifts(points, autopilot::FindLifts(level))) {
    legs_.push_back({Polyline(std::move(ride.points)), false, false, ride.lift});
  }

  // Facing out of the bay means backing in (see the header).
  const bool backIn = goal.judgesFacing && points.size() >= 2 &&
                      glm::dot(points.back() - points[points.size() - 2], facing) < 0;
  engine::VehicleController& car = *gm.selectedVehicleController;
  const engine::Vec3 origin = car.transform().position();
  MeasureCar(car);

  if (!backIn) {
    legs_.push_back({Polyline(points), false});
  } else {
    int turn = autopilot::FirstCusp(points);
    if (turn < 0) turn = static_cast<int>(points.size()) - 2;
    std::vector<Vec2> ahead(points.begin(), points.begin() + turn + 1);
    if (ahead.size() >= 2) {
      // Backing round into the bay at full lock swings the rear axle across a turning circle's radius: stop
      // far enough out for that, a little past the marker if need be.
      const float radius = wheelbase_ / std::tan(glm::radians(std::max(car.steerAngle, 10.0f))) + kSwingMargin;
      const Vec2 dir = Unit(ahead.back() - ahead[ahead.size() - 2]);
      const auto offAxis = [&](Vec2 p) { return std::abs(p.x * facing.y - p.y * facing.x); };
      const float rearOff = offAxis(ahead.back() + dir * rearOffset_ - centre);
      const float away = offAxis(ahead.back() + dir - centre) - offAxis(ahead.back() - centre);
      if (rearOff < radius && away > 0.1f) ahead.back() += dir * std::min((radius - rearOff) / away, kMaxStretch);
      legs_.push_back({Polyline(ahead), false});
    }
    const float depth = std::max(glm::dot(ahead.back() - centre, facing), kReverseDepth);
    legs_.push_back({Polyline({centre + facing * depth, centre}), true});
  }
  if (!backOut.empty()) legs_.insert(legs_.begin(), Leg{Polyline(backOut), true});
  // A level of its own with lights or stop signs on the way (a cargo run through the city) is driven like the
  // open world's streets.
  traffic_.Survey(level, legs_.front().line);
  watchTraffic_ = traffic_.ruleCount() > 0;
  progress_ = legs_.front().line.Project(Flat(origin), 0, 1e6f, 1e6f);
  const Polyline& last = legs_.back().line;
  bayCentre_ = centre;
  bayInward_ = last.DirectionAt(last.length());
  bayBackIn_ = legs_.back().reverse;
  return true;
}

bool Autopilot::PrepareCity(GameManager& gm, const std::function<bool(std::string)>& refuse) {
  const char* kind = challengeKind == 1 ? "Parking" : "Career";
  const engine::Transform* spawn = gm.openWorldinfo->spawnPosition.get();
  const engine::Transform* routes = gm.freeMode->transform().Find(kRouteRoot);
  if (!spawn || !routes) {
    return refuse("cannot drive this open world: no routes under \"" + std::string(kRouteRoot) + "\"");
  }
  const engine::Transform* route = routes->Find(spawn->sceneObject().name() + "/" + kind);
  if (!route || route->children().size() < 2) {
    return refuse("cannot drive this open world: no route of two markers or more from " +
                  spawn->sceneObject().name() + " to a " + kind + " entrance");
  }
  std::vector<Vec2> points;
  for (const engine::Transform* marker : route->children()) points.push_back(Flat(marker->position()));
  engine::VehicleController& car = *gm.selectedVehicleController;
  MeasureCar(car);
  legs_ = {{Polyline(points), false}};
  progress_ = legs_.front().line.Project(Flat(car.transform().position()), 0, 1e6f, 1e6f);
  traffic_.Survey(*gm.freeMode, legs_.front().line);
  city_ = true;
  watchTraffic_ = false;
  entranceTime_ = 0;
  engine::log::Info("autopilot: from {} to a {} entrance, {} m past {} stop lines", spawn->sceneObject().name(), kind,
                    static_cast<int>(legs_.front().line.length()), traffic_.ruleCount());
  return true;
}

void Autopilot::MeasureCar(const engine::VehicleController& car) {
  // The car's axles, from its wheels: pure pursuit steers about the rear one. The controller gathers its wheels
  // only in its first physics step, so they are looked up here: those on the car's own body (a trailer's
  // wheels are on the trailer's).
  const engine::Vec3 origin = car.transform().position(), forward = car.transform().forward();
  const engine::RigidBody* body = car.GetComponent<engine::RigidBody>();
  float front = 0, rear = 0;
  int fronts = 0, rears = 0;
  for (const engine::WheelCollider* w : car.sceneObject().GetComponentsInChildren<engine::WheelCollider>()) {
    if (w->sceneObject().GetComponentInParent<engine::RigidBody>() != body) continue;
    const float along = glm::dot(w->transform().position() - origin, forward);
    if (w->steered) {
      front += along;
      ++fronts;
    } else {
      rear += along;
      ++rears;
    }
  }
  if (fronts > 0 && rears > 0) {
    rearOffset_ = rear / static_cast<float>(rears);
    wheelbase_ = std::max(front / static_cast<float>(fronts) - rearOffset_, 1.0f);
  }
  // The body's ends, about a wheel's radius and an overhang beyond the axles.
  shape_.front = rearOffset_ + wheelbase_ + kOverhang;
  shape_.back = kOverhang - rearOffset_;
}

bool Autopilot::ParkAgain(engine::VehicleController& car) {
  if (++retries_ > maxRetries) return false;
  // Each try comes in a touch askew, one side then the other: a car standing exactly square can be judged
  // neither way round by a goal whose facing test excludes its ends.
  const Vec2 side(bayInward_.y, -bayInward_.x);
  const float skew = (retries_ % 2 ? 1.0f : -1.0f) * kRetrySkew;
  const Vec2 out = bayCentre_ - bayInward_ * kRetryDistance + side * skew;
  legs_ = {{Polyline({bayCentre_, out}), !bayBackIn_}, {Polyline({out, bayCentre_}), bayBackIn_}};
  leg_ = 0;
  progress_ = legs_[0].line.Project(Flat(car.transform().position()), 0, 1e6f, 1e6f);
  watchProgress_ = progress_;
  watchTime_ = 0;
  phase_ = Phase::Driving;
  return true;
}

// ---------------------------------------------------------------- each frame

void Autopilot::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleController || phase_ == Phase::Done) return;
  engine::VehicleController& car = *gm->selectedVehicleController;
  if (legs_.empty()) {
    if (!started_) {
      started_ = true;
      startTime_ = time().time;
      startCoins_ = prefs().GetInt(keys::kTotalCoins);
    }
    if (!Prepare(*gm)) {
      phase_ = Phase::Done;
      return;
    }
  }
  Record(*gm);
  if (finished()) {
    phase_ = Phase::Done;
    return;
  }
  PressPanels(*gm);
  const bool drivable = car.engineRunning && car.canControl && Shown(gm->inGameState) &&
                        gm->selectedVehicleRigidbody &&
                        gm->selectedVehicleRigidbody->constraints == engine::kConstraintsNone;
  if (!drivable) {
    hazards_.NoteControlsTaken();
    return;
  }
  const float dt = time().deltaTime;
  switch (phase_) {
    case Phase::Preparing:
      phase_ = Phase::Driving;
      watchProgress_ = progress_;
      watchTime_ = 0;
      [[fallthrough]];
    case Phase::Driving: Drive(*gm, car, dt); break;
    case Phase::BackingOff:
      backOffTime_ += dt;
      BackOff(*gm, car);
      break;
    case Phase::Parked:
      Write(0, 1, 0, 1);
      if ((parkedTime_ += dt) > parkedPatience && !ParkAgain(car)) {
        outcome_.note = "never judged parked";
        phase_ = Phase::Done;
      }
      break;
    case Phase::AtEntrance:
      Write(0, 1, 0, 0);
      if (PressPlay(*gm)) {
        // The challenge is a level of its own, with the car at its start: plan it afresh.
        legs_.clear();
        leg_ = 0;
        retries_ = 0;
        city_ = false;
        phase_ = Phase::Preparing;
      } else if ((entranceTime_ += dt) > offerPatience) {
        outcome_.note = std::string("no ") + (challengeKind == 1 ? "parking" : "career") +
                        " challenge on offer at the end of the route";
        phase_ = Phase::Done;
      }
      break;
    case Phase::OnLift:
      Write(0, 1, 0, 0);
      if (liftWait_.Arrived(dt)) {
        ++leg_;
        progress_ = legs_[leg_].line.Project(Flat(car.transform().position()), 0, 1e6f, 1e6f);
        watchProgress_ = progress_;
        watchTime_ = 0;
        phase_ = Phase::Driving;
      } else if (liftWait_.gaveUp()) {
        outcome_.note = "the lift never carried the car";
        phase_ = Phase::Done;
      }
      break;
    case Phase::Done: break;
  }
}

bool Autopilot::PressPlay(GameManager& gm) {
  const bool offered = Shown(gm.levelPlayScreen) && (challengeKind == 1 ? gm.useParking && !gm.useCareer
                                                                        : gm.useCareer && !gm.useParking);
  if (!offered) return false;
  // The play screen's own button, pressed as a finger would, so its whole call list runs.
  if (!autopilot::PressButtonFor(gm.levelPlayScreen.get(), "OnLevelPlayButton")) gm.OnLevelPlayButton();
  return gm.selectedLevel != nullptr;
}

void Autopilot::PressPanels(GameManager& gm) {
  // Only what a player can see and touch: a cut scene hides the gameplay canvas and takes its touches.
  const bool touchable = gm.gameplayCanvasGroup && gm.gameplayCanvasGroup->alpha > 0.5f &&
                         gm.gameplayCanvasGroup->interactable &&
                         (!gm.gamePlayGraphicRaycaster || gm.gamePlayGraphicRaycaster->enabled());
  if (!touchable) return;
  if (Shown(gm.objectiveContainer)) {
    objectiveShownFor_ += time().deltaTime;
    if (objectiveShownFor_ >= objectiveReadSeconds) {
      if (!autopilot::PressButtonFor(gm.objectiveContainer.get(), "OnObjectiveOk")) gm.OnObjectiveOk();
      objectiveShownFor_ = 0;
    }
    return;
  }
  const engine::VehicleController& car = *gm.selectedVehicleController;
  if (Shown(gm.engineStartPanel) && !car.engineRunning &&
      (!gm.engineStartButton || gm.engineStartButton->interactable)) {
    // Pressed as a finger would, so the button's whole call list runs: it also puts its own panel away.
    if (gm.engineStartButton) gm.engineStartButton->Press();
    else gm.OnEngineStart();
  }
}

void Autopilot::Record(GameManager& gm) {
  outcome_.seconds = static_cast<float>(time().time - startTime_);
  outcome_.health = gm.selectedVehicleHealth ? gm.selectedVehicleHealth->chances : 0.0f;
  outcome_.coins = static_cast<int>(std::clamp<long long>(
      static_cast<long long>(prefs().GetInt(keys::kTotalCoins)) - startCoins_, std::numeric_limits<int>::min(),
      std::numeric_limits<int>::max()));
  ReadLevelEnd(gm, outcome_);
}

void ReadLevelEnd(const GameManager& gm, Outcome& outcome) {
  if (gm.addCoins) {
    outcome.won = true;
    return;
  }
  if (!gm.selectedVehicleController) return;
  // A failure stops the controls and freezes the car at once; its panel follows a little later. (A parking
  // zone that has taken the car marks the level as won before it reports the win.)
  const engine::VehicleController& car = *gm.selectedVehicleController;
  const bool frozen = gm.selectedVehicleRigidbody && gm.selectedVehicleRigidbody->constraints == engine::kFreezeAll;
  if (Shown(gm.levelFailedState) || (frozen && !car.canControl && !gm.hasWon)) outcome.failed = true;
}

// ---------------------------------------------------------------- driving

void Autopilot::Write(float throttle, float brake, float steer, float handbrake) {
  MobileDriveButtons* controls = MobileDriveButtons::Instance();
  if (!controls) return;
  // Written after the controls have read their widgets this frame; the car takes it in the next steps.
  controls->inputs.throttleInput = throttle;
  controls->inputs.brakeInput = brake;
  controls->inputs.steerInput = steer;
  controls->inputs.handbrakeInput = handbrake;
  controls->inputs.boostInput = 0;
  lastSteer_ = steer;
}

bool Autopilot::Gear(GameManager& gm, engine::VehicleController& car, bool reverse) {
  if (car.manualReverse == reverse) return true;
  if (std::abs(car.forwardSpeed()) < kStandstill) {
    // The gear buttons of the driving controls, as a player changes gear.
    const MobileDriveButtons* controls = MobileDriveButtons::Instance();
    const engine::SceneObject* panel = controls ? &controls->sceneObject() : nullptr;
    if (reverse && !autopilot::PressButtonFor(panel, "OnReverseButton")) gm.OnReverseButton();
    if (!reverse && !autopilot::PressButtonFor(panel, "OnDriveButton")) gm.OnDriveButton();
  }
  Write(0, 1, lastSteer_, 0);
  return false;
}

void Autopilot::SpeedTo(engine::VehicleController& car, float target, float steer) {
  // Speed in the way the gear drives: negative while the car still rolls the other way.
  const float v = car.manualReverse ? -car.forwardSpeed() : car.forwardSpeed();
  if (target <= 0) {
    Write(0, 1, steer, 0);
  } else if (v > target + 0.3f) {
    Write(0, std::clamp(0.1f + 0.25f * (v - target), 0.0f, 1.0f), steer, 0);
  } else {
    Write(std::clamp(0.3f + 0.8f * (target - v), 0.0f, 1.0f), 0, steer, 0);
  }
}

float Autopilot::SteerTowards(engine::VehicleController& car, Vec2 target) const {
  const Vec2 heading = Unit(Flat(car.transform().forward()));
  const Vec2 rear = Flat(car.transform().position()) + heading * rearOffset_;
  const float degrees = autopilot::PursuitSteerDegrees(rear, heading, target, wheelbase_);
  // The controller narrows the lock with speed; ask in its terms.
  const float t = std::clamp(car.speed / std::max(car.highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f);
  const float limit = car.steerAngle + (car.highspeedsteerAngle - car.steerAngle) * t;
  return std::clamp(degrees / std::max(limit, 1.0f), -1.0f, 1.0f);
}

void Autopilot::Drive(GameManager& gm, engine::VehicleController& car, float dt) {
  const Leg& leg = legs_[leg_];
  if (!Gear(gm, car, leg.reverse)) {
    watchTime_ = 0;
    return;
  }
  const Vec2 position = Flat(car.transform().position());
  const Vec2 heading = Unit(Flat(car.transform().forward()));
  progress_ = leg.line.Project(position, progress_, 3, 6);

  autopilot::SpeedLimits limits;
  const float drive = city_ ? cityCruiseSpeed : cruiseSpeed;
  const float cruise = leg.reverse ? std::min(drive, reverseSpeed) : drive;
  limits.cruise = cruise * kKmh;
  limits.cornerMin = std::min(cornerSpeed, cruise) * kKmh;
  limits.approach = std::min(approachSpeed, cruise) * kKmh;
  limits.crawl = crawlSpeed * kKmh;
  float target = autopilot::TargetSpeed(leg.line, progress_, limits);
  const float speed = std::abs(car.forwardSpeed());
  bool holding = false;
  {
    // Short of a red light, a stop sign's line, what is in the way or a crane's load crossing, or on a taxi stop
    // until the passenger is in or out: stand there until it clears. (A level's own rules were surveyed on its
    // first leg, which is the way through the streets.)
    const bool streets = city_ || (watchTraffic_ && leg_ == 0 && !leg.reverse);
    float hold = std::min(streets ? traffic_.HoldAt(leg.line, progress_, speed, shape_, time().time, dt)
                                  : autopilot::kNoHold,
                          hazards_.HoldAt(leg.line, progress_, shape_.front));
    if (!leg.reverse) hold = std::min(hold, passengers_.HoldAt(leg.line, progress_));
    if (hold < autopilot::kNoHold) {
      const float room = hold - progress_;
      holding = room < limits.approachDistance;
      if (room <= kHoldTolerance) {
        Write(0, 1, 0, 0);
        watchTime_ = 0;
        return;
      }
      target = std::min(target, autopilot::ApproachSpeed(room - kHoldTolerance, 0, limits.decel));
    }
  }

  if (target <= 0) {
    Write(0, 1, 0, 0);
    watchTime_ = 0;
    if (speed >= kStandstill) return;
    if (leg.stop) {
      // In the bay of a middle cut scene: stand until the scene has taken the controls and given them back.
      if (!waitingAtStop_) hazards_.ArriveAtStop();
      waitingAtStop_ = !hazards_.StopServed();
      if (waitingAtStop_) return;
    }
    if (leg.lift) {
      phase_ = Phase::OnLift;
      liftWait_.Begin(*leg.lift);
    } else if (leg_ + 1 < legs_.size()) {
      ++leg_;
      progress_ = legs_[leg_].line.Project(position, 0, 1e6f, 1e6f);
      watchProgress_ = progress_;
    } else if (city_) {
      phase_ = Phase::AtEntrance;
      entranceTime_ = 0;
    } else {
      phase_ = Phase::Parked;
      parkedTime_ = 0;
    }
    return;
  }

  // Pursue a point ahead of the rear axle, further at speed.
  const Vec2 rear = position + heading * rearOffset_;
  const float rearProgress = leg.line.Project(rear, progress_, 4, 4);
  const float ahead = std::clamp(lookAhead + 0.6f * speed, lookAhead, 9.0f);
  const float steer = SteerTowards(car, leg.line.PointAt(rearProgress + ahead));
  SpeedTo(car, target, steer);

  // Held up: no headway along the line for a while although the plan wants to move.
  if (progress_ > watchProgress_ + kHeadway || holding) {
    watchProgress_ = progress_;
    watchTime_ = 0;
  } else if ((watchTime_ += dt) > stuckSeconds) {
    if (++retries_ > maxRetries) {
      outcome_.note = "stuck";
      Write(0, 1, 0, 0);
      phase_ = Phase::Done;
      return;
    }
    phase_ = Phase::BackingOff;
    backOffFrom_ = position;
    backOffTime_ = 0;
    backOffSteer_ = -lastSteer_;
  }
}

void Autopilot::BackOff(GameManager& gm, engine::VehicleController& car) {
  // The other way, with the wheel turned the other way, a couple of metres; then the plan again.
  const bool reverse = !legs_[leg_].reverse;
  const Vec2 position = Flat(car.transform().position());
  const bool done = glm::distance(position, backOffFrom_) > kBackOffDistance || backOffTime_ > kBackOffSeconds;
  if (done) {
    Write(0, 1, 0, 0);
    if (std::abs(car.forwardSpeed()) < kStandstill) {
      Leg& leg = legs_[leg_];
      progress_ = leg.line.Project(position, progress_, 4, 4);
      // Held up on the way into the bay (a corner of the car against a neighbour): come in straight along the
      // bay's axis this time instead of round the line's last bend.
      if (leg_ + 1 == legs_.size() && leg.line.length() - progress_ < kNearBay) {
        leg.line = Polyline({bayCentre_ - bayInward_ * kStraightIn, bayCentre_});
        progress_ = leg.line.Project(position, 0, 1e6f, 1e6f);
      }
      phase_ = Phase::Driving;
      watchProgress_ = progress_;
      watchTime_ = 0;
    }
    return;
  }
  if (!Gear(gm, car, reverse)) return;
  SpeedTo(car, 1.2f, backOffSteer_);
}

// ---------------------------------------------------------------- report

std::string DescribeOutcome(int mode, int levelIndex, const Outcome& o, int challengeKind) {
  const bool challenge = mode == 3 && (challengeKind == 0 || challengeKind == 1);
  const char* name = challenge              ? (challengeKind == 0 ? "Career" : "Parking")
                     : mode >= 0 && mode < 4 ? kModeNames[mode]
                                             : "Mode";
  const char* how = o.won ? "won in" : o.failed ? "failed after" : "not finished after";
  char text[200];
  std::snprintf(text, sizeof text, "%s %s %d: %s %.1f s, health %d%%, coins %d%s%s%s", name,
                challenge ? "challenge" : "level", levelIndex + 1, how,
                o.seconds, static_cast<int>(std::lround(o.health * 100)), o.coins, o.note.empty() ? "" : " (",
                o.note.c_str(), o.note.empty() ? "" : ")");
  return text;
}

ENGINE_REGISTER_TYPE(Autopilot) {
  type.Field("cruiseSpeed", &Autopilot::cruiseSpeed);
  type.Field("cornerSpeed", &Autopilot::cornerSpeed);
  type.Field("approachSpeed", &Autopilot::approachSpeed);
  type.Field("crawlSpeed", &Autopilot::crawlSpeed);
  type.Field("lookAhead", &Autopilot::lookAhead);
  type.Field("stuckSeconds", &Autopilot::stuckSeconds);
  type.Field("parkedPatience", &Autopilot::parkedPatience);
  type.Field("maxRetries", &Autopilot::maxRetries);
  type.Field("objectiveReadSeconds", &Autopilot::objectiveReadSeconds);
  type.Field("cityCruiseSpeed", &Autopilot::cityCruiseSpeed);
  type.Field("challengeKind", &Autopilot::challengeKind);
  type.Field("offerPatience", &Autopilot::offerPatience);
}

}  // namespace parkwell
