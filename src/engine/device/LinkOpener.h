// Opening web links in the player's browser: only http and https links pass the check, and the browser is started
// through `xdg-open` with an argument array (never a shell), so no link can run a command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

// Why `url` may not be opened, or nullopt when it may.
std::optional<std::string> LinkRefusal(std::string_view url);

class LinkOpener {
 public:
  // `program` is looked up on PATH.
  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Checks the link and starts the program with it; false (and logged) when refused or the start fails.
  bool Open(std::string_view url);
  // Waits for every started program to end (tests; the game never waits for a browser).
  void WaitForAll();

 private:
  void ReapFinished();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
