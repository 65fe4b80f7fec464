// The per-user data folder, after the XDG base directory convention.
#include "engine/prefs/UserDataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <cassert>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return fs::temp_directory_path();
}

fs::path DataHome() {
  // The convention says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return xdg;
  return HomeDir() / ".local" / "share";
}

}  // namespace

fs::path UserDataDir(std::string_view appName) {
  assert(!appName.empty() && appName.find('/') == std::string_view::npos && appName != "." && appName != "..");
  fs::path dir = DataHome() / std::string(appName);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) spdlog::error("Cannot create the data folder {}: {}", dir.string(), ec.message());
  return dir;
}

}  // namespace engine
