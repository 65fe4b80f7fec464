// The arithmetic on saved progress: coins, unlocking and the next level. The win, fail, speed-check, purchase
// and menu code call these, so every rule about stored progress lives here.
#pragma once

#include <optional>

namespace engine {
class SettingsStore;
}

namespace parkwell {

// The level count of each track, set in the gameplay scene (GameManager's fields of the same names).
struct TrackCounts {
  int modeOneLevelsLength = 0;    // mode 0
  int modeTwoLevelsLenght = 0;    // mode 1
  int modeThirdLevelsLength = 0;  // career challenges
  int modeForthLevelsLength = 0;  // parking-lot challenges
  int modeFifthLevelsLength = 0;  // mode 2
};

enum class Track { EasyParking, HardParking, CityCargo, Career, ParkingLot };

const char* ProgressKey(Track track);
int TrackCount(const TrackCounts& counts, Track track);
// The track a won level belongs to: modes 0..2, or in mode 3 the challenge kind (0 career, 1 parking lot).
// False for a mode or kind that has no track.
bool TrackOf(int mode, int levelType, Track& track);

// Stored values read within their meaning. A save edited by hand or damaged on disk may hold any number; the
// game must neither crash nor do undefined arithmetic on it.
// An index (level, vehicle, challenge number base): never negative, and below the largest int, so the game's
// "index + 1" (template numbers, shown numbers, the next level) cannot overflow. A negative one reads 0.
int StoredIndex(const engine::SettingsStore& store, const char* key);
// A track's progress (its highest unlocked level): as an index, so level 0 is always unlocked.
int StoredProgress(const engine::SettingsStore& store, Track track);
// A volume: 0 to 1, and one that is not a number reads as full (the settings check mends it to the same).
float ClampedVolume(float volume);
float StoredVolume(const engine::SettingsStore& store, const char* key);

// A level of the track may be played when the stored progress is at least its index.
bool IsLevelUnlocked(const engine::SettingsStore& store, Track track, int levelIndex);

// Winning level L of a track of N levels: unlocks L + 1 only when L is the newest unlocked level, so an older
// win unlocks nothing and each win unlocks at most one. Winning the last level stores N. Returns the new value.
int UnlockAfterWin(engine::SettingsStore& store, Track track, int levelIndex, int trackCount);

// The next-level button: stores the next selection of the mode (or moves on to the next mode's first level).
void StoreNextLevel(engine::SettingsStore& store, const TrackCounts& counts, int mode, int levelType,
                    int levelIndex);

// Coins.
// `total` plus `amount`, kept within 0 and the largest int: a balance never wraps round, and a negative one read
// from a damaged or edited file counts as none.
int AddCoins(int total, long long amount);
// Level start: the stored level coins are zeroed; returns the value to keep in memory (0).
int ResetLevelCoins(engine::SettingsStore& store);
// The first win of a run, after the time reward has replaced the picked-up coins in `levelCoins`.
void CreditWin(engine::SettingsStore& store, int levelCoins, int levelWinReward);
// Every fail: the coins picked up so far are credited (again on every call).
void CreditFail(engine::SettingsStore& store, int levelCoins);
// A passed speed check.
void CreditSpeedCheck(engine::SettingsStore& store, int reward);
// A purchase: only when the balance covers the price; false (and nothing stored) otherwise.
bool TryPurchase(engine::SettingsStore& store, int price);

// The time reward of a win by the share of the level time left: 100 from 80 %, 50 from 60 %, else 20.
// Computed in single precision, as the game always has; nullopt when the share is not a number (both 0),
// in which case the level's coins stay as they are.
std::optional<int> TimeReward(float timeLeft, float levelTime);
// The share of the level time left in per cent, as the time reward reads it; nullopt when it is not a number.
std::optional<float> TimeLeftPercent(float timeLeft, float levelTime);

}  // namespace parkwell
