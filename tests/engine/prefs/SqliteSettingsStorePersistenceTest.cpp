// What the SQLite store keeps across closing and reopening, and what a Commit() does (and does not) write.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

namespace {

using engine::SqliteSettingsStore;

// Checks what is on disk after the SQLite store commits or closes. The fixture keeps one file path
// for a whole test, so Open can be called again on the same database; tests that reopen it write
// inside an inner block, which closes the first store before the next one opens. Others leave the
// store open and look from outside, with plain SQLite queries or the file's size and time, to tell
// whether a Commit wrote something and where it went.
class SqlitePersistence : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> Open() { return SqliteSettingsStore::Open(file); }
  prefs_test::ScratchDir dir;
  // Built from dir, so it must stay declared after it; members are initialised in that order.
  std::filesystem::path file = dir / "settings.db";
};

// Compares bytes because == treats 0.0f and -0.0f as equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(SqlitePersistence, EveryValueAndKeySurvivesReopeningExactly) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const float floats[] = {0.0f, -0.0f, 0.1f, -3.75f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  const std::string strings[] = {"", "plain", "it's \"quoted\"; -- not SQL", "ключ 駐車 🚗",
                                 std::string("nul\0inside", 10), std::string(200000, 'x')};
  const std::string oddKeys[] = {"", "'", "a;b", "'); DROP TABLE settings; --", "🚗", std::string("k\0y", 3)};
  {
    auto store = Open();
    for (int i = 0; i < std::ssize(ints); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
    for (int i = 0; i < std::ssize(floats); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
    for (int i = 0; i < std::ssize(strings); ++i) store->SetString("string" + std::to_string(i), strings[i]);
    for (int i = 0; i < std::ssize(oddKeys); ++i) store->SetInt(oddKeys[i], 100 + i);
    store->Commit();
  }
  auto store = Open();
  for (int i = 0; i < std::ssize(ints); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i)), ints[i]);
  for (int i = 0; i < std::ssize(floats); ++i) {
    const float read = store->GetFloat("float" + std::to_string(i));
    EXPECT_TRUE(std::isnan(floats[i]) ? std::isnan(read) : SameBits(read, floats[i])) << "float #" << i;
    EXPECT_EQ(store->GetInt("float" + std::to_string(i)), 0);
  }
  for (int i = 0; i < std::ssize(strings); ++i) EXPECT_EQ(store->GetString("string" + std::to_string(i)), strings[i]);
  for (int i = 0; i < std::ssize(oddKeys); ++i) EXPECT_EQ(store->GetInt(oddKeys[i]), 100 + i) << "key #" << i;
  EXPECT_EQ(prefs_test::QueryText(file, "SELECT count(*) FROM settings"),
            std::to_string(std::size(ints) + std::size(floats) + std::size(strings) + std::size(oddKeys)));
  EXPECT_EQ(prefs_test::QueryText(file, "PRAGMA journal_mode"), "wal");
  EXPECT_TRUE(store->ResetSaveKeptAt().empty());
}

TEST_F(SqlitePersistence, ChangesOfTypeAndDeletesSurviveReopening) {
  {
    auto store = Open();
    store->SetInt("level", 3);
    store->SetInt("gone", 1);
    store->SetFloat("volume", 0.5f);
    store->Commit();
    // The first Commit has already put these rows in the file, so the second must replace one and
    // remove another, not just add new ones.
    store->SetString("level", "three");
    store->DeleteKey("gone");
    store->Commit();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("level"), 0);
  EXPECT_EQ(store->GetString("level"), "three");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
}

TEST_F(SqlitePersistence, DeleteAllIsDurableAndKeepsWritesMadeAfterItInTheSameFrame) {
  {
    auto store = Open();
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    store->Commit();
    store->DeleteAll();
    // Follows DeleteAll in the same frame, so the order matters when both are saved: clearing the
    // table after writing this value would lose it. Of the 50 keys only key7 may remain, with 70
    // in place of 7.
    store->SetInt("key7", 70);
    store->Commit();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("key7"), 70);
  EXPECT_FALSE(store->HasKey("key8"));
  EXPECT_EQ(prefs_test::QueryText(file, "SELECT count(*) FROM settings"), "1");
}

TEST_F(SqlitePersistence, ClosingTheStoreSavesWritesMadeAfterTheLastCommit) {
  // Shutdown code (an OnDestroy saving progress) runs after the last frame's Commit().
  {
    auto store = Open();
    store->SetInt("committed", 1);
    store->Commit();
    // Left without a Commit on purpose; the end of the block destroys the store, and that must
    // save it.
    store->SetInt("written at shutdown", 2);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("committed"), 1);
  EXPECT_EQ(store->GetInt("written at shutdown"), 2);
}

// Size and modification time together, since a log can be rewritten in place without growing.
struct FileStamp {
  off_t size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& file) {
  struct stat info {};
  // A file that cannot be read gives a zero stamp, and two of those compare equal. The test below
  // therefore first asserts that the log has a size above 0.
  if (stat(file.c_str(), &info) != 0) return {};
  return {info.st_size, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

TEST_F(SqlitePersistence, CommitWritesNothingWhenNothingChanged) {
  auto store = Open();
  store->SetInt("coins", 5);
  store->SetString("name", "car");
  store->Commit();
  const std::filesystem::path wal = file.string() + "-wal";
  const FileStamp before = StampOf(wal);
  ASSERT_GT(before.size, 0);
  store->Commit();
  store->SetInt("coins", 5);          // the value it already has
  store->SetString("name", "car");
  // Deleting a missing key and setting equal values must not count as changes, or a game that
  // writes its settings each frame would touch the disk each frame.
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasUnsavedChanges());
  store->Commit();
  EXPECT_EQ(StampOf(wal), before);
}

// The main file read as it is on disk, ignoring the log: what a power cut would leave if the log were lost.
std::string MainFileValue(const std::filesystem::path& file, const std::string& key) {
  // With immutable=1 SQLite takes the file as unchanging and skips both locks and the write-ahead
  // log, so commits that are only in the log stay unseen. The key goes into the SQL as it is, so
  // it must not contain a quote.
  return prefs_test::QueryText("file:" + file.string() + "?immutable=1",
                               "SELECT value FROM settings WHERE name = '" + key + "'");
}

TEST_F(SqlitePersistence, CommitsReachTheMainFileWithinASecondEvenWhenNothingMoreIsWritten) {
  auto store = Open();
  store->SetInt("coins", 5);
  store->Commit();
  // QueryText returns "" for a missing row and also for a failed query, so this holds even if the
  // table itself is still only in the log.
  ASSERT_EQ(MainFileValue(file, "coins"), "") << "expected the commit to sit in the log at first";
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // Nothing has changed since the last Commit, yet this call must still move the log into the main
  // file, as over a second has passed. A Commit that returned early when idle would leave the
  // value in the log.
  store->Commit();  // an idle frame
  EXPECT_EQ(MainFileValue(file, "coins"), "5");
}

}  // namespace
