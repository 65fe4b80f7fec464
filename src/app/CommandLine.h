// The game's command line: every option read and checked against the game's data folder before anything is made
// or run, so a wrong argument is refused with one clear line and the usage exit code.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/App.h"

namespace parkwell::app {

// Wrong arguments, as the BSD convention numbers them.
inline constexpr int kUsageError = 64;

// What the command line asks for once it has been read.
enum class Action { Play, Validate, Exit };

struct CommandLine {
  Options options;
  Action action = Action::Play;
  int exitCode = 0;  // with Action::Exit: the help, the version or a refusal has been printed
  std::string crashOnPurpose;  // for the crash report's tests: how to crash once the handler is in place
};

// Reads the arguments (and PARKWELL_DATA_DIR); help and the version go to `out`, refusals to `err`. Makes
// nothing: the folder for settings is only named here, and PrepareDataDir makes it.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Empty when the folder for settings is usable (made if missing); otherwise what is wrong with it.
std::string PrepareDataDir(const std::filesystem::path& dir);

}  // namespace parkwell::app
