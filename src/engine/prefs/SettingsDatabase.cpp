// Opening (with recovery from damaged files) and writing the settings database.
#include "engine/prefs/SettingsDatabase.h"

#include "engine/prefs/SettingsFiles.h"
#include "engine/prefs/SettingsSchema.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The synchronous mode, by measurement (bench_prefs: a frame of 10 writes plus Commit() with 200 settings stored,
// on our VMs, 2 or 15 cores): NORMAL ~40 us, FULL ~270 us and up to ~1 ms when the disk is busy; a single
// fsync is several times the 50 us a frame may spend on saving. So NORMAL is the default. In WAL mode it keeps
// every commit across a crash or kill of the game (what the crash test checks); only a power cut or kernel crash
// can undo commits made since the last checkpoint, and it never corrupts the file. SyncIfDue() bounds that
// window in time: a checkpoint (which fsyncs) at most kSyncDelay after any commit, costing one checkpoint a
// second while the game writes every frame and nothing in the many frames that write nothing. SQLite's own
// checkpoint by log size (1000 pages) stays on.
constexpr auto kSyncDelay = std::chrono::seconds(1);
// EXCLUSIVE: the game holds its save file for as long as it runs. That saves the file-lock system calls of every
// transaction (a third of a commit's cost here) and keeps a second copy of the game from writing the same file
// (it runs on its values in memory and says so in the log).
constexpr const char* kLockingPragma = "PRAGMA locking_mode=EXCLUSIVE";

const char* SyncPragma(SqliteSync sync) {
  return sync == SqliteSync::kFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

// Moves a bad file (and its companions) aside; the one log line a player's support request will quote.
bool KeepAside(const fs::path& file, const std::string& why, SettingsDatabase::Opened& result) {
  std::string error;
  fs::path aside = MoveAside(file, error);
  if (aside.empty()) {
    result.problem = "it is damaged (" + why + ") and could not be moved aside: " + error;
    return false;
  }
  if (PathExists(aside)) {
    spdlog::warn("Settings file {} is damaged ({}); kept it as {} and started with fresh settings", file.string(),
                 why, aside.string());
  } else {
    spdlog::warn("Settings file {} is missing but its journal files are there; kept them as {}-* and started with "
                 "fresh settings", file.string(), aside.string());
  }
  result.movedAside = std::move(aside);
  return true;
}

std::string ErrorText(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  if (const int error = sqlite3_system_errno(db); error != 0) text += std::string(" (") + std::strerror(error) + ")";
  return text;
}

}  // namespace

SettingsDatabase::SettingsDatabase(SqliteConnection connection) : connection_(std::move(connection)) {}

SettingsDatabase::~SettingsDatabase() {
  // Statements before the connection they belong to.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  erase_.reset();
  eraseAll_.reset();
  for (SqliteStatement& insert : inserts_) insert.reset();
}

SettingsDatabase::Opened SettingsDatabase::Open(const fs::path& file, SqliteSync sync, int busyWaitMs) {
  Opened result;
  RemoveWithCompanions(ScratchFileFor(file));
  if (!PathExists(file)) {
    // A log without its database would be replayed into the new one, so it is kept aside instead.
    if (AnyCompanionExists(file) && !KeepAside(file, "journal files without their file", result)) return result;
    if (!CreateSettingsFile(file, result.problem)) return result;
  }
  SettingsInspection inspection = InspectSettingsFile(file, busyWaitMs);
  if (inspection.verdict == SettingsInspection::Verdict::kDamaged) {
    inspection.connection.reset();
    if (!KeepAside(file, inspection.problem, result)) return result;
    if (!CreateSettingsFile(file, result.problem)) return result;
    inspection = InspectSettingsFile(file, busyWaitMs);
  }
  if (inspection.verdict != SettingsInspection::Verdict::kSound) {
    result.problem = inspection.problem;
    return result;
  }
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(std::move(inspection.connection)));
  sqlite3* db = database->connection_.get();
  database->sync_ = sync;
  const std::string pragmas = std::string(SyncPragma(sync)) + "; " + kLockingPragma;
  const int rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    result.problem = "cannot configure it: " + ErrorText(db);
    return result;
  }
  // The file is ours from here on; a frame must never stall waiting for it.
  sqlite3_busy_timeout(db, 0);
  if (!database->Prepare(result.problem)) return result;
  result.database = std::move(database);
  result.rows = std::move(inspection.rows);
  return result;
}

bool SettingsDatabase::Prepare(std::string& problem) {
  struct Entry {
    SqliteStatement* statement;
    const char* sql;
  };
  const Entry entries[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&erase_, "DELETE FROM settings WHERE name = ?1"},
      {&eraseAll_, "DELETE FROM settings"},
  };
  for (const Entry& entry : entries) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection_.get(), entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    entry.statement->reset(raw);
    if (rc != SQLITE_OK) {
      problem = "cannot prepare its statements: " + ErrorText(connection_.get());
      return false;
    }
  }
  return true;
}

SettingsDatabase::Status SettingsDatabase::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return Status::kOk;
  lastError_ = ErrorText(connection_.get());
  return IsDamageError(rc) ? Status::kDamaged : Status::kRetry;
}

SettingsDatabase::Status SettingsDatabase::Begin() { return Run(begin_.get()); }

SettingsDatabase::Status SettingsDatabase::End() {
  const Status status = Run(commit_.get());
  if (status == Status::kOk && sync_ == SqliteSync::kNormal && !unsyncedSince_) {
    unsyncedSince_ = std::chrono::steady_clock::now();
  }
  return status;
}

void SettingsDatabase::SyncIfDue() {
  if (!unsyncedSince_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - *unsyncedSince_ < kSyncDelay) return;
  const int rc = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // A checkpoint that failed (a full disk) loses nothing already committed; it is tried again a delay later.
  unsyncedSince_ = rc == SQLITE_OK ? std::nullopt : std::optional(now);
}

void SettingsDatabase::Abort() {
  if (!sqlite3_get_autocommit(connection_.get())) Run(rollback_.get());
}

namespace {

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than as the empty key.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, const SettingValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, index, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    if (std::isnan(*real)) {
      sqlite3_bind_null(statement, index);
    } else {
      sqlite3_bind_double(statement, index, *real);
    }
  } else {
    BindText(statement, index, std::get<std::string>(value));
  }
}

}  // namespace

sqlite3_stmt* SettingsDatabase::InsertStatement(std::size_t rows) {
  SqliteStatement& slot = inserts_[rows - 1];
  if (!slot) {
    std::string sql = "INSERT OR REPLACE INTO settings(name, value) VALUES(?, ?)";
    for (std::size_t i = 1; i < rows; ++i) sql += ", (?, ?)";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(connection_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      lastError_ = "cannot prepare a statement: " + ErrorText(connection_.get());
    }
    slot.reset(raw);
  }
  return slot.get();
}

SettingsDatabase::Status SettingsDatabase::Put(std::span<const Row> rows) {
  while (!rows.empty()) {
    const std::size_t count = std::min(rows.size(), kRowsPerStatement);
    sqlite3_stmt* insert = InsertStatement(count);
    if (!insert) return Status::kRetry;
    for (std::size_t i = 0; i < count; ++i) {
      BindText(insert, static_cast<int>(2 * i + 1), rows[i].key);
      BindValue(insert, static_cast<int>(2 * i + 2), *rows[i].value);
    }
    if (const Status status = Run(insert); status != Status::kOk) return status;
    rows = rows.subspan(count);
  }
  return Status::kOk;
}

SettingsDatabase::Status SettingsDatabase::Remove(std::string_view key) {
  BindText(erase_.get(), 1, key);
  return Run(erase_.get());
}

SettingsDatabase::Status SettingsDatabase::RemoveAll() { return Run(eraseAll_.get()); }

}  // namespace engine
