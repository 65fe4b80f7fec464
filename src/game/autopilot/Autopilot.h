// The autopilot: plays a parking level the way a careful player would, for the demo run of the app and for the
// tests that prove every level can be won. It only uses what a player has: it dismisses the objective and starts
// the engine through the same GameManager operations as those panels' buttons, picks drive or reverse with the
// gear operations, and writes steering, throttle, brake and handbrake into the on-screen controls' input record
// (MobileDriveButtons::inputs), which the vehicle reads. It never moves the vehicle by hand.
//
// How it drives: it follows the markers of the level's guide line (the DrawPath on the level's "GuidePath"
// object, as they stand when the autopilot starts; the line later pulls reached markers onto the car) with
// pure-pursuit steering, slows for whole bends and for the stop, comes into the bay at walking pace, crawls the
// last metres and stops with the car's centre on the last marker, which is the bay. Held up for a few seconds
// (against a kerb or a prop), it backs off a little and tries again, near the bay straight along its axis. Parked
// but not judged (a goal that did not take it), it backs out along the bay's axis and parks again. After a few
// tries it gives up, and says so in the outcome.
//
// Guide lines for level designers:
//   - The last marker is the bay: put it on the centre of the goal (a parking point's trigger, or a marked bay's
//     parking pose).
//   - Markers are driven in order, forwards. Give the last bend before a bay room to end straight: the car turns
//     in on the line, and a bend that ends at the bay mouth brings a long car in askew.
//   - A bay whose goal asks the car to face out of it is reversed into: a ParkingPointBehaviour with `direction`
//     Detect, or a marked bay whose check-in triggers judge the facing, when that facing points back along the
//     line's last leg. The car drives forwards to the first marker where the line doubles back (turns by more
//     than 90 degrees; without one, the last-but-one marker), stops there, shifts into reverse and backs round
//     onto the bay's axis and along it into the bay, ending with its nose out of the bay. Put that marker past
//     the bay mouth: about 4-5 m to the side of the bay's axis and 6-9 m out from the bay's centre, with room
//     for the nose to swing. A car that needs a wider swing than the marker allows drives on past it (up to
//     4 m) along the line's direction there, so leave that room too. Markers after it only draw the line.
//   - Any other bay (facing along the last leg, or a goal that does not judge the facing) is driven into
//     forwards.
//   - A level that starts in the reverse gear, with its line's first leg running back from the car, has that
//     leg backed along (out of a dead end); end it at a marker of its own where the line turns forwards.
//   - A bay on the way that cannot win (it plays a middle cut scene) is a stop: the car stands in it until the
//     scene is over. Marks named "AutopilotHold" hold the car while a crane of the level carries its load or
//     a crossing is closed (AutopilotHazards.h).
//   - A course (a checkpoint chain, a level that starts short of fuel): run the line through every checkpoint in
//     the chain's order and through a fuel pickup, as a player must take them (see AutopilotCourse.h); the
//     level check says which one it misses.
//
// Lifts on the way (see AutopilotLift.h): it stops on the platform and stands until the lift has carried the car.
//
// In the open world (the traffic mode) it first drives from the spawn the car was dropped at to an entrance of
// the challenge kind it was asked for, along the markers under the open world's "AutopilotRoutes/<spawn>/<kind>"
// (kind "Career" or "Parking"; the last marker is the middle of the entrance's ring), minding the lights, the
// stop signs and the traffic (see AutopilotTraffic.h). A level whose own line crosses lights or stop signs (a cargo
// run through the city) is driven with the same care. Standing in the ring, it presses play on the play screen
// once the screen offers that kind, and then plays the challenge like any level; the run's time and coins count
// from the start in the open world.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/autopilot/AutopilotChallenge.h"
#include "game/autopilot/AutopilotHazards.h"
#include "game/autopilot/AutopilotLift.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/autopilot/AutopilotTraffic.h"

namespace engine {
class VehicleController;
}

namespace parkwell {

class GameManager;

// How a run went, as the game itself records it.
struct Outcome {
  bool won = false;     // the level reported a win
  bool failed = false;  // the level reported a failure
  float seconds = 0;    // scaled game seconds from the autopilot's start to the report (or to now)
  float health = 0;     // the vehicle's remaining health, 1 = full bar
  int coins = 0;        // coins this run added to the player's total
  std::string note;     // why the autopilot stopped without a report ("stuck ..."), or empty
};

class Autopilot : public engine::Behaviour {
 public:
  float cruiseSpeed = 22;      // km/h on straight road (the mode's own limit still applies)
  float cornerSpeed = 9;       // km/h through a right-angle corner
  float approachSpeed = 5;     // km/h over the last eight metres before a stop
  float crawlSpeed = 2.5f;     // km/h over the last metres before a stop
  float reverseSpeed = 6;      // km/h at most while backing
  float lookAhead = 1.5f;      // m to the pursued point at standstill; grows with speed
  float stuckSeconds = 3;      // without progress for this long it backs off and tries again
  float parkedPatience = 8;    // s standing in the bay without a win before it backs out and parks again
  int maxRetries = 5;          // then it gives up
  float objectiveReadSeconds = 0.5f;  // a player reads the objective before pressing OK
  float cityCruiseSpeed = 30;  // km/h on the open world's streets, about the patrol cars' pace
  int challengeKind = 0;       // the open world's challenge to start: 0 career, 1 parking lot (as "LevelType")
  float offerPatience = 5;     // s standing in the entrance for the play screen before it gives up

  void LateUpdate() override;

  // Won, failed, or given up.
  bool finished() const { return outcome_.won || outcome_.failed || !outcome_.note.empty(); }
  const Outcome& outcome() const { return outcome_; }

  // What the autopilot needs of a level: a guide line of at least two markers on a "GuidePath" object and a
  // goal that can win it (a parking point, or a marked bay), with the line's last marker in the goal. Each problem as a sentence; none when fine.
  static std::vector<std::string> CheckLevel(const engine::SceneObject& level);

 private:
  struct Leg {
    autopilot::Polyline line;
    bool reverse = false;
    bool stop = false;  // ends in a bay where the level plays a middle cut scene (see AutopilotHazards.h)
    std::optional<autopilot::LiftStop> lift = std::nullopt;  // the leg ends on this lift's platform: ride it before the next
  };
  enum class Phase { Preparing, Driving, BackingOff, Parked, AtEntrance, OnLift, Done };

  bool Prepare(GameManager& gm);
  // The drive through the open world to an entrance of the challenge kind.
  bool PrepareCity(GameManager& gm, const std::function<bool(std::string)>& refuse);
  // The challenge starts in reverse gear, out of a bay (AutopilotChallenge.h).
  static bool StartsInReverse(const GameManager& gm);
  void MeasureCar(const engine::VehicleController& car);
  // In the entrance: play once the play screen offers the kind; true once the challenge has begun.
  bool PressPlay(GameManager& gm);
  void PressPanels(GameManager& gm);
  void Drive(GameManager& gm, engine::VehicleController& car, float dt);
  void BackOff(GameManager& gm, engine::VehicleController& car);
  // Out of the bay along its axis and in again; false once the retries are used up.
  bool ParkAgain(engine::VehicleController& car);
  void Record(GameManager& gm);
  // Brings the gear to `reverse` once the car stands; true when it is there.
  bool Gear(GameManager& gm, engine::VehicleController& car, bool reverse);
  void Write(float throttle, float brake, float steer, float handbrake);
  void SpeedTo(engine::VehicleController& car, float target, float steer);
  float SteerTowards(engine::VehicleController& car, autopilot::Vec2 target) const;

  Phase phase_ = Phase::Preparing;
  Outcome outcome_;
  std::vector<Leg> legs_;
  std::size_t leg_ = 0;
  float progress_ = 0;  // arc length of the car's centre on the current leg
  float rearOffset_ = -1.3f, wheelbase_ = 2.6f;  // along the car's forward axis, from its centre
  double startTime_ = 0;
  int startCoins_ = 0;
  float objectiveShownFor_ = 0;
  // Progress watch: where the car was when it last made headway.
  float watchProgress_ = 0;
  float watchTime_ = 0;
  int retries_ = 0;
  autopilot::Vec2 backOffFrom_{0, 0};
  float backOffTime_ = 0;
  float backOffSteer_ = 0;
  float lastSteer_ = 0;
  // The bay: its centre, the way the car drives into it, and in which gear.
  autopilot::Vec2 bayCentre_{0, 0}, bayInward_{0, 1};
  bool bayBackIn_ = false;
  float parkedTime_ = 0;
  bool started_ = false;
  // The open world's part of the run.
  bool city_ = false;
  autopilot::TrafficWatch traffic_;
  autopilot::CarShape shape_;
  autopilot::PassengerWatch passengers_;  // taxi stops on the level's line
  bool watchTraffic_ = false;             // the level has lights or stop signs on its line
  float entranceTime_ = 0;
  // Cranes, closed crossings and the stops for middle cut scenes.
  autopilot::HazardWatch hazards_;
  bool waitingAtStop_ = false;
  autopilot::LiftWait liftWait_;
};

// Marks `outcome` won or failed when the level has reported either (a failure as soon as it froze the car).
void ReadLevelEnd(const GameManager& gm, Outcome& outcome);

// One line for a run: "EasyParking level 1: won in 23.4 s, health 100%, coins 250". In the traffic mode, with
// the kind of challenge (0 career, 1 parking lot): "Career challenge 1: ...".
std::string DescribeOutcome(int mode, int levelIndex, const Outcome& outcome, int challengeKind = -1);

}  // namespace parkwell
