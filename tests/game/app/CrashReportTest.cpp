// A crash as the player meets it: the game dies of the fault, leaves a short report with a backtrace in the data
// folder's crashes/, says where on the terminal, and the next start tells of it once.
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::RunGameBinary;

std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().extension() == ".txt") found.push_back(e.path());
  }
  return found;
}

std::string Read(const std::filesystem::path& p) {
  std::ostringstream text;
  text << std::ifstream(p).rdbuf();
  return text.str();
}

TEST(CrashReport, AFaultLeavesAReportWithABacktraceThatTheNextStartTellsOfOnce) {
  if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
  struct Case {
    const char* kind;
    int signal;
    const char* says;
    const char* frame;  // a frame the backtrace must name
  };
  const Case cases[] = {
      {"segv", SIGSEGV, "(SIGSEGV, invalid memory access)", "(_ZN6engine5crash14CrashOnPurpose"},
      {"abort", SIGABRT, "(SIGABRT, aborted", "(abort+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    testing_support::TempAssets data;
    const std::string dataDir = " --data-dir '" + data.root().string() + "'";
    const std::string assets = " --assets '" + testing_support::AssetsDir() + "'";
    const auto crashed = RunGameBinary(std::string("--headless --crash-on-purpose ") + c.kind + dataDir + assets, true);
    // The shell reports a death by signal n as 128 + n: the handler died of the fault it caught.
    EXPECT_EQ(crashed.exitCode, 128 + c.signal) << crashed.output;

    const auto reports = Reports(data.root() / "crashes");
    ASSERT_EQ(reports.size(), 1u) << crashed.output;
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y%m%d", std::gmtime(&now));
    EXPECT_TRUE(reports[0].filename().string().starts_with(std::string("crash-") + today + "-"))
        << reports[0] << " is named by the UTC date and time";
    const std::string report = Read(reports[0]);
    EXPECT_TRUE(report.starts_with("parkwell " PARKWELL_VERSION " stopped on signal " + std::to_string(c.signal)))
        << report;
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace (innermost first):\n"), std::string::npos) << report;
    EXPECT_NE(report.find(c.frame), std::string::npos) << "the frame that crashed is named:\n" << report;
    EXPECT_NE(report.find("(main+"), std::string::npos) << "down to the program's own frames:\n" << report;
    EXPECT_LT(report.size(), 8000u) << "a short report";
    EXPECT_NE(crashed.output.find("a report is in " + reports[0].string()), std::string::npos) << crashed.output;

    const std::string told = "the game stopped unexpectedly last time; the report is " + reports[0].string();
    const auto next = RunGameBinary("--headless --frames 5" + dataDir + assets, true);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find(told), std::string::npos) << next.output;
    const auto after = RunGameBinary("--headless --frames 5" + dataDir + assets, true);
    EXPECT_EQ(after.output.find("stopped unexpectedly"), std::string::npos) << "told once:\n" << after.output;
  }
}

TEST(CrashReport, AnUnknownKindOfCrashIsRefused) {
  if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
  testing_support::TempAssets data;
  const auto run = RunGameBinary("--headless --crash-on-purpose gently --data-dir '" + data.root().string() + "'", true);
  EXPECT_EQ(run.exitCode, 64) << run.output;
  EXPECT_TRUE(Reports(data.root() / "crashes").empty());
}

}  // namespace
