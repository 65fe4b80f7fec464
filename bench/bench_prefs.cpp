// Costs of the settings store: a frame of writes plus Commit() under both synchronous modes, idle commits, reads.
#include "engine/prefs/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettingsStore;
using engine::SqliteSync;

// A store in a fresh scratch folder, removed with it.
class ScratchStore {
 public:
  explicit ScratchStore(SqliteSync sync) {
    std::string pattern = (fs::temp_directory_path() / "parkwell-bench-prefs-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store_ = SqliteSettingsStore::Open(dir_ / "settings.db", sync);
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  SqliteSettingsStore& operator*() { return *store_; }
  SqliteSettingsStore* operator->() { return store_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<SqliteSettingsStore> store_;
};

std::vector<std::string> Keys(int count, const char* prefix) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// The measured case: a frame that changes 10 settings of mixed types, then ends with Commit(). The store
// already holds 200 other settings, about what the game keeps.
void BM_FrameOf10WritesAndCommit(benchmark::State& state) {
  const auto sync = static_cast<SqliteSync>(state.range(0));
  ScratchStore store(sync);
  for (const std::string& key : Keys(200, "level")) store->SetInt(key, 1);
  store->Commit();
  const std::vector<std::string> keys = Keys(10, "changing");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 10; ++i) {
      switch (i % 3) {
        case 0: store->SetInt(keys[i], frame + i); break;
        case 1: store->SetFloat(keys[i], static_cast<float>(frame) * 0.5f + i); break;
        default: store->SetString(keys[i], "value " + std::to_string(frame + i)); break;
      }
    }
    store->Commit();
  }
  state.SetLabel(sync == SqliteSync::kNormal ? "synchronous=NORMAL (chosen)" : "synchronous=FULL");
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FrameOf10WritesAndCommit)
    ->Arg(static_cast<int>(SqliteSync::kNormal))
    ->Arg(static_cast<int>(SqliteSync::kFull))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What a frame usually writes when it writes at all: one value (coins at the end of a level).
void BM_FrameOf1WriteAndCommit(benchmark::State& state) {
  const auto sync = static_cast<SqliteSync>(state.range(0));
  ScratchStore store(sync);
  for (const std::string& key : Keys(200, "level")) store->SetInt(key, 1);
  store->Commit();
  int frame = 0;
  for (auto _ : state) {
    store->SetInt("coins", ++frame);
    store->Commit();
  }
  state.SetLabel(sync == SqliteSync::kNormal ? "synchronous=NORMAL (chosen)" : "synchronous=FULL");
}
BENCHMARK(BM_FrameOf1WriteAndCommit)
    ->Arg(static_cast<int>(SqliteSync::kNormal))
    ->Arg(static_cast<int>(SqliteSync::kFull))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Most frames write nothing: their Commit() must cost next to nothing.
void BM_CommitWithNothingChanged(benchmark::State& state) {
  ScratchStore store(SqliteSync::kNormal);
  store->SetInt("coins", 1);
  store->Commit();
  for (auto _ : state) store->Commit();
}
BENCHMARK(BM_CommitWithNothingChanged);

void BM_GetIntOf200Keys(benchmark::State& state) {
  ScratchStore store(SqliteSync::kNormal);
  const std::vector<std::string> keys = Keys(200, "level");
  for (const std::string& key : keys) store->SetInt(key, 1);
  store->Commit();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_GetIntOf200Keys);

void BM_GetString(benchmark::State& state) {
  ScratchStore store(SqliteSync::kNormal);
  store->SetString("playerName", "Parking Ace");
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("playerName"));
}
BENCHMARK(BM_GetString);

void BM_GetMissingKey(benchmark::State& state) {
  ScratchStore store(SqliteSync::kNormal);
  for (const std::string& key : Keys(200, "level")) store->SetInt(key, 1);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetFloat("never written"));
}
BENCHMARK(BM_GetMissingKey);

// Start-up: open, check and load a file of 200 settings.
void BM_OpenStoreOf200Keys(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "parkwell-bench-prefs-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path file = dir / "settings.db";
  {
    auto store = SqliteSettingsStore::Open(file);
    for (const std::string& key : Keys(200, "level")) store->SetString(key, "some value");
  }
  for (auto _ : state) benchmark::DoNotOptimize(SqliteSettingsStore::Open(file));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenStoreOf200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
