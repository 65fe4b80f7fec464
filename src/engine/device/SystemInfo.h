// What Linux tells about the machine without asking the network: battery state and charge from
// /sys/class/power_supply, network reachability from the state of the interfaces in /sys/class/net, and
// installed memory. The sysfs root is a parameter so tests can give a made-up machine.
#pragma once

#include <filesystem>

#include "engine/device/Device.h"

namespace engine {

struct BatteryReading {
  BatteryStatus status = BatteryStatus::Unknown;
  float level = -1;  // 0..1, -1 when there is no battery
};

BatteryReading ReadBattery(const std::filesystem::path& sysRoot = "/sys");

// A physical interface that is up (or, when its state is "unknown", has a carrier) counts. Mobile
// broadband (wwan*, ppp*, or a "wwan" device type) is a carrier network, anything else a local area network,
// which wins when both are up, as a phone on Wi-Fi would say.
NetworkReachability ReadReachability(const std::filesystem::path& sysRoot = "/sys");

// Installed memory in MB (sysinfo), 0 when unknown.
int ReadSystemMemoryMB();

}  // namespace engine
