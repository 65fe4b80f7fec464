// Reading sysfs and sysinfo.
#include "engine/device/SystemInfo.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sys/sysinfo.h>
#endif

#include <algorithm>
#include <fstream>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Gives the first line of the file with trailing spaces and line ends cut. A file that is missing
// or can't be opened gives an empty string, so callers need no separate check for it.
std::string ReadLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

BatteryStatus StatusFrom(const std::string& s) {
  if (s == "Charging") return BatteryStatus::Charging;
  if (s == "Discharging") return BatteryStatus::Discharging;
  if (s == "Not charging") return BatteryStatus::NotCharging;
  if (s == "Full") return BatteryStatus::Full;
  return BatteryStatus::Unknown;
}

// The interface name is tried first. Only when no prefix matches is the device's uevent file
// searched line by line for the wwan type.
bool IsCarrier(const fs::path& dev) {
  const std::string name = dev.filename().string();
  if (name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0) return true;
  std::ifstream uevent(dev / "uevent");
  for (std::string line; std::getline(uevent, line);) {
    if (line == "DEVTYPE=wwan") return true;
  }
  return false;
}

bool IsUp(const fs::path& dev) {
  const std::string state = ReadLine(dev / "operstate");
  if (state == "up") return true;
  // Some drivers (tunnels, a few virtual NICs) never report a state; then the carrier tells.
  return state == "unknown" && ReadLine(dev / "carrier") == "1";
}

// Bridges and virtual pairs (docker0, veth*) are up on machines with no network at all.
bool IsVirtual(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_symlink(ec)) return false;
  // The link's target text is tested, not the resolved path: "../../devices/virtual/net/docker0"
  // counts as virtual. An entry that is no symlink has already been taken as physical, and a link
  // that can't be read gives an empty path, which doesn't match.
  return fs::read_symlink(entry.path(), ec).generic_string().find("devices/virtual/") != std::string::npos;
}

}  // namespace

// The first battery that isn't marked absent decides the whole reading; further ones are not
// merged in.
BatteryReading ReadBattery(const fs::path& sysRoot) {
  BatteryReading reading;
  std::error_code ec;
  const fs::path dir = sysRoot / "class/power_supply";
  // With the error code, a missing directory gives an empty loop instead of an exception, and the
  // defaults (Unknown, -1) are returned.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (ReadLine(entry.path() / "type") != "Battery") continue;
    // Only an explicit "0" skips the battery; without a "present" file the line is empty and the
    // battery counts.
    if (ReadLine(entry.path() / "present") == "0") continue;
    reading.status = StatusFrom(ReadLine(entry.path() / "status"));
    const std::string capacity = ReadLine(entry.path() / "capacity");
    try {
      // "57" becomes 0.57 and "104" is held at 1. An empty line leaves the level at -1, and text
      // that std::stof rejects ends in the handler with the same value.
      if (!capacity.empty()) reading.level = std::clamp(std::stof(capacity) / 100.0f, 0.0f, 1.0f);
    } catch (const std::exception&) {
      reading.level = -1;
    }
    break;
  }
  return reading;
}

NetworkReachability ReadReachability(const fs::path& sysRoot) {
  bool carrier = false, local = false;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sysRoot / "class/net", ec)) {
    const fs::path dev = entry.path();
    if (dev.filename() == "lo" || IsVirtual(entry) || !IsUp(dev)) continue;
    (IsCarrier(dev) ? carrier : local) = true;
  }
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

int ReadSystemMemoryMB() {
#ifdef __EMSCRIPTEN__
  // Browsers tell only a rounded figure (Chromium's navigator.deviceMemory, in gigabytes), others nothing.
  return EM_ASM_INT({ return Math.round((navigator.deviceMemory || 0) * 1024); });
#else
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  return static_cast<int>(bytes / (1024ull * 1024ull));
#endif
}

}  // namespace engine
