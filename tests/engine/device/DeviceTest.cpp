// Device services: notices and listeners, the garbage hook, quitting the world, product settings, and what the
// real device reads from a made-up Linux machine (batteries and network interfaces in sysfs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/World.h"
#include "engine/device/FakeDevice.h"
#include "engine/device/SystemDevice.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using engine::BatteryStatus;
using engine::NetworkReachability;
using testing_support::Harness;

// Exercises the device layer from two sides. A FakeDevice installed in a Harness world shows how
// notices, hooks and settings travel between world, device and listeners. SystemDevice is then
// given platform hooks, or none, to show where its answers come from. The sysfs readers take a
// root folder, so FakeSys builds a small tree in the temporary directory and the tests compare
// what is read from it.
TEST(Device, FocusAndLowMemoryNoticesReachTheirListenersUntilRemoved) {
  Harness h;
  auto& device = engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>());
  EXPECT_EQ(engine::Device::Of(h.world()), &device);
  std::vector<std::string> heard;
  // Adding a listener returns an id, and the same RemoveListener call accepts the id of either
  // kind.
  const auto focus = device.AddFocusListener([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
  const auto memory = device.AddLowMemoryListener([&] { heard.push_back("low"); });
  // Sent to the world, not the device, so it also proves that Install connected the two.
  h.world().NotifyFocus(false);
  EXPECT_FALSE(device.hasFocus());
  device.NotifyLowMemory();
  device.RemoveListener(focus);
  h.world().NotifyFocus(true);
  device.RemoveListener(memory);
  device.NotifyLowMemory();
  EXPECT_EQ(heard, (std::vector<std::string>{"blur", "low"}));
  // The focus state follows the second notice even though its listener had already been removed.
  EXPECT_TRUE(device.hasFocus());
}

TEST(Device, CollectGarbageRunsTheResourceHookAndQuitStopsTheWorld) {
  Harness h;
  auto& device = engine::Device::Install(h.world(), std::make_unique<engine::FakeDevice>());
  EXPECT_EQ(device.CollectGarbage(), 0u) << "no hook yet";
  int runs = 0;
  // The result grows with the run count, 3 then 6, so the 3 below also proves that one call ran
  // the hook once.
  device.SetCollectGarbageHook([&] { return static_cast<std::size_t>(++runs * 3); });
  EXPECT_EQ(device.CollectGarbage(), 3u);
  EXPECT_FALSE(h.world().quitRequested());
  device.Quit();
  // Quitting sets a request on the world that its owner can read; the test can go on using the
  // world afterwards.
  EXPECT_TRUE(h.world().quitRequested());
}

TEST(Device, ProductSettingsHaveDefaultsAndComeFromTheStore) {
  engine::MemorySettingsStore store;
  engine::ProductSettings defaults = engine::ProductSettings::FromStore(store);
  EXPECT_EQ(defaults.applicationIdentifier, "com.parkwell.game");
  EXPECT_EQ(defaults.sleepTimeout, engine::ProductSettings::kSystemSleepSetting);
  EXPECT_EQ(defaults.targetFrameRate, -1);
  store.SetString("Product.applicationIdentifier", "com.example.parking");
  store.SetInt("Product.targetFrameRate", 30);
  // The settings are read from the store again here, after both keys were written; the earlier
  // struct was filled from an empty store.
  engine::FakeDevice device(engine::ProductSettings::FromStore(store));
  EXPECT_EQ(device.applicationIdentifier(), "com.example.parking");
  EXPECT_EQ(device.targetFrameRate(), 30);
  device.SetSleepTimeout(engine::ProductSettings::kNeverSleep);
  EXPECT_EQ(device.sleepTimeout(), engine::ProductSettings::kNeverSleep);
  // One entry: the timeout that came with the settings is not recorded here, just the one set by
  // the call.
  EXPECT_EQ(device.appliedSleepTimeouts, (std::vector<int>{engine::ProductSettings::kNeverSleep}));
}

TEST(SystemDevice, PlatformHooksAnswerFirst) {
  // Starts at -1, which a bool can never give, so a later 0 proves that the hook was called with
  // false. Both variables are declared before the device, which keeps the captured references
  // valid for its whole life.
  int keptAwake = -1, buzzes = 0;
  engine::DevicePlatform platform;
  platform.power = [] { return engine::BatteryReading{BatteryStatus::Charging, 0.42f}; };
  platform.systemMemoryMB = [] { return 7777; };
  platform.vibrate = [&] { ++buzzes; };
  platform.keepScreenOn = [&](bool on) { keptAwake = on; };
  // The root folder does not exist, so nothing about this machine's real battery or network can
  // slip into the results.
  engine::SystemDevice device({}, platform, {"/nonexistent"});
  EXPECT_EQ(device.batteryStatus(), BatteryStatus::Charging);
  EXPECT_FLOAT_EQ(device.batteryLevel(), 0.42f);
  EXPECT_EQ(device.systemMemorySize(), 7777);
  device.Vibrate();
  EXPECT_EQ(buzzes, 1);
  EXPECT_EQ(keptAwake, 0) << "the default leaves sleeping to the system";
  device.SetSleepTimeout(engine::ProductSettings::kNeverSleep);
  EXPECT_EQ(keptAwake, 1);
  EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable) << "no interfaces at all";
  EXPECT_EQ(device.graphicsMemorySize(), 0);
  // Graphics memory reads 0 until someone supplies the figure.
  device.SetGraphicsMemorySize(256);
  EXPECT_EQ(device.graphicsMemorySize(), 256);
}

TEST(SystemDevice, WithoutHooksMemoryComesFromTheSystem) {
  engine::SystemDevice device;
  // A loose lower bound, because the true amount depends on the machine running the test.
  EXPECT_GT(device.systemMemorySize(), 64);
}

namespace {

// A made-up /sys with the files the device reads.
class FakeSys {
 public:
  // Picks a name but creates nothing; Write() makes the folders as needed. The battery test relies
  // on this when it first reads a root that is not there. The random suffix keeps test runs from
  // sharing a folder.
  FakeSys() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("parkwell-sys-" + std::to_string(rd()));
  }
  ~FakeSys() {
    // The error_code overload reports failure without throwing, which matters in a destructor,
    // where an escaping exception would end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((root_ / relative).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a reader looks. Opening it also empties an existing file, which lets a test change a
    // value by writing it again.
    std::ofstream(root_ / relative) << text << "\n";
  }
  void Interface(const std::string& name, const std::string& state, const std::string& carrier = "1",
                 const std::string& devtype = "") const {
    Write("class/net/" + name + "/operstate", state);
    Write("class/net/" + name + "/carrier", carrier);
    // DEVTYPE is written when a type is given: mbim1 with wwan yields the lines INTERFACE=mbim1
    // and DEVTYPE=wwan.
    Write("class/net/" + name + "/uevent", "INTERFACE=" + name + (devtype.empty() ? "" : "\nDEVTYPE=" + devtype));
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

TEST(SystemInfo, ReachabilityFollowsTheInterfacesThatAreUp) {
  struct Iface {
    const char* name;
    const char* state;
    const char* carrier;
    const char* devtype;
  };
  struct Case {
    std::vector<Iface> interfaces;
    NetworkReachability expected;
  };
  // The rows show that loopback does not count, that "unknown" passes with a carrier of 1 but not
  // 0, and that a local network wins over ppp0 listed before it. wwan0 is known as mobile data by
  // its name alone, mbim1 by its device type.
  const Case cases[] = {
      {{}, NetworkReachability::NotReachable},
      {{{"lo", "unknown", "1", ""}}, NetworkReachability::NotReachable},
      {{{"eth0", "down", "0", ""}}, NetworkReachability::NotReachable},
      {{{"eth0", "up", "1", ""}}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{{"wlan0", "dormant", "1", ""}, {"enp3s0", "unknown", "1", ""}}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{{"enp3s0", "unknown", "0", ""}}, NetworkReachability::NotReachable},
      {{{"wwan0", "up", "1", ""}}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {{{"mbim1", "up", "1", "wwan"}}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {{{"ppp0", "up", "1", ""}, {"wlan0", "up", "1", ""}}, NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    FakeSys sys;
    // Gives the case without interfaces an empty folder to list instead of a missing one.
    fs::create_directories(sys.root() / "class/net");
    for (const Iface& i : c.interfaces) sys.Interface(i.name, i.state, i.carrier, i.devtype);
    EXPECT_EQ(engine::ReadReachability(sys.root()), c.expected)
        << (c.interfaces.empty() ? "none" : c.interfaces[0].name);
  }
}

TEST(SystemInfo, BatteryStateAndLevelComeFromTheFirstPresentBattery) {
  FakeSys sys;
  EXPECT_EQ(engine::ReadBattery(sys.root()).status, BatteryStatus::Unknown) << "no power_supply folder";
  EXPECT_FLOAT_EQ(engine::ReadBattery(sys.root()).level, -1);
  sys.Write("class/power_supply/AC/type", "Mains");
  sys.Write("class/power_supply/AC/online", "1");
  EXPECT_FLOAT_EQ(engine::ReadBattery(sys.root()).level, -1) << "mains power is no battery";
  sys.Write("class/power_supply/BAT0/type", "Battery");
  sys.Write("class/power_supply/BAT0/present", "1");
  // Capacity is a percentage turned into a fraction, so "57" reads as 0.57. Text that cannot be
  // understood gives Unknown and -1, the same answer as having no battery.
  struct Case {
    const char* status;
    const char* capacity;
    BatteryStatus expected;
    float level;
  };
  const Case cases[] = {{"Charging", "57", BatteryStatus::Charging, 0.57f},
                        {"Discharging", "100", BatteryStatus::Discharging, 1},
                        {"Not charging", "80", BatteryStatus::NotCharging, 0.8f},
                        {"Full", "100", BatteryStatus::Full, 1},
                        {"Weird", "oops", BatteryStatus::Unknown, -1}};
  // Rewrites the files of the one battery, so a reading must come fresh from disk. The mains entry
  // stays beside it and has to be passed over each time.
  for (const Case& c : cases) {
    sys.Write("class/power_supply/BAT0/status", c.status);
    sys.Write("class/power_supply/BAT0/capacity", c.capacity);
    const auto reading = engine::ReadBattery(sys.root());
    EXPECT_EQ(reading.status, c.expected) << c.status;
    EXPECT_FLOAT_EQ(reading.level, c.level) << c.status;
  }
}
