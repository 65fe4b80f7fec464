// Finding the last run's crash report: only the newest one no start has told of, once; other files in the folder
// are left alone, and old reports beyond the number kept are removed.
#include "engine/platform/CrashReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Harness.h"

namespace engine::crash {
namespace {

class CrashFolder : public ::testing::Test {
 protected:
  void Write(const std::string& name) { std::ofstream(folder / name) << "report\n"; }
  testing_support::TempAssets temp;  // removed afterwards
  const std::filesystem::path& folder = temp.root();
};

TEST_F(CrashFolder, TellsOfTheNewestReportOnceAndOfANewerOneAgain) {
  EXPECT_TRUE(TakeUntoldReport(folder).empty()) << "no reports";
  EXPECT_TRUE(TakeUntoldReport(folder / "missing").empty()) << "no folder";
  Write("crash-20261230-235959-77.txt");
  Write("crash-20261231-080000-12.txt");
  Write("notes.txt");
  Write("crash-20261231-090000-5.png");
  EXPECT_EQ(TakeUntoldReport(folder), folder / "crash-20261231-080000-12.txt");
  EXPECT_TRUE(TakeUntoldReport(folder).empty()) << "told already";
  Write("crash-20261231-100000-3.txt");
  EXPECT_EQ(TakeUntoldReport(folder), folder / "crash-20261231-100000-3.txt");
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

TEST_F(CrashFolder, KeepsOnlyTheNewestReports) {
  for (int i = 0; i < 6; ++i) Write("crash-2026123" + std::to_string(i) + "-120000-1.txt");
  Write("unrelated");
  EXPECT_EQ(TakeUntoldReport(folder, 4), folder / "crash-20261235-120000-1.txt");
  EXPECT_FALSE(std::filesystem::exists(folder / "crash-20261230-120000-1.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "crash-20261231-120000-1.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder / "crash-20261232-120000-1.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder / "unrelated"));
}

}  // namespace
}  // namespace engine::crash
