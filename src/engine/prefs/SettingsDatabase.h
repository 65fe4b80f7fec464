// One open connection to a settings file that was checked to be this game's, with the statements a commit uses.
#pragma once

#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/SqliteSync.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class SettingsDatabase {
 public:
  // kRetry: the write failed for a reason that may pass (disk full, locked, read-only); kDamaged: the file
  // itself is bad and must be replaced.
  enum class Status { kOk, kRetry, kDamaged };

  struct Row {
    std::string_view key;
    const SettingValue* value;
  };

  struct Opened {
    std::unique_ptr<SettingsDatabase> database;  // null when the file could not be opened at all
    SettingsMap rows;                            // everything the file holds
    std::filesystem::path movedAside;            // where a damaged file was moved, if one was
    std::string problem;                         // why `database` is null
  };

  // Opens the file, or creates it. A file that is not a sound settings database of this game is moved aside
  // (logged) and replaced by a fresh one. `busyWaitMs` is how long to wait for another process that holds it.
  static Opened Open(const std::filesystem::path& file, SqliteSync sync, int busyWaitMs);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // A transaction: Begin, any number of Put/Remove/RemoveAll, then End; Abort after any failure.
  Status Begin();
  Status Put(std::span<const Row> rows);
  Status Remove(std::string_view key);
  Status RemoveAll();
  Status End();
  void Abort();
  // With SqliteSync::kNormal, pushes commits to the disk (a checkpoint) once they have waited long enough:
  // called at every Commit(), so a power cut can only undo the last moment of play.
  void SyncIfDue();
  const std::string& LastError() const { return lastError_; }

 private:
  explicit SettingsDatabase(SqliteConnection connection);
  // Rows go in groups of up to this many per statement: a statement's fixed cost is most of a row's.
  static constexpr std::size_t kRowsPerStatement = 16;

  bool Prepare(std::string& problem);
  sqlite3_stmt* InsertStatement(std::size_t rows);
  Status Run(sqlite3_stmt* statement);

  SqliteConnection connection_;
  SqliteStatement begin_, commit_, rollback_, erase_, eraseAll_;
  std::array<SqliteStatement, kRowsPerStatement> inserts_;  // [n - 1] inserts n rows, prepared when first needed
  std::string lastError_;
  SqliteSync sync_ = SqliteSync::kNormal;
  std::optional<std::chrono::steady_clock::time_point> unsyncedSince_;  // oldest commit not yet fsynced
};

}  // namespace engine
