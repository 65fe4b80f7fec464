// Fuzzes the command line: the input is split at zero bytes into arguments and read as the game reads them.
// Nothing is run or made: reading the arguments must answer every input with a run, a message or the help.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace {

constexpr std::size_t kMostArguments = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A data folder of our own, so that an input without --data-dir never reaches the player's.
  static const fuzzing::TempFolder dataDir("parkwell-fuzz-data");
  setenv("PARKWELL_DATA_DIR", dataDir.path().c_str(), 1);
  std::vector<std::string> arguments{"parkwell"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= text.size() && arguments.size() < kMostArguments;) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  std::ostringstream out, err;
  parkwell::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return 0;
}
