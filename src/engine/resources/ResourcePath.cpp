// Confinement of resource paths to the assets folder.
#include "engine/resources/ResourcePath.h"

#include <string>

namespace engine {

std::optional<std::string> ResourcePathProblem(std::string_view path) {
  if (path.empty()) return "the resource path is empty";
  if (path.front() == '/') return "a resource path must be relative to the assets folder";
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty()) return "a resource path may not have an empty segment";
    if (segment == "." || segment == "..") return "a resource path may not leave the assets folder";
    // File systems take names of at most 255 bytes, and the file's extension still comes after the last one.
    if (segment.size() > kMaxResourceSegment) {
      return "a resource path's parts may be at most " + std::to_string(kMaxResourceSegment) + " characters long";
    }
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
      if (!ok) return "a resource path may hold only letters, digits, spaces, '_', '-', '.' and '/'";
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ResourceFile(const std::filesystem::path& assetsRoot, std::string_view path,
                                                  std::string_view extension) {
  if (ResourcePathProblem(path)) return std::nullopt;
  // The extension is appended, not replaced, so "Level.1" becomes "Level.1.json".
  return assetsRoot / (std::string(path) + std::string(extension));
}

}  // namespace engine
