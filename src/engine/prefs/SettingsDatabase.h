// One open connection to a settings file that was checked to be this game's, with the statements a commit uses.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/SqliteSync.h"

namespace engine {

class SettingsDatabase {
 public:
  // kRetry: the write failed for a reason that may pass (disk full, locked, read-only); kDamaged: the file
  // itself is bad and must be replaced.
  enum class Status { kOk, kRetry, kDamaged };

  struct Opened {
    std::unique_ptr<SettingsDatabase> database;  // null when the file could not be opened at all
    SettingsMap rows;                            // everything the file holds
    std::filesystem::path movedAside;            // where a damaged file was moved, if one was
    std::string problem;                         // why `database` is null
  };

  // Opens the file, or creates it. A file that is not a sound settings database of this game is moved aside
  // (logged) and replaced by a fresh one.
  static Opened Open(const std::filesystem::path& file, SqliteSync sync);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // A transaction: Begin, any number of Put/Remove/RemoveAll, then End; Abort after any failure.
  Status Begin();
  Status Put(std::string_view key, const SettingValue& value);
  Status Remove(std::string_view key);
  Status RemoveAll();
  Status End();
  void Abort();
  const std::string& LastError() const { return lastError_; }

 private:
  explicit SettingsDatabase(SqliteConnection connection);
  bool Prepare(std::string& problem);
  Status Run(sqlite3_stmt* statement);

  SqliteConnection connection_;
  SqliteStatement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
  std::string lastError_;
};

}  // namespace engine
