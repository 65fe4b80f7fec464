// The link check and starting the opener with posix_spawnp.
#include "engine/device/LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

// Vets a link as text, then hands it to an external program running as a child process. Open first
// collects children that have ended, and only a link that LinkRefusal has nothing against reaches
// the spawn. Started pids stay in children_ until a wait call accounts for them, so ended children
// don't pile up as zombies.
extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// The characters a well-formed link is made of (RFC 3986: unreserved, reserved and '%'); everything else has to
// be percent-encoded by whoever wrote the link.
bool IsLinkCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  // strchr also finds the terminating null, hence the separate test for '\0'.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

std::optional<std::string> LinkRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxLinkLength) return "the link is longer than 2048 characters";
  if (url.front() == '-') return "a link may not start with '-'";
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return "the link contains a control character";
    if (c == ' ') return "the link contains a space";
    if (!IsLinkCharacter(c)) return std::string("the link contains '") + static_cast<char>(c) + "'";
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "only http and https links are opened";
  }
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty() || host.front() == '@' || host.front() == ':') return "the link names no host";
  return std::nullopt;
}

// Doesn't block: a program still running is left to run on.
LinkOpener::~LinkOpener() { ReapFinished(); }

bool LinkOpener::Open(std::string_view url) {
  ReapFinished();
  if (auto refusal = LinkRefusal(url)) {
    log::Warn("link refused ({}): {}", *refusal, std::string(url.substr(0, 200)));
    return false;
  }
  std::string link(url);
#ifdef __EMSCRIPTEN__
  // In the browser the link opens in a new tab, which knows nothing of the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link.c_str());
  return true;
#endif
  std::string program = program_;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log::Error("cannot start {} to open a link: {}", program_, std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void LinkOpener::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the child runs, which keeps its pid; ECHILD means nothing is left to
    // wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void LinkOpener::WaitForAll() {
  for (pid_t pid : children_) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace engine
