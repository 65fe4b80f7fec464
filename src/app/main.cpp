// Parkwell's command line: the game in a window, or headless for tests, benchmarks and demos.
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/UserDataDir.h"

namespace {

// Turns the command line into one set of options and hands it to one of three runs: the asset
// check, the headless loop or the game window. Parsing writes most choices straight into the
// options. The folders, the challenge and the window height are settled afterwards, because they
// depend on defaults, the environment or another option. The exit code of the chosen run becomes
// the program's own.
std::filesystem::path DefaultAssetsDir(const char* argv0) {
  // Next to the source tree the build came from, or an "assets" folder beside the binary's parent.
  std::error_code ec;
  // With an error code passed in, a failed lookup does not throw; it falls through to the source
  // tree's folder.
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) {
    // The first parent drops the file name, the second the binary's folder: /games/park/bin/run
    // gives /games/park/assets.
    const auto besideBuild = exe.parent_path().parent_path() / "assets";
    if (std::filesystem::is_directory(besideBuild)) return besideBuild;
  }
  return std::filesystem::path(PARKWELL_SOURCE_DIR) / "assets";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Parkwell: park it right."};
  parkwell::app::Options options;
  bool validate = false;
  bool quiet = false;
  std::string dataDir, assetsDir;
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  // The handle is kept because the value alone cannot tell a typed --frames 600 from the default
  // 600.
  auto* frames =
      cli.add_option("--frames", options.frames, "Frames to run headless (at 60 per second)")->check(CLI::PositiveNumber);
  cli.add_option("--scene", options.scene, "Scene to start in (default: the first of the build list)");
  cli.add_option("--data-dir", dataDir, "Folder for settings and screenshots (also PARKWELL_DATA_DIR)");
  cli.add_option("--assets", assetsDir, "Folder of the game's data files");
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
  cli.add_option("--screenshot", options.screenshot, "Render --frames frames in the window, save the last as PNG");
  cli.add_option("--size", options.width, "Window width (height follows at 16:9)");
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
  cli.add_flag("--validate-assets", validate, "Check every shipped data file and exit");
  cli.add_flag("--quiet", quiet, "Switch the debug log off");
  // On --help or a bad value this macro returns from main, so nothing below sees half-parsed
  // options.
  CLI11_PARSE(cli, argc, argv);

  engine::log::SetEnabled(!quiet);
  if (dataDir.empty()) {
    // Consulted only without --data-dir; a variable set to nothing counts as unset.
    if (const char* env = std::getenv("PARKWELL_DATA_DIR"); env && *env) dataDir = env;
  }
  options.dataDir = dataDir.empty() ? engine::UserDataDir("parkwell") : std::filesystem::path(dataDir);
  options.assetsDir = assetsDir.empty() ? DefaultAssetsDir(argv[0]) : std::filesystem::path(assetsDir);

  options.framesGiven = frames->count() > 0;
  options.challenge = challenge == "parking" ? 1 : 0;
  // Multiplying before the integer division keeps the ratio close: width 1000 gives 562, while
  // dividing first would give 558.
  options.height = options.width * 9 / 16;
  if (validate) return parkwell::app::ValidateAssets(options);
  // A level chosen here, or the autopilot, skips the menu: straight into the gameplay scene.
  if ((options.mode >= 0 || options.level >= 0 || options.autopilot) && options.scene.empty()) {
    // An explicit --scene wins over this, and --vehicle alone does not lead here.
    options.scene = "GameplayScene";
  }
  if (options.headless) return parkwell::app::RunHeadless(options);
  return parkwell::app::RunWindowed(options);
}
