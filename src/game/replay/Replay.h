// A recorded run: what was chosen and set at its start (with the clock and the random numbers as they stood),
// then per frame its time step and the buttons pressed, and per fixed step the driving inputs the player's car
// took. The physics step and the game's random numbers are deterministic, so playing these back reproduces the
// run exactly. Beside them, every few steps, the pose of the car (and its trailer): what the ghost and the
// replay view move along, and how it ended (won or failed, its stars and time), what the best run is chosen by.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/vehicle/MobileDriveButtons.h"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace parkwell {

struct ReplayFrame {
  float deltaTime = 0;                // the frame's real time step, as the platform measured it
  // Scene paths of the buttons pressed, in order: `early` before the frame's behaviours ran (a click, a tap or
  // a pad's button, which the UI takes as the frame starts), `presses` by behaviours during the frame (a key's
  // shortcut, the autopilot).
  std::vector<std::string> early;
  std::vector<std::string> presses;
};

// The world's clock when the run's scene began: a run started in the middle of a session (from the menu, after
// other levels) goes on from the same time, so waits and "every n-th frame" checks fall as they fell.
struct ReplayClock {
  double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
  double fixedAccumulator = 0;
  float timeScale = 1;
  int frameCount = 0;
};

struct ReplayPose {
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
};

enum class RunEnd : std::uint8_t { Unfinished = 0, Won = 1, Failed = 2 };

struct Replay {
  // Raised whenever the file's layout or the meaning of its contents changes: an older file is refused.
  static constexpr std::uint32_t kVersion = 2;
  // A pose is kept every this many fixed steps (a tenth of a second at the usual 50 a second); between them the
  // ghost and the replay view interpolate.
  static constexpr int kPoseEvery = 5;

  int mode = 0, level = 0, vehicle = 0;
  int challenge = 0;  // in the traffic mode: 0 career, 1 parking lot
  std::uint32_t seed = 12345u;
  std::vector<std::uint32_t> randomState;  // the random numbers' state at the start; empty: as `seed` starts them
  ReplayClock clock;
  std::string levelFile;        // the level's file under the assets folder, as recorded
  std::uint64_t levelHash = 0;  // of that file's bytes: a level changed since is refused
  std::vector<std::pair<std::string, int>> settings;  // stored settings that decide how the run goes
  std::vector<ReplayFrame> frames;
  std::vector<DriveInputs> steps;

  // How it ended, and what the parking score made of a win.
  RunEnd end = RunEnd::Unfinished;
  int stars = 0;
  float seconds = 0;  // the time the score counted
  // Fixed steps from the start to the start of the level itself (in the traffic mode, the challenge begins after
  // a drive through the city); the ghost of a best run starts there.
  int levelStartStep = 0;
  float fixedDeltaTime = 0.02f;
  std::vector<ReplayPose> carPoses;      // after 0, kPoseEvery, 2 kPoseEvery ... fixed steps
  std::vector<ReplayPose> trailerPoses;  // the same steps, when the car pulled a trailer; else empty
};

// The pose `seconds` of fixed-step time after the first, between the kept poses; a jump longer than a car could
// drive between two of them (a reset, a teleport to a challenge's start) is not smoothed over.
ReplayPose PoseAt(const std::vector<ReplayPose>& poses, float fixedDeltaTime, double seconds);
// The time the poses cover.
double PoseSeconds(const Replay& replay);

// Whether `a` is a better run than `b` for keeping: only wins count, more stars first, then less time.
bool BetterRun(const Replay& a, const Replay& b);

// The stored settings a run depends on beside its level and vehicle (the control layout, the side of the
// controls, the random looks that must not repeat, the coins some levels spend).
const std::vector<const char*>& ReplaySettingKeys();

// The file of a level under the assets folder ("Levels/EasyParking/Level_1.json"); empty for a mode with none.
std::string LevelFileOf(int mode, int level, int challenge);

// The start of a replay of the run chosen in `prefs` (mode, level, vehicle and the settings above), with the
// level's file and its hash read from `assets`.
Replay StartReplay(const engine::SettingsStore& prefs, const std::filesystem::path& assets, std::uint32_t seed,
                   int challenge);
// Names the level the run played (in the traffic mode known only once a challenge began) with its file's hash.
void NameReplayLevel(Replay& replay, const std::filesystem::path& assets, int level, int challenge);
// Notes the world's clock and random numbers as they stand, as the run's start.
void NoteReplayStart(Replay& replay, engine::World& world);
// Puts the world's clock and random numbers where the replay's run started; done just before its scene loads.
void RestoreReplayStart(const Replay& replay, engine::World& world);

// Writes the replay; empty on success, otherwise why it could not be written.
std::string SaveReplay(const Replay& replay, const std::filesystem::path& file);
// Reads a replay into `out`; empty on success, otherwise why the file cannot be played.
std::string LoadReplay(const std::filesystem::path& file, Replay& out);
std::string EncodeReplay(const Replay& replay);
std::string DecodeReplay(std::string_view bytes, Replay& out);

// Empty when the level and vehicle the replay names exist under `assets` and the level is as it was recorded;
// otherwise why the replay cannot be played.
std::string CheckReplayLevel(const Replay& replay, const std::filesystem::path& assets);

// Hands the replay's choices and settings to a store, as the menu would before the gameplay scene loads.
void ApplyReplaySettings(const Replay& replay, engine::SettingsStore& prefs);

}  // namespace parkwell
