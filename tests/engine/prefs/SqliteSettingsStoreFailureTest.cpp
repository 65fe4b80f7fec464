// A location that cannot be written and a disk that fills up: the store serves from memory, logs once, retries.
// A save held by a second copy of the game is read and never written; one held for a moment is waited for.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettingsStore;

// Makes saving fail in three ways, with a file in place of the folder, a limit on file size and
// another store holding the database, and checks that reads keep working from memory meanwhile.
// Repeated failures must log a single line, which CountContaining counts in the captured log. Once
// the obstacle is gone, a later Commit has to save what was held back, and a reopened store shows
// what really reached the disk.
long CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(SqliteFailure, AnUnwritableLocationServesFromMemoryAndSavesOnceItCanBeWritten) {
  prefs_test::ScratchDir dir;
  // A regular file where the folder should be: no user, root included, can create the database there.
  const fs::path blocker = dir / "data";
  prefs_test::WriteBytes(blocker, "in the way");
  const fs::path file = blocker / "settings.db";

  // Installed before Open, so that a message logged while opening is counted as well.
  prefs_test::LogCapture log;
  auto store = SqliteSettingsStore::Open(file);
  store->SetInt("coins", 10);
  store->SetString("car", "red");
  for (int frame = 0; frame < 5; ++frame) store->Commit();
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_FALSE(store->IsSaving());
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(CountContaining(log.Lines(), "cannot be saved"), 1);

  // Removing the blocker leaves no "data" folder at all, so the store has to create it before the
  // database can be written.
  fs::remove(blocker);
  // Only "coins" is set again. "car" was written while saving was impossible, so finding it in the
  // reopened store proves that the earlier writes were kept.
  store->SetInt("coins", 11);
  store->Commit();
  EXPECT_TRUE(store->IsSaving());
  EXPECT_FALSE(store->HasUnsavedChanges());
  store.reset();

  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("coins"), 11);
  EXPECT_EQ(reopened->GetString("car"), "red");
}

// Limits the size of files this process may write, as a full disk would; SIGXFSZ is ignored so writes fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Ignored before the limit is set, because the signal's default action would end the process
    // at the first oversized write.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    // Lets Lift be called early: the destructor's call then does nothing and cannot overwrite a
    // limit or handler set since.
    if (lifted_) return;
    lifted_ = true;
    // The limit goes first, so that no write can exceed it once the old handler is back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
  bool lifted_ = false;
};

TEST(SqliteFailure, AFullDiskKeepsTheFramesWritesInMemoryAndSavesThemAtALaterCommit) {
  prefs_test::ScratchDir dir;
  const fs::path file = dir / "settings.db";
  prefs_test::LogCapture log;
  auto store = SqliteSettingsStore::Open(file);
  store->SetInt("coins", 1);
  store->Commit();

  const std::string big(1 << 20, 'p');
  {
    FileSizeLimit limit(std::max(fs::file_size(file), fs::file_size(file.string() + "-wal")) + 4096);
    store->SetString("replay", big);
    store->SetInt("coins", 2);
    store->Commit();
    store->Commit();
    EXPECT_FALSE(store->IsSaving());
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetString("replay"), big);
  }
  EXPECT_EQ(CountContaining(log.Lines(), "cannot be saved"), 1);
  store->Commit();
  EXPECT_TRUE(store->IsSaving());
  store.reset();

  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("coins"), 2);
  EXPECT_EQ(reopened->GetString("replay"), big);
  EXPECT_TRUE(reopened->ResetSaveKeptAt().empty());
}

}  // namespace

namespace {

// A second copy of the game (or a run that finds its save held by another program) plays from the save as it can
// read it and never writes it: once the first copy lets go, writing the second's view over the file would undo
// what the first saved. The player is told why progress is not kept.
TEST(SqliteFailure, ASecondCopyOfTheGamePlaysFromTheSaveButNeverWritesOverIt) {
  prefs_test::ScratchDir dir;
  const fs::path file = dir / "settings.db";
  {
    auto earlier = SqliteSettingsStore::Open(file);
    earlier->SetInt("level", 4);
    earlier->SetInt("coins", 100);
  }
  auto first = SqliteSettingsStore::Open(file);
  EXPECT_TRUE(first->SaveProblem().empty());

  prefs_test::LogCapture log;
  auto second = SqliteSettingsStore::Open(file);
  EXPECT_FALSE(second->IsSaving());
  EXPECT_NE(second->SaveProblem().find("in use"), std::string::npos) << second->SaveProblem();
  EXPECT_EQ(second->GetInt("level"), 4) << "the save as it stood";
  EXPECT_EQ(second->GetInt("coins"), 100);
  second->SetInt("coins", 7);
  second->Commit();
  EXPECT_EQ(CountContaining(log.Lines(), "will not save"), 1);

  first->SetInt("level", 5);  // the first copy goes on saving undisturbed
  first->SetInt("coins", 140);
  first.reset();
  second->Commit();  // the file is free now, and still left alone
  EXPECT_FALSE(second->IsSaving());
  second.reset();
  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("level"), 5);
  EXPECT_EQ(reopened->GetInt("coins"), 140) << "the second copy's 7 never reached the file";
}

}  // namespace

namespace {

// A backup or sync tool holding the file for a moment at start: the game waits for it and loses nothing.
TEST(SqliteFailure, AFileHeldForAMomentAtStartIsWaitedForAndKept) {
  prefs_test::ScratchDir dir;
  const fs::path file = dir / "settings.db";
  {
    auto earlier = SqliteSettingsStore::Open(file);
    earlier->SetInt("coins", 140);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  auto store = SqliteSettingsStore::Open(file);
  release.join();
  EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
  EXPECT_EQ(store->GetInt("coins"), 140);
  store->SetInt("coins", 160);
  store.reset();
  EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("coins"), 160);
}

}  // namespace
