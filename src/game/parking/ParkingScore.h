// How well a car was parked: its pose against the bay's ideal pose when it arrived, the time it took and the damage
// it took, turned into one to three stars with thresholds a player can learn, and the best stars of each level.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/StringTable.h"
#include "game/gameplay/SaveData.h"

namespace engine {
class SceneObject;
class SettingsStore;
class Transform;
}  // namespace engine

namespace parkwell {

// The car's pose measured from the bay's parking pose (the pose the bay glides a car onto).
struct ParkedPose {
  float offCentre = 0;  // metres sideways from the bay's centre line
  float offDepth = 0;   // metres along the bay from where the car should stand (towards the mouth or the back)
  float angle = 0;      // degrees between the car's heading and the bay's
};

// `eitherWay`: the bay takes a car facing either way, so a car parked backwards is as straight as one parked
// nose first.
ParkedPose MeasurePose(const engine::Transform& bayPose, const engine::Vec3& carPosition, const engine::Vec3& carForward,
                       bool eitherWay);

// One run of a level, as the win panel scores it.
struct ParkingRun {
  bool measured = false;  // the car arrived at a bay with a pose to judge (some wins have none: a cut scene's)
  ParkedPose pose;
  float secondsTaken = 0;   // from the level's start to the arrival
  float secondsAllowed = 0; // the level's clock, or its par time when it has none
  float healthLost = 0;     // share of the health bar lost (0 none, 1 all)
  bool aidsCapped = false;  // parked with the parking aids' help where that caps the score (hard parking)
  int conesKnocked = 0;     // distinct cones the car touched on the way
  int kerbTouches = 0;      // times a wheel of the car rode up onto a kerb
};

// Where the car stood when it reached a bay that wins the level, and when; kept by the gameplay manager.
struct ParkingArrival {
  bool arrived = false;
  ParkedPose pose;
  double time = 0;  // scaled seconds of the world clock
};

// The thresholds, in the units the win panel writes them.
struct StarRules {
  static constexpr float kNeatCentre = 0.30f, kNeatAngle = 5.0f;   // metres, degrees
  static constexpr float kFairCentre = 0.70f, kFairAngle = 12.0f;
  static constexpr float kQuickShare = 0.75f;  // of the time allowed
  static constexpr float kParSeconds = 120.0f; // for a level without a clock
};

struct ParkingGrade {
  int stars = 3;
  std::string line;     // "Centred to 12 cm, straight to 2 degrees"
  std::string verdict;  // what cost a star, or what earned three
};

// Three stars for a neat, quick and clean parking: a star off for a pose that is only fair (centred within 70 cm
// and straight within 12 degrees; neat is 30 cm and 5 degrees), two for a poorer one, one for damage taken, one
// for taking more than three quarters of the time allowed, one for knocking any cone or riding onto a kerb twice or more. Never fewer than one: the car is parked; never more
// than two with the aids' help in hard parking.
ParkingGrade Grade(const ParkingRun& run, const engine::StringTable& strings = engine::StringTable::Untranslated());

class GameManager;
// A bay that wins calls this when the car has reached it, before it glides or snaps the car onto `bayPose`: the
// first arrival of a level is the one scored.
void NoteParkingArrival(GameManager& gm, const engine::Transform& bayPose, bool eitherWay);
// The player's car touched `other`: a cone ("Cone..." as the levels name them) is counted once however often it is
// hit. Touches of any other car (traffic, a trailer) are not the player's driving and are ignored.
void NoteTouch(GameManager& gm, const engine::SceneObject& car, const engine::SceneObject& other);
// Once a fixed step for the player's car: a wheel that stands on a kerb ("Kerb..." as the props and the
// environments name them) where none did the step before is one kerb touch.
void NoteKerbs(GameManager& gm);
// The running level's run, for the win panel: its arrival, time against the clock or par, and damage.
ParkingRun CurrentRun(const GameManager& gm);

// The track's name in keys and file names of our own: "EasyParking", "Career".
const char* TrackName(Track track);

// The best stars of a level (0 when it was never won since stars were kept), in keys of our own beside the
// progress keys: "BestStars.<track>.<level>".
std::string BestStarsKey(Track track, int levelIndex);
int BestStars(const engine::SettingsStore& store, Track track, int levelIndex);
// Keeps `stars` when it beats the stored best; returns the best after the run.
int RecordStars(engine::SettingsStore& store, Track track, int levelIndex, int stars);
// The sum of the best stars of the first `levelCount` levels of a track.
int TotalStars(const engine::SettingsStore& store, Track track, int levelCount);

}  // namespace parkwell
