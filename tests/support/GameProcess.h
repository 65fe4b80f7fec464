// Runs the game binary of this build as a player would start it from a terminal, for the tests of the command
// line and of the app's own runs.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// build/parkwell, beside the build's tests folder.
std::filesystem::path GameBinary();

struct GameRun {
  int exitCode = -1;
  std::string output;  // what it wrote on stdout (and on stderr too when asked)
};

// Runs a shell command line; stdout only, or stderr too.
GameRun RunCommand(const std::string& command, bool withErrors = false);

// Runs the binary with `arguments` (given to the shell as they stand); stdout only, or stderr too. `shellFirst`
// runs in the same shell before it (limits, for example).
GameRun RunGameBinary(const std::string& arguments, bool withErrors = false, const std::string& shellFirst = "");

}  // namespace testing_support
