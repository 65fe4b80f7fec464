// The game's settings store on an SQLite file: reads from memory, the frame's writes saved in one transaction.
#pragma once

#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/SqliteSync.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SettingsDatabase;

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Never fails: a damaged file is moved aside and a fresh one started; a file that cannot be written leaves the
  // store running from memory, trying again at every Commit() that has something to save. A save that exists
  // but cannot be opened for writing at start (another copy of the game holds it, a read-only folder) is read
  // as it stands and never written in this run, so nothing built on a partial view overwrites it.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file,
                                                   SqliteSync sync = SqliteSync::kNormal);
  // Commits what is left, so that writes made after the last frame are not lost.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  void SetInt(std::string_view key, int value) override { Set(key, value); }
  void SetFloat(std::string_view key, float value) override { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Commit() override;

  const std::filesystem::path& File() const { return file_; }
  // False while the last attempt to save failed and writes are held only in memory, and for the whole of a run
  // that found a save it could not open for writing (see Open).
  bool IsSaving() const { return !failing_ && !readOnlyRun_; }
  // Why progress is not being saved, in words for the player; empty while it is.
  std::string SaveProblem() const override;
  // Where a damaged settings file was moved (empty if none was), so the UI can tell the player that their
  // settings were reset and where the old file is kept.
  std::filesystem::path ResetSaveKeptAt() const override { return movedAside_; }
  bool HasUnsavedChanges() const;

 private:
  SqliteSettingsStore(std::filesystem::path file, SqliteSync sync);

  void Set(std::string_view key, SettingValue value);
  bool Connect(int busyWaitMs);
  // False when another copy of the game holds the lock beside the file.
  bool TakeLock();
  void Merge(const SettingsMap& saved);
  bool WriteChanges();
  void ReportFailure(const std::string& problem);

  std::filesystem::path file_;
  SqliteSync sync_;
  std::unique_ptr<SettingsDatabase> database_;
  SettingsMap values_;
  // Keys written or deleted since the last successful commit; their current state is in values_.
  std::set<std::string, std::less<>> changedKeys_;
  bool clearFirst_ = false;  // DeleteAll was called since the last successful commit
  bool rewriteAll_ = false;  // the file on disk is not known to match memory: write every value
  bool failing_ = false;
  bool readOnlyRun_ = false;
  int lockFd_ = -1;
  std::string saveProblem_;  // why a read-only run does not save
  std::string lastProblem_;  // the last failure to save
  std::filesystem::path movedAside_;
};

}  // namespace engine
