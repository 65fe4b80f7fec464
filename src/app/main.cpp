// Parkwell's command line: the game in a window, or headless for tests, benchmarks and demos.
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/platform/CrashReport.h"

int main(int argc, char** argv) {
  using namespace parkwell::app;
  CommandLine line = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (line.action == Action::Exit) return line.exitCode;
  Options& options = line.options;
  if (line.action == Action::Validate) return ValidateAssets(options);
  if (const std::string problem = PrepareDataDir(options.dataDir); !problem.empty()) {
    std::cerr << "parkwell: the folder for settings " << options.dataDir << " cannot be used: " << problem
              << " (choose another with --data-dir or PARKWELL_DATA_DIR)\n";
    return kUsageError;
  }
  // From here on a crash leaves a report in the data folder; one left by the last run is told of once.
  const auto crashes = options.dataDir / "crashes";
  engine::crash::InstallHandler(crashes, "parkwell", PARKWELL_VERSION);
  options.lastCrash = engine::crash::TakeUntoldReport(crashes);
  if (!options.lastCrash.empty()) {
    std::cerr << "parkwell: the game stopped unexpectedly last time; the report is " << options.lastCrash.string() << "\n";
  }
  if (!line.crashOnPurpose.empty() && !engine::crash::CrashOnPurpose(line.crashOnPurpose)) {
    std::cerr << "parkwell: --crash-on-purpose takes segv or abort\n";
    return kUsageError;
  }
  if (!options.replay.empty()) return RunReplay(options);
  if (!options.viewModel.empty()) return RunModelViewer(options);
  if (!options.benchmark.empty()) return RunBenchmark(options);
  if (options.headless) return RunHeadless(options);
  return RunWindowed(options);
}
