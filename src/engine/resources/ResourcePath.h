// Resource paths ("Levels/EasyParking/Level_1") name files inside the assets folder and nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The longest part of a resource path between slashes.
inline constexpr std::size_t kMaxResourceSegment = 200;

// Why `path` is not a valid resource path, or nullopt when it is. Valid: non-empty, relative, '/'-separated
// names of letters, digits, spaces, '_', '-' and '.', none longer than kMaxResourceSegment, with no empty, "."
// or ".." segment.
std::optional<std::string> ResourcePathProblem(std::string_view path);

// assets/<path>.json, or nullopt for an invalid path.
std::optional<std::filesystem::path> ResourceFile(const std::filesystem::path& assetsRoot, std::string_view path,
                                                  std::string_view extension = ".json");

}  // namespace engine
