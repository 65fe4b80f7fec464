// Where the game keeps its files for the current user.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/<appName> (when set to an absolute path) or ~/.local/share/<appName>, created if missing.
// A directory that cannot be created is logged and still returned: the settings store then runs from memory.
std::filesystem::path UserDataDir(std::string_view appName);

}  // namespace engine
