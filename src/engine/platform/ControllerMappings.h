// Game controller mappings of the player's own: a gamecontrollerdb.txt (SDL's format, one mapping a line, as the
// community list ships it) added to SDL's built-in list, so a pad SDL does not know can still be played.
#pragma once

#include <filesystem>
#include <vector>

namespace engine {

struct ControllerMappingsRead {
  int added = 0;                   // mappings for this platform that SDL took (new or replacing its own)
  int otherPlatforms = 0;          // lines for another system, left out
  std::vector<int> brokenLines;    // line numbers (from 1) SDL refused
  bool unreadable = false;         // the file exists but could not be read, or is too big to be a mapping list
};

// Adds the mappings of `file` (the game controller subsystem must be started). A missing file reads as empty;
// a broken line or file is logged and left out, and everything else still counts.
ControllerMappingsRead AddControllerMappings(const std::filesystem::path& file);

}  // namespace engine
