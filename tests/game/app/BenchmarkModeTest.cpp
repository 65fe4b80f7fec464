// The benchmark mode runs both its forms to the end and ends its output with one line of JSON that holds the
// figures it printed; the level choices it makes for its loads are not left in the player's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/SqliteSettingsStore.h"
#include "support/GameProcess.h"
#include "support/Harness.h"

namespace {

using testing_support::RunGameBinary;

nlohmann::json LastLineAsJson(const std::string& output) {
  std::string text = output;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto start = text.rfind('\n');
  return nlohmann::json::parse(start == std::string::npos ? text : text.substr(start + 1), nullptr, false);
}

TEST(BenchmarkMode, BothFormsPrintTheirFiguresAsJsonAndLeaveTheStoredChoicesAlone) {
  if (!std::filesystem::exists(testing_support::GameBinary())) GTEST_SKIP() << "no game binary";
  testing_support::TempAssets data;
  {
    auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
    store->SetInt("ModeSelected", 2);
    store->Commit();
  }
  struct Case {
    const char* arguments;
    const char* kind;
    std::vector<std::string> figures;  // JSON pointers that must hold numbers
  };
  const Case cases[] = {
      {"--benchmark --mode 0 --level 0 --frames 60", "play",
       {"/frames", "/frameMs/median", "/frameMs/p99", "/cpuMs/median", "/drawCalls/median", "/triangles/median",
        "/loadMs", "/memory/peakMb"}},
      {"--benchmark startup", "startup", {"/firstFrameMs", "/loads/0/ms", "/loads/4/ms", "/memory/peakMb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = RunGameBinary(std::string("--headless ") + c.arguments + " --data-dir '" + data.root().string() +
                                   "' --assets '" + testing_support::AssetsDir() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json figures = LastLineAsJson(run.output);
    ASSERT_TRUE(figures.is_object()) << run.output;
    EXPECT_EQ(figures.value("benchmark", ""), c.kind);
    for (const std::string& pointer : c.figures) {
      const auto at = nlohmann::json::json_pointer(pointer);
      EXPECT_TRUE(figures.contains(at) && figures[at].is_number()) << pointer << " in " << figures.dump();
    }
    EXPECT_NE(run.output.find("benchmark:"), std::string::npos) << "the table comes first: " << run.output;
  }
  auto store = engine::SqliteSettingsStore::Open(data.root() / "settings.db");
  EXPECT_EQ(store->GetInt("ModeSelected"), 2) << "the player's own mode comes back after the loads of every mode";
}

}  // namespace
