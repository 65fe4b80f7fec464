// Creating, checking and reading the settings table; every statement here is fixed text or uses bound values.
#include "engine/prefs/SettingsSchema.h"

#include "engine/prefs/SettingsFiles.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

// "Prkw" in the database header tells our files from any other SQLite database that may sit at the same path.
constexpr int kApplicationId = 0x50726b77;
// CreateSettingsFile writes this to user_version and CheckContents accepts only an exact match, so
// raising it makes every existing file, older or newer, count as damaged unless a migration is
// added first.
constexpr int kFormatVersion = 1;
// STRICT keeps each value in the storage class it was written with, which is how a value knows its type.
// A NULL value is a float NaN, the one float SQLite cannot store as a number.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";

using Verdict = SettingsInspection::Verdict;

SettingsInspection Fail(Verdict verdict, std::string problem) {
  SettingsInspection result;
  result.verdict = verdict;
  result.problem = std::move(problem);
  return result;
}

// SQLite keeps only the latest error of a connection, so call this before doing anything else with
// db. A null db, which a failed open can leave, falls back to the generic text for the code.
SettingsInspection FailFromSqlite(sqlite3* db, int code, const std::string& doing) {
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) {
    message += std::string(" (") + std::strerror(error) + ")";
  }
  // A lock (SQLITE_BUSY) gives kUnavailable, while SQLITE_CORRUPT gives kDamaged.
  return Fail(IsDamageError(code) ? Verdict::kDamaged : Verdict::kUnavailable, doing + ": " + message);
}

int ExecAll(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads the first column of the first row; value is left alone unless the result is SQLITE_OK.
int QueryInt(sqlite3* db, const char* sql, int& value) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  // A query that succeeds but yields no row is turned into SQLITE_CORRUPT, so SQLITE_OK guarantees
  // that value was set and the caller's verdict becomes kDamaged.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  value = sqlite3_column_int(raw, 0);
  return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // sqlite3_column_text has to run before sqlite3_column_bytes, since it may convert the value and
  // the length must be that of the converted text. Passing the length keeps embedded zero bytes,
  // and the copy outlives the next step; a NULL column gives an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void ConfigureConnection(sqlite3* db, int busyWaitMs) {
  // From here on codes carry detail above the low byte, which is why IsDamageError masks them.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // With 0 there is no waiting: a locked file returns SQLITE_BUSY at once.
  sqlite3_busy_timeout(db, busyWaitMs);
  ExecAll(db, "PRAGMA trusted_schema=OFF");
}

// Column name, declared type, not-null and primary-key flags, in order.
bool TableHasOurShape(sqlite3* db, int& rc) {
  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
  };
  // Must be kept in step with kCreateTable, or freshly created files would fail their own check.
  constexpr Column kExpected[] = {{"name", "TEXT", 1, 1}, {"value", "ANY", 0, 0}};
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')", -1, &raw,
                          nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return false;
  std::size_t count = 0;
  bool same = true;
  while (same && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // A third column finds no expectation and ends the loop as a mismatch.
    const Column* want = count < std::size(kExpected) ? &kExpected[count] : nullptr;
    ++count;
    same = want && ColumnText(raw, 0) == want->name && ColumnText(raw, 1) == want->type &&
           sqlite3_column_int(raw, 2) == want->notNull && sqlite3_column_int(raw, 3) == want->primaryKey;
  }
  // If same still holds, the loop stopped because of rc, so anything but SQLITE_DONE is a read
  // error left for the caller. In the other cases rc becomes SQLITE_OK, and false then means a
  // wrong shape.
  if (same && rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  // The count catches missing columns: with no settings table the query gives no rows, and 0 is
  // not 2.
  return same && count == std::size(kExpected);
}

// SQLite's integrity report spans lines; the log gets one.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

// Returns "ok" for a sound file or else the first problem found, as the argument 1 stops the check
// there. The text means something only when rc is SQLITE_OK.
std::string QuickCheck(sqlite3* db, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return {};
  rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) return {};
  rc = SQLITE_OK;
  return ColumnText(raw, 0);
}

bool ReadValue(sqlite3_stmt* row, SettingValue& value) {
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      const std::int64_t number = sqlite3_column_int64(row, 1);
      // Refused instead of truncated: 2147483648 does not fit a 32-bit int, so that row is
      // skipped.
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
      value = static_cast<int>(number);
      return true;
    }
    case SQLITE_FLOAT:
      // SQLite holds floats as doubles; a float widened to double narrows back to exactly the same
      // value.
      value = static_cast<float>(sqlite3_column_double(row, 1));
      return true;
    case SQLITE_TEXT:
      value = ColumnText(row, 1);
      return true;
    case SQLITE_NULL:
      value = std::numeric_limits<float>::quiet_NaN();
      return true;
    default:
      return false;
  }
}

// A row with an unusable value is counted and passed over, so one bad value does not cost the
// player the others. After an error, rows may be partly filled.
int LoadRows(sqlite3* db, SettingsMap& rows, int& skipped) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name, value FROM settings", -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    SettingValue value;
    if (ReadValue(raw, value)) {
      rows.Set(ColumnText(raw, 0), std::move(value));
    } else {
      ++skipped;
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SettingsInspection CheckContents(sqlite3* db, const fs::path& file) {
  int applicationId = 0;
  int version = 0;
  int rc = QueryInt(db, "PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "cannot read its header");
  // A database that never set an application id reports 0 and is refused here too.
  if (applicationId != kApplicationId) {
    return Fail(Verdict::kDamaged, "not a settings file of this game (another SQLite database)");
  }
  if (version != kFormatVersion) {
    return Fail(Verdict::kDamaged, "unknown settings format version " + std::to_string(version));
  }
  if (!TableHasOurShape(db, rc)) {
    return rc == SQLITE_OK ? Fail(Verdict::kDamaged, "the settings table has the wrong columns")
                           : FailFromSqlite(db, rc, "cannot read its schema");
  }
  // Nothing else belongs in the file: a trigger or view added to it would run inside the game's own statements.
  int objects = 0;
  rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "cannot read its schema");
  // The shape check has already found the settings table, so a count of 1 means it is alone. Being
  // WITHOUT ROWID, its primary key adds no index entry to the count.
  if (objects != 1) return Fail(Verdict::kDamaged, "it holds tables, views or triggers the game never made");
  const std::string integrity = QuickCheck(db, rc);
  if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "integrity check failed");
  if (integrity != "ok") return Fail(Verdict::kDamaged, "integrity check failed: " + OneLine(integrity));
  SettingsInspection result;
  int skipped = 0;
  rc = LoadRows(db, result.rows, skipped);
  // The failure is a new result, so rows loaded before the error are dropped.
  if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "cannot read its rows");
  if (skipped > 0) {
    spdlog::warn("Settings file {}: ignored {} value(s) of a type the game does not store", file.string(), skipped);
  }
  result.verdict = Verdict::kSound;
  return result;
}

}  // namespace

bool IsDamageError(int sqliteCode) {
  // The low byte is the primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11, SQLITE_CORRUPT.
  const int primary = sqliteCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Staying in the same folder keeps the final rename within one file system; "a.db" becomes
// "a.db.new".
fs::path ScratchFileFor(const fs::path& file) { return fs::path(file.string() + ".new"); }

SettingsInspection InspectSettingsFile(const fs::path& file, int busyWaitMs) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // A missing file ends up here as well, as kUnavailable and not as damage.
  if (ec) return Fail(Verdict::kUnavailable, "cannot read it: " + ec.message());
  // SQLite would take an empty file for an empty database and delete the write-ahead log beside it. We never
  // leave an empty file ourselves (see CreateSettingsFile), so one means the save was cut off by something else.
  if (size == 0) return Fail(Verdict::kDamaged, "the file is empty (0 bytes)");

  sqlite3* raw = nullptr;
  // Without SQLITE_OPEN_CREATE, a file that vanishes after the size check is an error and not a
  // new empty database.
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // A failed open can still return a handle that needs closing, so ownership is taken before rc is
  // tested.
  SqliteConnection connection(raw);
  if (rc != SQLITE_OK) return FailFromSqlite(raw, rc, "cannot open it");
  // Closing a connection checkpoints the log into the file; a file that fails the check must stay untouched.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ConfigureConnection(raw, busyWaitMs);
  SettingsInspection result = CheckContents(raw, file);
  if (result.verdict == Verdict::kSound) {
    // A sound file gets the normal checkpoint on close back, and its connection passes to the
    // caller. With other verdicts the connection closes on return, with checkpointing still off.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.connection = std::move(connection);
  }
  return result;
}

std::optional<SettingsMap> ReadSettingsUntouched(const fs::path& file) {
  // A file name in a URI: everything but the plainest characters percent-encoded.
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  uri += "?immutable=1";
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  SqliteConnection connection(raw);
  if (rc != SQLITE_OK) return std::nullopt;
  ConfigureConnection(raw, 0);
  SettingsInspection result = CheckContents(raw, file);
  if (result.verdict != Verdict::kSound) return std::nullopt;
  return std::move(result.rows);
}

bool CreateSettingsFile(const fs::path& file, std::string& problem) {
  const fs::path scratch = ScratchFileFor(file);
  // Leftovers of an interrupted attempt would make CREATE TABLE fail, or leave a stale log beside
  // the new file.
  RemoveWithCompanions(scratch);
  std::error_code ec;
  // An error here is not tested, because opening the scratch file then fails and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(scratch.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteConnection connection(raw);
  if (rc == SQLITE_OK) {
    ConfigureConnection(raw, 0);
    // The order matters: synchronous and the switch to WAL cannot change inside a transaction,
    // while the table, application id and version commit together. WAL mode is recorded in the
    // file, so later connections find it set.
    const std::string sql = std::string("PRAGMA synchronous=FULL; BEGIN; ") + kCreateTable +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kFormatVersion) +
                            "; COMMIT; PRAGMA journal_mode=WAL;";
    rc = ExecAll(raw, sql.c_str());
  }
  if (rc != SQLITE_OK) {
    problem = std::string("cannot create it: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    if (const int error = raw ? sqlite3_system_errno(raw) : 0; error != 0) {
      problem += std::string(" (") + std::strerror(error) + ")";
    }
    // Closed only after the message is built, since the error text belongs to the connection, and
    // before its files are removed.
    connection.reset();
    RemoveWithCompanions(scratch);
    return false;
  }
  // Closing first folds the write-ahead log into the main file and removes the companions;
  // renaming while open would leave them under the scratch name.
  connection.reset();
  fs::rename(scratch, file, ec);
  if (ec) {
    problem = "cannot create it: " + ec.message();
    RemoveWithCompanions(scratch);
    return false;
  }
  SyncDirectory(file.parent_path());
  return true;
}

}  // namespace engine
