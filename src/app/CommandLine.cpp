// The game's command line: the options, their checks against the data folder, and the folder for settings.
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/UserDataDir.h"
#include "engine/render/GltfModel.h"
#include "game/gameplay/TemplatePaths.h"
#include "game/settings/DebugSwitchObjects.h"

namespace parkwell::app {

namespace {


std::filesystem::path DefaultAssetsDir() {
  // Installed, the data lies at a fixed place relative to the program (bin/../share/parkwell), wherever the tree
  // was installed or moved to. A program in a build folder finds the "assets" folder beside the build folder, or
  // that of the source tree it was built from.
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) {
    if (const std::string installedData = PARKWELL_DATA_FROM_BINARY; !installedData.empty()) {
      const auto installed = (exe.parent_path() / installedData).lexically_normal();
      if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    }
    const auto besideBuild = exe.parent_path().parent_path() / "assets";
    if (std::filesystem::is_directory(besideBuild, ec)) return besideBuild;
  }
  return std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets";
}

// How many templates "<prefix><n>" exist for n = 1, 2, ...: the game loads them by number, so a gap ends the list.
int Numbered(const std::filesystem::path& assets, const std::string& prefix) {
  int n = 0;
  std::error_code ec;
  while (std::filesystem::exists(assets / (prefix + std::to_string(n + 1) + ".json"), ec)) ++n;
  return n;
}

// The levels of a mode's track; in the traffic mode the challenges of the kind the autopilot plays.
int LevelCount(const std::filesystem::path& assets, int mode, int challenge) {
  if (const char* prefix = parkwell::TrackPrefix(mode)) return Numbered(assets, prefix);
  if (mode == 3) return Numbered(assets, challenge == 1 ? parkwell::kParkingLotPrefix : parkwell::kCareerPrefix);
  int most = 0;  // no mode given: the stored one is played, so any track's length will do
  for (int m = 0; m <= 2; ++m) most = std::max(most, Numbered(assets, parkwell::TrackPrefix(m)));
  return most;
}

// Empty when the choices made on the command line exist; otherwise what is wrong, with the valid range.
std::string CheckChoices(const parkwell::app::Options& options) {
  if (options.level >= 0) {
    const int levels = LevelCount(options.assetsDir, options.mode, options.challenge);
    if (options.level >= levels) {
      return "--level " + std::to_string(options.level) + " is not a level of " +
             (options.mode >= 0 ? "mode " + std::to_string(options.mode) : std::string("any mode")) +
             (levels > 0 ? ": choose 0 to " + std::to_string(levels - 1) : ": it has no levels");
    }
  }
  if (options.vehicle >= 0) {
    const int vehicles = Numbered(options.assetsDir, parkwell::kVehiclePrefix);
    if (options.vehicle >= vehicles) {
      return "--vehicle " + std::to_string(options.vehicle) + " is not a vehicle of the game: choose 0 to " +
             std::to_string(std::max(vehicles - 1, 0));
    }
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CommandLine line;
  Options& options = line.options;  // made first, so the start-up benchmark counts from here
  CLI::App cli{"Parkwell: park it right."};
  bool validate = false;
  bool quiet = false, verbose = false, version = false;
  std::string dataDir, assetsDir;
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  auto* frames =
      cli.add_option("--frames", options.frames, "Frames to run headless (at 60 per second)")->check(CLI::Range(1, 100'000'000));
  cli.add_option("--scene", options.scene, "Scene to start in (default: the first of the build list)");
  cli.add_option("--data-dir", dataDir, "Folder for settings and screenshots (also PARKWELL_DATA_DIR)");
  cli.add_option("--assets", assetsDir, "Folder of the game's data files");
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
  cli.add_option("--screenshot", options.screenshot, "Render --frames frames in the window, save the last as PNG");
  // Bounded, so the height worked out from it cannot overflow and the window is one a screen can show.
  cli.add_option("--size", options.width, "Window width (height follows at 16:9)")->check(CLI::Range(160, 16384));
  cli.add_flag("--fullscreen", options.fullScreen, "Start in full screen (F11 toggles)");
  cli.add_option("--mode", options.mode, "Start in this mode (0 easy, 1 hard, 2 city cargo, 3 open world)")
      ->check(CLI::Range(0, 3));
  cli.add_option("--level", options.level, "Start at this level index of the mode")->check(CLI::NonNegativeNumber);
  cli.add_option("--vehicle", options.vehicle, "Start with this vehicle index")->check(CLI::NonNegativeNumber);
  cli.add_flag("--autopilot", options.autopilot,
               "Let the autopilot drive the level; prints how it went and exits 0 on a win");
  std::string challenge = "career";
  cli.add_option("--challenge", challenge,
                 "Traffic mode: the kind of challenge the autopilot drives to and plays (--level is its index)")
      ->check(CLI::IsMember({"career", "parking"}));
  auto* benchmark =
      cli.add_option("--benchmark", options.benchmark,
                     "Measure instead of playing: 'play' (the default) times the autopilot's run of the chosen level, "
                     "'startup' the way to the first menu frame and the level loads; prints a table and JSON")
          ->expected(0, 1)
          ->check(CLI::IsMember({"play", "startup"}));
  cli.add_option("--replay", options.replay, "Play a recorded run back headless; prints how it ended and where the car stopped");
  cli.add_option("--record", options.record, "With --autopilot --headless: write a replay of the run to this file");
  cli.add_option("--view-model", options.viewModel,
                 "Show a glTF model file (.gltf or .glb) lit on a turntable; with --screenshot, save its picture");
  cli.add_flag("--validate-assets", validate, "Check every shipped data file and exit");
  cli.add_flag("--verbose", verbose, "Show the debug log on the console");
  cli.add_flag("--quiet", quiet, "Keep the debug log off (the default)");
  cli.add_option("--crash-on-purpose", line.crashOnPurpose, "Crash at once (segv or abort), to try the crash report")
      ->group("");  // for the tests of the crash report: not in the help
  cli.add_flag("--version", version, "Show the version and the data folder in use, and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    line.action = Action::Exit;
    // The library prints the message (or the help); a refusal is a usage error like the game's own refusals.
    const int code = cli.exit(e, out, err);
    line.exitCode = code == 0 ? 0 : kUsageError;
    return line;
  }

  engine::log::SetEnabled(verbose && !quiet);
  parkwell::DebugSwitchObjects::developerRun = verbose && !quiet;
  if (dataDir.empty()) {
    if (const char* env = std::getenv("PARKWELL_DATA_DIR"); env && *env) dataDir = env;
  }
  options.dataDir = dataDir.empty() ? engine::UserDataDir("parkwell") : std::filesystem::path(dataDir);
  options.assetsDir = assetsDir.empty() ? DefaultAssetsDir() : std::filesystem::path(assetsDir);

  options.framesGiven = frames->count() > 0;
  options.challenge = challenge == "parking" ? 1 : 0;
  std::error_code ec;
  if (version) {
    out << "Parkwell " << PARKWELL_VERSION << "\ndata: " << options.assetsDir.string()
        << (std::filesystem::is_directory(options.assetsDir, ec) ? "" : " (missing)") << "\n";
    line.action = Action::Exit;
    return line;
  }
  if (!std::filesystem::is_directory(options.assetsDir, ec)) {
    err << "parkwell: the game's data folder " << options.assetsDir << " does not exist or is not a folder"
        << (assetsDir.empty() ? "" : " (--assets)") << "\n";
    line.action = Action::Exit;
    line.exitCode = kUsageError;
    return line;
  }
  if (validate) {
    line.action = Action::Validate;
    return line;
  }
  std::string problem = CheckChoices(options);
  if (!options.record.empty() && !(options.autopilot && options.headless && benchmark->count() == 0)) {
    problem = "--record keeps the autopilot's headless run: add --autopilot --headless";
  }
  if (!options.replay.empty() && !options.headless) problem = "--replay plays headless: add --headless";
  if (!options.viewModel.empty() && !engine::IsGltfName(options.viewModel.string())) {
    problem = "--view-model shows a glTF file: its name ends in .gltf or .glb";
  }
  if (!problem.empty()) {
    err << "parkwell: " << problem << "\n";
    line.action = Action::Exit;
    line.exitCode = kUsageError;
    return line;
  }
  options.height = options.width * 9 / 16;
  if (benchmark->count() > 0 && options.benchmark.empty()) options.benchmark = "play";
  if (options.benchmark == "play") options.autopilot = true;
  // A level chosen here, or the autopilot, skips the menu: straight into the gameplay scene.
  if ((options.mode >= 0 || options.level >= 0 || options.autopilot) && options.scene.empty()) {
    options.scene = "GameplayScene";
  }
  return line;
}

std::string PrepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return "it is not a folder";
  std::filesystem::create_directories(dir, ec);
  if (ec) return "it cannot be made (" + ec.message() + ")";
  return {};
}

}  // namespace parkwell::app
