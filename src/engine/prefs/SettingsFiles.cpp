// Moving damaged settings files aside under a timestamped name, and the small file-system chores around it.
#include "engine/prefs/SettingsFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool SetIsFree(const fs::path& file) {
  if (PathExists(file)) return false;
  for (const fs::path& companion : CompanionFiles(file)) {
    if (PathExists(companion)) return false;
  }
  return true;
}

// A name for the kept set that nothing uses yet, even when two damaged files are found within one second.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.stem().string() + ".damaged-" + UtcStamp();
  const std::string ext = file.extension().string();
  fs::path candidate = file.parent_path() / (base + ext);
  for (int n = 2; !SetIsFree(candidate); ++n) {
    candidate = file.parent_path() / (base + "-" + std::to_string(n) + ext);
  }
  return candidate;
}

bool MoveIfPresent(const fs::path& from, const fs::path& to, std::string& error) {
  if (!PathExists(from)) return true;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from.string() + ": " + ec.message();
  return !ec;
}

}  // namespace

std::array<fs::path, 3> CompanionFiles(const fs::path& file) {
  std::array<fs::path, 3> companions;
  for (std::size_t i = 0; i < companions.size(); ++i) {
    companions[i] = fs::path(file.string() + kCompanionSuffixes[i]);
  }
  return companions;
}

fs::path MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = FreeAsideName(file);
  // The main file goes first: if we stop half-way, the companions left behind are orphans, which the next
  // open moves aside in turn rather than replaying them into a new database.
  if (!MoveIfPresent(file, aside, error)) return {};
  const auto from = CompanionFiles(file);
  const auto to = CompanionFiles(aside);
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (!MoveIfPresent(from[i], to[i], error)) return {};
  }
  SyncDirectory(file.parent_path());
  return aside;
}

bool PathExists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool AnyCompanionExists(const fs::path& file) {
  for (const fs::path& companion : CompanionFiles(file)) {
    if (PathExists(companion)) return true;
  }
  return false;
}

void RemoveWithCompanions(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const fs::path& companion : CompanionFiles(file)) fs::remove(companion, ec);
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine
