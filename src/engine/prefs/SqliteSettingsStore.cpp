// The SQLite settings store: memory is the truth the game reads; Commit() brings the file up to date.
#include "engine/prefs/SqliteSettingsStore.h"

#include "engine/prefs/SettingsDatabase.h"
#include "engine/prefs/SettingsSchema.h"

#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// At start-up a previous run of the game, or a backup or sync tool, may still hold the file for a moment; later
// retries must not stall a frame.
constexpr int kStartupBusyWaitMs = 3000;

bool FolderIsWritable(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return access(folder.c_str(), W_OK) == 0;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, SqliteSync sync)
    : file_(std::move(file)), sync_(sync) {}

// Shutdown code may write after the last frame's Commit(); those writes are saved too.
SqliteSettingsStore::~SqliteSettingsStore() {
  Commit();
  database_.reset();
  if (lockFd_ >= 0) close(lockFd_);  // lets the next copy of the game save
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file, SqliteSync sync) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, sync));
  std::error_code ec;
  const bool saved = std::filesystem::exists(file, ec);
  // One copy of the game saves at a time: the first to start holds a lock beside the file for as long as it runs.
  const bool heldElsewhere = !store->TakeLock();
  if (!heldElsewhere && store->Connect(kStartupBusyWaitMs)) {
    store->rewriteAll_ = false;
    return store;
  }
  if (heldElsewhere || (saved && store->movedAside_.empty())) {
    // A save is there but this run cannot write it. Whatever this run does starts from what it could read, so
    // writing it later, once the file frees, would put that over the player's real progress: the run plays
    // from the save as it can be read and leaves the file alone.
    store->readOnlyRun_ = true;
    if (auto rows = ReadSettingsUntouched(file)) store->values_ = std::move(*rows);
    if (heldElsewhere) {
#ifdef __EMSCRIPTEN__
      store->saveProblem_ = "the game is open in another tab, and this one plays without saving";
#else
      store->saveProblem_ = "the settings file is in use (is Parkwell open twice?)";
#endif
    } else if (!FolderIsWritable(file)) {
      store->saveProblem_ = "the settings folder " + file.parent_path().string() + " is read-only";
    } else {
      store->saveProblem_ = "the settings file cannot be written (" + store->lastProblem_ + ")";
    }
    spdlog::error("Settings in {} are read but this run will not save them: {}", file.string(), store->saveProblem_);
  }
  return store;
}

bool SqliteSettingsStore::TakeLock() {
#ifdef __EMSCRIPTEN__
  // A browser's file system takes no locks, and every tab of the game on one site shares its saves: the page
  // holds a lock of the browser's for them before the game starts, and only the tab that got it saves.
  return EM_ASM_INT({ return Module.parkwellSavesHeld === false ? 0 : 1; }) != 0;
#else
  const std::string path = file_.string() + ".lock";
  lockFd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) lockFd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // No lock file can be made (no folder yet, or a read-only one): opening the file itself decides.
  if (lockFd_ < 0) return true;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  close(lockFd_);
  lockFd_ = -1;
  return false;
#endif
}

std::string SqliteSettingsStore::SaveProblem() const {
  if (readOnlyRun_) return saveProblem_;
  return failing_ ? lastProblem_ : std::string();
}

void SqliteSettingsStore::Set(std::string_view key, SettingValue value) {
  if (values_.Set(key, std::move(value))) changedKeys_.emplace(key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  if (values_.Erase(key)) changedKeys_.emplace(key);
}

void SqliteSettingsStore::DeleteAll() {
  values_.Clear();
  changedKeys_.clear();
  clearFirst_ = true;
}

bool SqliteSettingsStore::HasUnsavedChanges() const {
  return !changedKeys_.empty() || clearFirst_ || (rewriteAll_ && !values_.Empty());
}

void SqliteSettingsStore::Commit() {
  if (readOnlyRun_) return;
  if (!HasUnsavedChanges()) {
    if (database_) database_->SyncIfDue();
    return;
  }
  if (!database_ && !Connect(0)) return;
  if (!WriteChanges()) return;
  database_->SyncIfDue();
  changedKeys_.clear();
  clearFirst_ = false;
  rewriteAll_ = false;
  if (failing_) spdlog::info("Settings are being saved to {} again", file_.string());
  failing_ = false;
}

// Opens the file and folds what it holds under the values in memory: a key the game wrote or deleted meanwhile
// keeps the game's state. The file is then rewritten whole, as it may be a fresh one replacing a damaged file.
bool SqliteSettingsStore::Connect(int busyWaitMs) {
  SettingsDatabase::Opened opened = SettingsDatabase::Open(file_, sync_, busyWaitMs);
  if (!opened.movedAside.empty()) movedAside_ = opened.movedAside;
  if (!opened.database) {
    rewriteAll_ = true;
    ReportFailure(opened.problem);
    return false;
  }
  Merge(opened.rows);
  database_ = std::move(opened.database);
  rewriteAll_ = true;
  return true;
}

void SqliteSettingsStore::Merge(const SettingsMap& saved) {
  if (clearFirst_) return;
  for (const auto& [key, value] : saved) {
    if (!values_.Has(key) && !changedKeys_.contains(key)) values_.Set(key, value);
  }
}

bool SqliteSettingsStore::WriteChanges() {
  using Status = SettingsDatabase::Status;
  std::vector<SettingsDatabase::Row> rows;
  std::vector<std::string_view> removed;
  if (rewriteAll_) {
    for (const auto& [key, value] : values_) rows.push_back({key, &value});
  } else {
    for (const std::string& key : changedKeys_) {
      const SettingValue* value = values_.Find(key);
      if (value) {
        rows.push_back({key, value});
      } else {
        removed.push_back(key);
      }
    }
  }
  Status status = database_->Begin();
  if (status == Status::kOk && (clearFirst_ || rewriteAll_)) status = database_->RemoveAll();
  for (auto it = removed.begin(); status == Status::kOk && it != removed.end(); ++it) status = database_->Remove(*it);
  if (status == Status::kOk) status = database_->Put(rows);
  if (status == Status::kOk) status = database_->End();
  if (status == Status::kOk) return true;

  ReportFailure(database_->LastError());
  database_->Abort();
  if (status == Status::kDamaged) {
    // Dropping the connection makes the next Commit() reopen the file, which moves it aside if it is still bad.
    database_.reset();
    rewriteAll_ = true;
  }
  return false;
}

void SqliteSettingsStore::ReportFailure(const std::string& problem) {
  lastProblem_ = problem;
  if (failing_) return;
  failing_ = true;
  spdlog::error("Settings cannot be saved to {} ({}); keeping them in memory and retrying each frame",
                file_.string(), problem);
}

}  // namespace engine
