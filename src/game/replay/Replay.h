// A recorded run: what was chosen and set at its start, then per frame its time step and the buttons pressed,
// and per fixed step the driving inputs the player's car took. The physics step and the game's random numbers
// are deterministic, so playing these back reproduces the run exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/vehicle/MobileDriveButtons.h"

namespace engine {
class SettingsStore;
}  // namespace engine

namespace parkwell {

struct ReplayFrame {
  float deltaTime = 0;                // the frame's unscaled time step
  std::vector<std::string> presses;  // scene paths of the buttons pressed, in order
};

struct Replay {
  // Raised whenever the file's layout or the meaning of its contents changes: an older file is refused.
  static constexpr std::uint32_t kVersion = 1;

  int mode = 0, level = 0, vehicle = 0;
  int challenge = 0;  // in the traffic mode: 0 career, 1 parking lot
  std::uint32_t seed = 12345u;
  std::string levelFile;        // the level's file under the assets folder, as recorded
  std::uint64_t levelHash = 0;  // of that file's bytes: a level changed since is refused
  std::vector<std::pair<std::string, int>> settings;  // stored settings that decide how the run goes
  std::vector<ReplayFrame> frames;
  std::vector<DriveInputs> steps;
};

// The stored settings a run depends on beside its level and vehicle (the control layout, the side of the
// controls, the random looks that must not repeat, the coins some levels spend).
const std::vector<const char*>& ReplaySettingKeys();

// The file of a level under the assets folder ("Levels/EasyParking/Level_1.json"); empty for a mode with none.
std::string LevelFileOf(int mode, int level, int challenge);

// The start of a replay of the run chosen in `prefs` (mode, level, vehicle and the settings above), with the
// level's file and its hash read from `assets`.
Replay StartReplay(const engine::SettingsStore& prefs, const std::filesystem::path& assets, std::uint32_t seed,
                   int challenge);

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
