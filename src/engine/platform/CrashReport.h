// Crash reports: when the program dies of a fault (a bad memory access, a failed assertion, an illegal
// instruction), a short report with the signal and a backtrace is written to a folder of the player's data, and
// the next start finds it so the player can be told where it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine::crash {

// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (on a stack of its own, so a stack overflow is caught too):
// writes `folder`/crash-<UTC date>-<time>-<pid>.txt, says where on stderr, then dies of the same signal as it
// would have without the handler. `folder` (whose parent must exist) is made by the first crash. Later calls
// move the reports elsewhere.
void InstallHandler(const std::filesystem::path& folder, std::string_view programName, std::string_view version);

// The newest report in `folder` that no earlier start has been told of, now marked as told; empty when there is
// none. Only the newest `keep` reports are kept.
std::filesystem::path TakeUntoldReport(const std::filesystem::path& folder, int keep = 20);

// Kills the program with the fault `kind` names ("segv" or "abort"), for testing the handler. False, with
// nothing done, for a kind it does not know.
bool CrashOnPurpose(std::string_view kind);

// Holds, for the game's notices, the report of a crash of the previous run (empty when there was none).
class LastCrash : public System {
 public:
  explicit LastCrash(std::filesystem::path report) : report_(std::move(report)) {}
  const std::filesystem::path& report() const { return report_; }

 private:
  std::filesystem::path report_;
};

}  // namespace engine::crash
