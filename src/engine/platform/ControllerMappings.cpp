// Reading a controller mappings file line by line, so one bad line costs only itself and is named in the log.
#include "engine/platform/ControllerMappings.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The community list is about half a megabyte; anything far bigger is not a mapping list.
constexpr std::uintmax_t kMaxBytes = 8u << 20;

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

ControllerMappingsRead AddControllerMappings(const std::filesystem::path& file) {
  ControllerMappingsRead read;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return read;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || size > kMaxBytes || !in) {
    read.unreadable = true;
    log::Error("controller mappings: cannot read {} ({}); only the built-in mappings are used", file.string(),
               ec ? ec.message() : size > kMaxBytes ? "too big for a mapping list" : "cannot open it");
    return read;
  }
  const std::string platform = std::string("platform:") + SDL_GetPlatform() + ",";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string mapping = Trimmed(line);
    if (mapping.empty() || mapping[0] == '#') continue;
    // As SDL's own reader does: a line for another system is not ours, one without a platform is for all.
    if (mapping.find("platform:") != std::string::npos && (mapping + ",").find(platform) == std::string::npos) {
      ++read.otherPlatforms;
      continue;
    }
    if (mapping.find('\0') == std::string::npos && SDL_GameControllerAddMapping(mapping.c_str()) >= 0) {
      ++read.added;
    } else {
      read.brokenLines.push_back(number);
    }
  }
  if (!read.brokenLines.empty()) {
    std::ostringstream lines;
    for (std::size_t i = 0; i < read.brokenLines.size() && i < 10; ++i) lines << (i ? ", " : "") << read.brokenLines[i];
    if (read.brokenLines.size() > 10) lines << " and " << read.brokenLines.size() - 10 << " more";
    log::Error("controller mappings: {} line(s) of {} are not mappings and were left out (line {})",
               read.brokenLines.size(), file.string(), lines.str());
  }
  log::Info("controller mappings: {} added from {}", read.added, file.string());
  return read;
}

}  // namespace engine
