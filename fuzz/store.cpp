// Fuzzes the settings store: the input is a program of writes, deletes, commits and reopenings of a store, or
// (first byte odd) a damaged save file followed by such a program. What a closed store committed must read back
// the same when opened again, and the game's progress arithmetic must take whatever the store holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/SettingsMap.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"

namespace {

namespace keys = parkwell::keys;

// The game's own keys, so the arithmetic below meets what the program stored.
const char* const kKeys[] = {keys::kModeSelected, keys::kSelectedLevel, keys::kSelectedVehicle, keys::kLevelType,
                             keys::kTotalCoins,   keys::kLevelCoins,    keys::kModeOneLevelsForm,
                             keys::kModeTwoLevelsForm, keys::kModeThirdLevelsForm, keys::kModeForthLevelsForm,
                             keys::kModeFifthLevelsForm, keys::kBGVolume, keys::kSFXVolume, keys::kUserName};

std::string KeyFrom(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return kKeys[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
  return in.ConsumeRandomLengthString(40);
}

bool SameValue(const engine::SettingValue& a, const engine::SettingValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
  }
  return a == b;
}

// What the game does with stored progress, fed with whatever is stored.
void PlayWithProgress(engine::SettingsStore& store, FuzzedDataProvider& in) {
  parkwell::TrackCounts counts{in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(),
                               in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()};
  const int mode = store.GetInt(keys::kModeSelected), type = store.GetInt(keys::kLevelType);
  const int level = store.GetInt(keys::kSelectedLevel);
  parkwell::Track track;
  if (parkwell::TrackOf(mode, type, track)) {
    parkwell::IsLevelUnlocked(store, track, level);
    parkwell::UnlockAfterWin(store, track, level, parkwell::TrackCount(counts, track));
  }
  parkwell::StoreNextLevel(store, counts, mode, type, level);
  parkwell::CreditWin(store, store.GetInt(keys::kLevelCoins), in.ConsumeIntegral<int>());
  parkwell::CreditFail(store, in.ConsumeIntegral<int>());
  parkwell::CreditSpeedCheck(store, in.ConsumeIntegral<int>());
  parkwell::TryPurchase(store, in.ConsumeIntegral<int>());
  parkwell::TimeReward(in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  fuzzing::TempFolder folder("parkwell-fuzz-store");
  const auto file = folder.path() / "settings.db";
  const bool damaged = in.ConsumeIntegral<std::uint8_t>() & 1;
  if (damaged) {
    const std::string bytes = in.ConsumeRandomLengthString(size);
    std::ofstream(file, std::ios::binary) << bytes;
  }
  auto store = engine::SqliteSettingsStore::Open(file);
  // What the store should hold once reopened; unknown after a damaged file (it may have kept some of it).
  engine::SettingsMap expected;
  bool known = !damaged;
  while (in.remaining_bytes() > 0) {
    const std::string key = KeyFrom(in);
    switch (in.ConsumeIntegralInRange(0, 8)) {
      case 0: {
        const int v = in.ConsumeIntegral<int>();
        store->SetInt(key, v);
        expected.Set(key, v);
        break;
      }
      case 1: {
        const float v = in.ConsumeFloatingPoint<float>();
        store->SetFloat(key, v);
        expected.Set(key, v);
        break;
      }
      case 2: {
        const std::string v = in.ConsumeRandomLengthString(64);
        store->SetString(key, v);
        expected.Set(key, v);
        break;
      }
      case 3:
        store->DeleteKey(key);
        expected.Erase(key);
        break;
      case 4:
        store->DeleteAll();
        expected.Clear();
        known = true;
        break;
      case 5:
        store->Commit();
        break;
      case 6:
        store.reset();
        store = engine::SqliteSettingsStore::Open(file);
        break;
      case 7:
        PlayWithProgress(*store, in);
        known = false;  // the arithmetic wrote what it wrote
        break;
      default:
        (void)store->GetInt(key), (void)store->GetFloat(key), (void)store->GetString(key);
        break;
    }
  }
  store.reset();
  store = engine::SqliteSettingsStore::Open(file);
  if (known) {
    for (const auto& [key, value] : expected) {
      engine::SettingValue read;
      if (std::holds_alternative<int>(value)) read = store->GetInt(key);
      if (std::holds_alternative<float>(value)) read = store->GetFloat(key);
      if (std::holds_alternative<std::string>(value)) read = store->GetString(key);
      if (!store->HasKey(key) || !SameValue(read, value)) {
        std::fprintf(stderr, "the store lost the value of \"%s\" across a reopening\n", key.c_str());
        std::abort();
      }
    }
  }
  return 0;
}
