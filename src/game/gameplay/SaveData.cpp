// Saved-progress arithmetic and the vehicle ownership key.
#include "game/gameplay/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

// Turns level results into stored progress: which levels are open, what comes next and how many
// coins there are. TrackOf maps a mode and challenge kind to a track, which then picks both the
// progress key and the level count. Nothing is kept in memory here: progress and balances are read
// from the settings store on the call that needs them, and changes are written straight back.
std::string keys::VehicleOwnedKey(int vehicleIndex) { return "Vehicles" + std::to_string(vehicleIndex); }

const char* ProgressKey(Track track) {
  switch (track) {
    case Track::EasyParking: return keys::kModeOneLevelsForm;
    case Track::HardParking: return keys::kModeTwoLevelsForm;
    case Track::CityCargo: return keys::kModeThirdLevelsForm;
    case Track::Career: return keys::kModeForthLevelsForm;
    case Track::ParkingLot: return keys::kModeFifthLevelsForm;
  }
  return keys::kModeOneLevelsForm;
}

// Keys and counts are paired differently: Career progress sits under kModeForthLevelsForm but is
// bounded by modeThirdLevelsLength. The fallback of 0 leaves no level to unlock or move on to.
int TrackCount(const TrackCounts& c, Track track) {
  // The pairing is deliberate and not in name order: mode 2 is bounded by the "fifth" count.
  switch (track) {
    case Track::EasyParking: return c.modeOneLevelsLength;
    case Track::HardParking: return c.modeTwoLevelsLenght;
    case Track::CityCargo: return c.modeFifthLevelsLength;
    case Track::Career: return c.modeThirdLevelsLength;
    case Track::ParkingLot: return c.modeForthLevelsLength;
  }
  return 0;
}

// The kind matters only in mode 3. On false, track is left unwritten, so callers must test the
// result before using it.
bool TrackOf(int mode, int levelType, Track& track) {
  switch (mode) {
    case 0: track = Track::EasyParking; return true;
    case 1: track = Track::HardParking; return true;
    case 2: track = Track::CityCargo; return true;
    case 3:
      if (levelType == 0) track = Track::Career;
      else if (levelType == 1) track = Track::ParkingLot;
      else return false;
      return true;
    default: return false;
  }
}

int StoredIndex(const engine::SettingsStore& store, const char* key) {
  return std::clamp(store.GetInt(key), 0, std::numeric_limits<int>::max() - 1);
}

int StoredProgress(const engine::SettingsStore& store, Track track) { return StoredIndex(store, ProgressKey(track)); }

float ClampedVolume(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

float StoredVolume(const engine::SettingsStore& store, const char* key) { return ClampedVolume(store.GetFloat(key)); }

bool IsLevelUnlocked(const engine::SettingsStore& store, Track track, int levelIndex) {
  return StoredProgress(store, track) >= levelIndex;
}

int UnlockAfterWin(engine::SettingsStore& store, Track track, int levelIndex, int trackCount) {
  const char* key = ProgressKey(track);
  const int v = StoredProgress(store, track);
  if (levelIndex < trackCount && levelIndex >= v) {
    store.SetInt(key, v + 1);
    return v + 1;
  }
  return v;
}

void StoreNextLevel(engine::SettingsStore& store, const TrackCounts& counts, int mode, int levelType,
                    int levelIndex) {
  Track track;
  if (!TrackOf(mode, levelType, track)) return;
  const long long next = static_cast<long long>(levelIndex) + 1;
  if (next < TrackCount(counts, track)) {
    store.SetInt(keys::kSelectedLevel, static_cast<int>(next));
    return;
  }
  // Past the end of a track: easy and hard both go on to hard parking, city cargo to the open world; the
  // open world's challenge tracks simply end.
  switch (mode) {
    case 0:
    case 1:
      store.SetInt(keys::kModeSelected, 1);
      store.SetInt(keys::kSelectedLevel, 0);
      break;
    case 2:
      store.SetInt(keys::kModeSelected, 3);
      store.SetInt(keys::kSelectedLevel, 0);
      break;
    default: break;
  }
}

int ResetLevelCoins(engine::SettingsStore& store) {
  store.SetInt(keys::kLevelCoins, 0);
  return store.GetInt(keys::kLevelCoins);
}

int AddCoins(int total, long long amount) {
  const long long sum = static_cast<long long>(std::max(total, 0)) + amount;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void CreditWin(engine::SettingsStore& store, int levelCoins, int levelWinReward) {
  store.SetInt(keys::kLevelCoins, levelCoins);
  store.SetInt(keys::kTotalCoins,
               AddCoins(store.GetInt(keys::kTotalCoins),
                        static_cast<long long>(store.GetInt(keys::kLevelCoins)) + levelWinReward));
}

std::optional<float> TimeLeftPercent(float timeLeft, float levelTime) {
  const float p = timeLeft / levelTime * 100.0f;
  if (std::isnan(p)) return std::nullopt;
  return p;
}

std::optional<int> TimeReward(float timeLeft, float levelTime) {
  const std::optional<float> percent = TimeLeftPercent(timeLeft, levelTime);
  if (!percent) return std::nullopt;
  const float p = *percent;
  if (p >= 80.0f) return 100;
  if (p >= 60.0f) return 50;
  return 20;
}

void CreditFail(engine::SettingsStore& store, int levelCoins) {
  store.SetInt(keys::kLevelCoins, levelCoins);
  store.SetInt(keys::kTotalCoins, AddCoins(store.GetInt(keys::kTotalCoins), store.GetInt(keys::kLevelCoins)));
}

void CreditSpeedCheck(engine::SettingsStore& store, int reward) {
  store.SetInt(keys::kLevelCoins, reward);
  store.SetInt(keys::kTotalCoins, AddCoins(store.GetInt(keys::kTotalCoins), reward));
}

bool TryPurchase(engine::SettingsStore& store, int price) {
  const int total = store.GetInt(keys::kTotalCoins);
  if (std::max(total, 0) < price) return false;  // a negative balance is none, as everywhere
  store.SetInt(keys::kTotalCoins, AddCoins(total, -static_cast<long long>(price)));
  return true;
}

}  // namespace parkwell
