// Opening (with recovery from damaged files) and writing the settings database.
#include "engine/prefs/SettingsDatabase.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/prefs/SettingsFiles.h"
#include "engine/prefs/SettingsSchema.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Why NORMAL is the default: a frame of 10 writes plus Commit() measures about 20 us with NORMAL and about
// 130-150 us with FULL on our machines (bench_prefs), and FULL alone would spend three times the 50 us a frame
// may give to saving. In WAL mode NORMAL still keeps every commit across a crash or kill of the game (the
// case the crash test exercises); only a power cut or kernel crash can undo commits made since the last
// checkpoint, and it never corrupts the file. The frequent checkpoints below bound that window to a few
// dozen commits at an amortised cost of a few microseconds per commit.
constexpr int kAutoCheckpointPages = 64;

const char* SyncPragma(SqliteSync sync) {
  return sync == SqliteSync::kFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Moves a bad file (and its companions) aside; the one log line a player's support request will quote.
bool KeepAside(const fs::path& file, const std::string& why, SettingsDatabase::Opened& result) {
  std::string error;
  fs::path aside = MoveAside(file, error);
  if (aside.empty()) {
    result.problem = "it is damaged (" + why + ") and could not be moved aside: " + error;
    return false;
  }
  spdlog::warn("Settings file {} is damaged ({}); kept it as {} and started with fresh settings", file.string(),
               why, aside.string());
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
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
}

SettingsDatabase::Opened SettingsDatabase::Open(const fs::path& file, SqliteSync sync) {
  Opened result;
  RemoveWithCompanions(ScratchFileFor(file));
  if (!Exists(file)) {
    // A log without its database would be replayed into the new one, so it is kept aside instead.
    if (AnyCompanionExists(file) && !KeepAside(file, "journal files without their database", result)) return result;
    if (!CreateSettingsFile(file, result.problem)) return result;
  }
  SettingsInspection inspection = InspectSettingsFile(file);
  if (inspection.verdict == SettingsInspection::Verdict::kDamaged) {
    inspection.connection.reset();
    if (!KeepAside(file, inspection.problem, result)) return result;
    if (!CreateSettingsFile(file, result.problem)) return result;
    inspection = InspectSettingsFile(file);
  }
  if (inspection.verdict != SettingsInspection::Verdict::kSound) {
    result.problem = inspection.problem;
    return result;
  }
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(std::move(inspection.connection)));
  sqlite3* db = database->connection_.get();
  int rc = sqlite3_exec(db, SyncPragma(sync), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    const std::string checkpoint = "PRAGMA wal_autocheckpoint=" + std::to_string(kAutoCheckpointPages);
    rc = sqlite3_exec(db, checkpoint.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    result.problem = "cannot configure it: " + ErrorText(db);
    return result;
  }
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
      {&upsert_, "INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value"},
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

SettingsDatabase::Status SettingsDatabase::End() { return Run(commit_.get()); }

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

SettingsDatabase::Status SettingsDatabase::Put(std::string_view key, const SettingValue& value) {
  BindText(upsert_.get(), 1, key);
  BindValue(upsert_.get(), 2, value);
  return Run(upsert_.get());
}

SettingsDatabase::Status SettingsDatabase::Remove(std::string_view key) {
  BindText(erase_.get(), 1, key);
  return Run(erase_.get());
}

SettingsDatabase::Status SettingsDatabase::RemoveAll() { return Run(eraseAll_.get()); }

}  // namespace engine
