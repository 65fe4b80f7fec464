// Damaged, foreign and missing files: each is kept aside and the store starts fresh, never refusing to start.
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettingsStore;

// A real store of several pages, checkpointed into its main file.
void MakeRealStore(const fs::path& file) {
  // The store is destroyed when this function returns, so callers may cut or rewrite the file with
  // no connection open on it. The 300 values of 200 characters make about 60,000 bytes, well past
  // the three 4096-byte pages that the GarbledPage case asks for.
  auto store = SqliteSettingsStore::Open(file);
  for (int i = 0; i < 300; ++i) store->SetString("level" + std::to_string(i), std::string(200, 'a' + i % 26));
  store->Commit();
}

std::string RandomBytes(std::size_t count) {
  // A fixed seed gives the same bytes on each run, so a failing case can be repeated.
  std::mt19937 random(42);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// PrintTo is found by gtest, which then shows the case's name in its messages instead of a dump of
// the object's bytes.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  // True when make leaves a "-wal" file beside the database. The test checks this both ways, so a
  // case that leaves a log without saying so fails early.
  bool leavesWal = false;
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"Truncated",
       [](const fs::path& file) {
         MakeRealStore(file);
         // The start of the file, with SQLite's header, survives; what is wrong is that later
         // pages are gone.
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"ZeroBytes", [](const fs::path& file) { prefs_test::WriteBytes(file, ""); }},
      {"RandomBytes", [](const fs::path& file) { prefs_test::WriteBytes(file, RandomBytes(8192)); }},
      {"TextFile", [](const fs::path& file) { prefs_test::WriteBytes(file, "volume=0.5\nlevel=3\n"); }},
      {"GarbledPage",
       [](const fs::path& file) {
         MakeRealStore(file);
         std::string bytes = prefs_test::ReadBytes(file);
         // The range replaced below ends at 3 * 4096 = 12288, so the file must be longer than
         // that. A failed ASSERT here leaves only this lambda, not the test that called it.
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Bytes 8192 to 12287 turn to noise, while the header and schema at the front stay
         // intact. Looking at the start of the file is therefore not enough to notice it.
         bytes.replace(2 * 4096, 4096, RandomBytes(4096));
         prefs_test::WriteBytes(file, bytes);
       }},
      {"SettingsTableWithOtherColumns",
       [](const fs::path& file) {
         // A sound SQLite database with a table of the expected name; only its columns give it
         // away.
         prefs_test::RunSql(file, "CREATE TABLE settings(key TEXT, intValue INTEGER, floatValue REAL);"
                                  "INSERT INTO settings VALUES('coins', 5, 0.0);");
       }},
      {"OurIdButOtherColumns",
       [](const fs::path& file) {
         prefs_test::RunSql(file, "PRAGMA application_id=1349675895; PRAGMA user_version=1;"
                                  "CREATE TABLE settings(name TEXT PRIMARY KEY, value INTEGER, extra TEXT);");
       }},
      {"OurTableWithATriggerAdded",
       [](const fs::path& file) {
         // Starts from a real store and leaves its settings table as it was, so comparing that
         // table's columns alone would accept the file. The trigger would then run on each insert.
         MakeRealStore(file);
         prefs_test::RunSql(file, "CREATE TABLE log(line TEXT);"
                                  "CREATE TRIGGER spy AFTER INSERT ON settings BEGIN INSERT INTO log VALUES(new.name); END;");
       }},
      {"UnknownFormatVersion",
       [](const fs::path& file) {
         MakeRealStore(file);
         // The data is intact and only the version number is changed, yet the file must still be
         // set aside rather than read.
         prefs_test::RunSql(file, "PRAGMA user_version=99");
       }},
      {"SameTableFromAnotherApp",
       [](const fs::path& file) {
         // No application_id is set here, so a matching table by itself must not make the file
         // count as ours.
         prefs_test::RunSql(file, "CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                                  "INSERT INTO settings VALUES('theme', 'dark');");
       }},
      {"AnotherAppsDatabaseWithItsLog",
       [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // Closing the last connection normally copies the log into the database and deletes it.
         // This option keeps the "-wal" file on disk, which the case needs because it sets
         // leavesWal.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                                    "INSERT INTO users(name) VALUES('someone');", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       },
       true},
  };
  return cases;
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {
 protected:
  prefs_test::ScratchDir dir;
  fs::path file = dir / "settings.db";
};

TEST_P(DamagedFile, IsKeptAsideUnchangedAndAFreshWorkingStoreStarts) {
  GetParam().make(file);
  const std::string original = prefs_test::ReadBytes(file);
  const fs::path wal = file.string() + "-wal";
  const std::string originalWal = GetParam().leavesWal ? prefs_test::ReadBytes(wal) : "";
  ASSERT_EQ(fs::exists(wal), GetParam().leavesWal);

  prefs_test::LogCapture log;
  fs::path aside;
  {
    auto store = SqliteSettingsStore::Open(file);
    aside = store->ResetSaveKeptAt();
    ASSERT_FALSE(aside.empty());
    EXPECT_FALSE(store->HasKey("level1"));
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 42);
    store->Commit();
    EXPECT_TRUE(store->IsSaving());
  }
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_NE(aside.filename().string().find("settings.damaged-"), std::string::npos) << aside;
  EXPECT_EQ(prefs_test::ReadBytes(aside), original);
  if (GetParam().leavesWal) {
    EXPECT_EQ(prefs_test::ReadBytes(aside.string() + "-wal"), originalWal);
  }

  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];

  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("coins"), 42);
  EXPECT_TRUE(reopened->ResetSaveKeptAt().empty());
}

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(DamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

class Recovery : public ::testing::Test {
 protected:
  prefs_test::ScratchDir dir;
  fs::path file = dir / "settings.db";
};

TEST_F(Recovery, TwoDamagedFilesInOneSecondAreBothKept) {
  std::vector<fs::path> kept;
  for (const char* bytes : {"first broken file", "second broken file"}) {
    prefs_test::WriteBytes(file, bytes);
    kept.push_back(SqliteSettingsStore::Open(file)->ResetSaveKeptAt());
  }
  ASSERT_NE(kept[0], kept[1]);
  EXPECT_EQ(prefs_test::ReadBytes(kept[0]), "first broken file");
  EXPECT_EQ(prefs_test::ReadBytes(kept[1]), "second broken file");
}

TEST_F(Recovery, ALogWithoutItsDatabaseIsKeptAsideAndNotReplayedIntoTheNewOne) {
  const fs::path wal = file.string() + "-wal";
  std::string orphanLog;
  {
    auto store = SqliteSettingsStore::Open(file);
    store->SetInt("from the lost file", 1);
    store->Commit();
    orphanLog = prefs_test::ReadBytes(wal);
  }
  ASSERT_FALSE(orphanLog.empty());
  fs::remove(file);
  prefs_test::WriteBytes(wal, orphanLog);

  auto store = SqliteSettingsStore::Open(file);
  ASSERT_FALSE(store->ResetSaveKeptAt().empty());
  EXPECT_EQ(prefs_test::ReadBytes(store->ResetSaveKeptAt().string() + "-wal"), orphanLog);
  EXPECT_FALSE(store->HasKey("from the lost file"));
  store->SetInt("fresh", 2);
  store.reset();
  EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("fresh"), 2);
}

TEST_F(Recovery, AHalfBuiltFreshFileFromAnEarlierCrashIsIgnored) {
  SqliteSettingsStore::Open(file)->SetInt("coins", 9);
  prefs_test::WriteBytes(file.string() + ".new", RandomBytes(100));
  auto store = SqliteSettingsStore::Open(file);
  EXPECT_EQ(store->GetInt("coins"), 9);
  EXPECT_TRUE(store->ResetSaveKeptAt().empty());
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST_F(Recovery, AFileThatGoesBadDuringPlayIsReplacedAndEveryValueInMemoryIsSavedAgain) {
  // Far more pages than SQLite keeps cached, so that a later write must read pages back from the disk.
  constexpr int kKeys = 20000;
  auto key = [](int i) { return "k" + std::to_string(100000 + i); };
  auto value = [](int i) { return std::string(100, 'v') + std::to_string(i); };
  {
    auto store = SqliteSettingsStore::Open(file);
    for (int i = 0; i < kKeys; ++i) store->SetString(key(i), value(i));
  }
  auto store = SqliteSettingsStore::Open(file);
  ASSERT_EQ(store->GetString(key(kKeys - 1)), value(kKeys - 1));
  std::string bytes = prefs_test::ReadBytes(file);
  ASSERT_GT(bytes.size(), 600u * 4096);
  bytes.replace(2 * 4096, 100 * 4096, RandomBytes(100 * 4096));  // what a failing disk might do under us
  prefs_test::WriteBytes(file, bytes);

  store->SetString(key(1), "changed");
  store->Commit();
  EXPECT_FALSE(store->IsSaving());
  store->Commit();
  EXPECT_TRUE(store->IsSaving());
  EXPECT_FALSE(store->ResetSaveKeptAt().empty());
  store.reset();

  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetString(key(1)), "changed");
  for (int i = 2; i < kKeys; i += 997) EXPECT_EQ(reopened->GetString(key(i)), value(i)) << key(i);
  EXPECT_EQ(prefs_test::QueryText(file, "SELECT count(*) FROM settings"), std::to_string(kKeys));
}

}  // namespace
