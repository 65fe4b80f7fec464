#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

std::filesystem::path GameBinary() {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / "parkwell";
}

GameRun RunCommand(const std::string& command, bool withErrors) {
  GameRun run;
  FILE* pipe = popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

GameRun RunGameBinary(const std::string& arguments, bool withErrors, const std::string& shellFirst) {
  return RunCommand(shellFirst + GameBinary().string() + " " + arguments, withErrors);
}

}  // namespace testing_support
