// What a settings file of this game is: creating a fresh one, and checking and reading one found on disk.
#pragma once

#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SqliteHandles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct SettingsInspection {
  enum class Verdict { kSound, kDamaged, kUnavailable };
  Verdict verdict = Verdict::kUnavailable;
  std::string problem;            // for kDamaged and kUnavailable, in words fit for the log
  SqliteConnection connection;    // open on the file when kSound
  SettingsMap rows;               // its contents when kSound
};

// Opens an existing file and checks that it is a sound settings database of this game: its SQLite header, the
// game's application id and format version, the table's shape, page integrity, and every row. Nothing on disk
// is changed by a check that fails, so a damaged file is kept exactly as it was found.
SettingsInspection InspectSettingsFile(const std::filesystem::path& file, int busyWaitMs);

// The values of a sound settings file read without touching it or its locks (SQLite's immutable mode), for a
// run that cannot use the file for writing: a read-only folder, or another copy of the game holding it. What
// that copy has written since its last checkpoint is not seen. Empty when the file cannot be read or is not sound.
std::optional<SettingsMap> ReadSettingsUntouched(const std::filesystem::path& file);

// Builds an empty settings database beside `file` and renames it into place, so that a crash never leaves a
// half-made (for example zero-byte) file under the real name.
bool CreateSettingsFile(const std::filesystem::path& file, std::string& problem);

std::filesystem::path ScratchFileFor(const std::filesystem::path& file);

// True for the SQLite errors that mean the file's contents are bad, as opposed to the disk or a lock failing.
bool IsDamageError(int sqliteCode);

}  // namespace engine
