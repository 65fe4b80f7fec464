// The crash handler. What runs inside the signal handler uses only async-signal-safe calls (mkdir, open, write,
// close, time, getpid, raise) on buffers prepared beforehand: the heap and the C++ library may be what broke.
#include "engine/platform/CrashReport.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#if __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#define ENGINE_CRASH_REPORTS 1
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::crash {

namespace {

constexpr const char* kPrefix = "crash-";
constexpr const char* kSuffix = ".txt";
constexpr const char* kToldFile = "told";  // holds the name of the newest report a start has told of

bool IsReportName(const std::string& name) {
  return name.size() > std::strlen(kPrefix) + std::strlen(kSuffix) && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

#ifdef ENGINE_CRASH_REPORTS

// Everything the handler needs, filled in before any crash.
char gFolder[4096];
char gProgram[128];
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
alignas(16) char gAltStack[64 * 1024];

// A fixed-size text that a signal handler can build.
struct Line {
  char text[4608];
  std::size_t size = 0;
  void Add(const char* s) {
    while (*s && size + 1 < sizeof text) text[size++] = *s++;
    text[size] = '\0';
  }
  void Number(unsigned long long v, int base = 10, int minDigits = 1) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v % base];
      v /= base;
    } while (v && n < 24);
    while (n < minDigits && n < 24) digits[n++] = '0';
    while (n > 0 && size + 1 < sizeof text) text[size++] = digits[--n];
    text[size] = '\0';
  }
  void WriteTo(int fd) const {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd, text + done, size - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
};

const char* Describe(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV, invalid memory access";
    case SIGBUS: return "SIGBUS, bad memory access";
    case SIGILL: return "SIGILL, illegal instruction";
    case SIGFPE: return "SIGFPE, arithmetic fault";
    case SIGABRT: return "SIGABRT, aborted (a failed assertion or check)";
    default: return "unexpected signal";
  }
}

// UTC calendar date and time from seconds since 1970, without the C library's time zone machinery.
struct Stamp {
  long long year;
  unsigned month, day, hour, minute, second;
};
Stamp UtcStamp(std::time_t t) {
  const long long days = t / 86400;
  const long long secs = t % 86400;
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const unsigned day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day, static_cast<unsigned>(secs / 3600),
          static_cast<unsigned>(secs / 60 % 60), static_cast<unsigned>(secs % 60)};
}

void OnFault(int signal, siginfo_t* info, void*) {
  static volatile std::sig_atomic_t entered = 0;
  if (!entered) {
    entered = 1;
    const Stamp s = UtcStamp(std::time(nullptr));
    Line path;
    path.Add(gFolder);
    path.Add("/");
    path.Add(kPrefix);
    path.Number(static_cast<unsigned long long>(s.year), 10, 4);
    path.Number(s.month, 10, 2);
    path.Number(s.day, 10, 2);
    path.Add("-");
    path.Number(s.hour, 10, 2);
    path.Number(s.minute, 10, 2);
    path.Number(s.second, 10, 2);
    path.Add("-");
    path.Number(static_cast<unsigned long long>(::getpid()));
    path.Add(kSuffix);

    ::mkdir(gFolder, 0755);  // made only when there is something to put in it
    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      Line head;
      head.Add(gProgram);
      head.Add(" stopped on signal ");
      head.Number(static_cast<unsigned>(signal));
      head.Add(" (");
      head.Add(Describe(signal));
      head.Add(")\ntime: ");
      head.Number(static_cast<unsigned long long>(s.year), 10, 4);
      head.Add("-");
      head.Number(s.month, 10, 2);
      head.Add("-");
      head.Number(s.day, 10, 2);
      head.Add(" ");
      head.Number(s.hour, 10, 2);
      head.Add(":");
      head.Number(s.minute, 10, 2);
      head.Add(":");
      head.Number(s.second, 10, 2);
      head.Add(" UTC\n");
      if (signal != SIGABRT && info) {
        head.Add("address: 0x");
        head.Number(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
        head.Add("\n");
      }
      head.Add("backtrace (innermost first):\n");
      head.WriteTo(fd);
      void* frames[64];
      const int n = ::backtrace(frames, 64);
      ::backtrace_symbols_fd(frames, n, fd);
      ::close(fd);
    }
    Line tell;
    tell.Add("\n");
    tell.Add(gProgram);
    tell.Add(": stopped on ");
    tell.Add(Describe(signal));
    if (fd >= 0) {
      tell.Add("; a report is in ");
      tell.Add(path.text);
    }
    tell.Add("\n");
    tell.WriteTo(STDERR_FILENO);
  }
  // Die of the same signal, as without the handler: the exit status and a core dump stay what they would be.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#endif

}  // namespace

void InstallHandler(const std::filesystem::path& folder, std::string_view programName, std::string_view version) {
#ifdef ENGINE_CRASH_REPORTS
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(folder, ec).string();
  std::snprintf(gFolder, sizeof gFolder, "%s", absolute.c_str());
  std::snprintf(gProgram, sizeof gProgram, "%.*s %.*s", static_cast<int>(programName.size()), programName.data(),
                static_cast<int>(version.size()), version.data());
  // The first backtrace loads the unwinder; done now, not in the handler.
  void* frame[1];
  ::backtrace(frame, 1);

  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
#else
  (void)folder;
  (void)programName;
  (void)version;
#endif
}

std::filesystem::path TakeUntoldReport(const std::filesystem::path& folder, int keep) {
  std::error_code ec;
  std::vector<std::string> reports;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsReportName(name) && entry.is_regular_file(ec)) reports.push_back(name);
  }
  if (reports.empty()) return {};
  // The names start with the UTC date and time, so their order is the order of the crashes.
  std::sort(reports.begin(), reports.end());
  const auto excess = static_cast<std::ptrdiff_t>(reports.size()) - std::max(keep, 1);
  for (std::ptrdiff_t i = 0; i < excess; ++i) std::filesystem::remove(folder / reports[i], ec);

  const std::string& newest = reports.back();
  std::string told;
  std::ifstream(folder / kToldFile) >> told;
  if (!told.empty() && newest <= told) return {};
  std::ofstream(folder / kToldFile, std::ios::trunc) << newest << "\n";
  return folder / newest;
}

// The sanitizers of a checking build would report the bad store themselves: this one is meant to reach the handler.
__attribute__((no_sanitize("address", "undefined"))) bool CrashOnPurpose(std::string_view kind) {
  if (kind == "segv") {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (kind == "abort") std::abort();
  return false;
}

}  // namespace engine::crash
