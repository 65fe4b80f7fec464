// File-level care of a settings database: its SQLite companion files, moving a damaged set aside, fsync of a folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace engine {

// The files SQLite keeps beside a database: the write-ahead log, its index, and a rollback journal.
std::array<std::filesystem::path, 3> CompanionFiles(const std::filesystem::path& file);

// Renames the file and its companions to "<stem>.damaged-<UTC time><ext>" (plus "-wal" and so on), so the set
// stays openable together. Returns the new name of the main file, or empty with `error` set when it could
// not be moved. A missing main file with companions moves just the companions.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

// True when anything (even a dangling link) is at the path.
bool PathExists(const std::filesystem::path& path);
bool AnyCompanionExists(const std::filesystem::path& file);
void RemoveWithCompanions(const std::filesystem::path& file);
// Makes a rename inside the folder survive a power cut.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace engine
