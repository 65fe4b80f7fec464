// Saved progress: keys, unlocking, the next level and the coin steps.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/prefs/MemorySettingsStore.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"

using namespace parkwell;

// Nothing stored reads as progress 0, which opens level 0 and keeps level 1 closed on all five
// tracks.
TEST(SaveData, FreshInstallReadsDefaultsAndHasLevelZeroOfEveryTrackUnlocked) {
  engine::MemorySettingsStore store;
  EXPECT_EQ(store.GetInt(keys::kModeSelected), 0);
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 0);
  EXPECT_EQ(store.GetFloat(keys::kBGVolume), 0.0f);
  EXPECT_EQ(store.GetInt(keys::kUnlockedLevel0), 0);
  for (Track t : {Track::EasyParking, Track::HardParking, Track::CityCargo, Track::Career, Track::ParkingLot}) {
    EXPECT_TRUE(IsLevelUnlocked(store, t, 0));
    EXPECT_FALSE(IsLevelUnlocked(store, t, 1));
  }
  EXPECT_EQ(keys::VehicleOwnedKey(0), "Vehicles0");
  EXPECT_EQ(keys::VehicleOwnedKey(12), "Vehicles12");
}

// Progress grows by one at most, and only when the level won lies inside the track and is not
// older than the stored progress. The stored value can reach the count itself, one past the last
// index: 7 won of 8 stores 8.
TEST(SaveData, UnlockingMovesOnlyFromTheNewestLevel) {
  struct Case {
    // The expected number is checked twice, as the return value and as what the store holds
    // afterwards.
    int stored, won, count, expected;
  };
  const Case cases[] = {
      {5, 3, 10, 5},   // an older level unlocks nothing
      {5, 5, 10, 6},   // the newest unlocks the next
      {0, 0, 8, 1},
      {7, 7, 8, 8},    // the last level stores the count
      {8, 7, 8, 8},
      {3, 9, 8, 3},    // outside the track: unchanged
      {2, 4, 10, 3},   // ahead of the progress still unlocks one only
  };
  for (const Case& c : cases) {
    engine::MemorySettingsStore store;
    store.SetInt(keys::kModeOneLevelsForm, c.stored);
    EXPECT_EQ(UnlockAfterWin(store, Track::EasyParking, c.won, c.count), c.expected);
    EXPECT_EQ(store.GetInt(keys::kModeOneLevelsForm), c.expected) << c.stored << " " << c.won << " " << c.count;
  }
}

// The five counts all differ, so a wrong pairing cannot pass by chance. The ordinals in the key
// names do not match those of the counts: modeThirdLevelsForm goes with the fifth count,
// modeForthLevelsForm with the third and modeFifthLevelsForm with the fourth. A mode and level
// type without a track give false.
TEST(SaveData, TracksPairWithTheirKeysAndCounts) {
  TrackCounts counts{10, 20, 30, 40, 50};
  Track t;
  ASSERT_TRUE(TrackOf(2, 0, t));
  EXPECT_STREQ(ProgressKey(t), "modeThirdLevelsForm");
  EXPECT_EQ(TrackCount(counts, t), 50) << "mode 2 is bounded by modeFifthLevelsLength";
  ASSERT_TRUE(TrackOf(3, 0, t));
  EXPECT_STREQ(ProgressKey(t), "modeForthLevelsForm");
  EXPECT_EQ(TrackCount(counts, t), 30);
  ASSERT_TRUE(TrackOf(3, 1, t));
  EXPECT_STREQ(ProgressKey(t), "modeFifthLevelsForm");
  EXPECT_EQ(TrackCount(counts, t), 40);
  EXPECT_FALSE(TrackOf(4, 0, t));
  EXPECT_FALSE(TrackOf(3, 2, t));
}

// Level 3 of mode 0 is followed by 4, which is below the count of 8, so only the level is written.
// Level 7 would lead to 8, so mode 1 and level 0 are stored instead. Mode 3 has nowhere to go on
// to: career level 4 reaches its bound of 5 and nothing is written.
TEST(SaveData, NextLevelTable) {
  struct Case {
    int mode, levelType, level;
    int expectMode, expectLevel;  // -1: nothing stored
  };
  const TrackCounts counts{8, 8, 5, 6, 8};
  const Case cases[] = {
      {0, 0, 3, -1, 4}, {0, 0, 7, 1, 0},   // past the last easy level: hard parking, level 0
      {1, 0, 3, -1, 4}, {1, 0, 7, 1, 0},   // past the last hard level: hard parking again
      {2, 0, 6, -1, 7}, {2, 0, 7, 3, 0},   // past the last city level: the open world
      {3, 0, 3, -1, 4}, {3, 0, 4, -1, -1}, // career: bounded by modeThirdLevelsLength (5)
      {3, 1, 4, -1, 5}, {3, 1, 5, -1, -1}, // parking lot: bounded by modeForthLevelsLength (6)
  };
  for (const Case& c : cases) {
    engine::MemorySettingsStore store;
    // Both keys start at -1, a value no case stores, so an untouched key can be told from a stored
    // 0.
    store.SetInt(keys::kModeSelected, -1);
    store.SetInt(keys::kSelectedLevel, -1);
    StoreNextLevel(store, counts, c.mode, c.levelType, c.level);
    EXPECT_EQ(store.GetInt(keys::kModeSelected), c.expectMode) << c.mode << "/" << c.levelType << "/" << c.level;
    EXPECT_EQ(store.GetInt(keys::kSelectedLevel), c.expectLevel) << c.mode << "/" << c.levelType << "/" << c.level;
  }
}

// The total runs 500, 515, 530 through two fails, then 680 after a win of 100 plus 50, then 705
// after the speed check. The level coins take the 100 without the extra 50, and the speed check
// replaces them with 25 instead of adding to them.
TEST(SaveData, CoinStepsFollowTheirOrder) {
  engine::MemorySettingsStore store;
  store.SetInt(keys::kTotalCoins, 500);
  store.SetInt(keys::kLevelCoins, 33);
  int levelCoins = ResetLevelCoins(store);
  EXPECT_EQ(levelCoins, 0);
  EXPECT_EQ(store.GetInt(keys::kLevelCoins), 0);
  levelCoins += 15;  // picked up
  CreditFail(store, levelCoins);
  CreditFail(store, levelCoins);
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 530) << "every fail credits the picked-up coins again";
  CreditWin(store, 100, 50);
  EXPECT_EQ(store.GetInt(keys::kLevelCoins), 100);
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 680);
  CreditSpeedCheck(store, 25);
  EXPECT_EQ(store.GetInt(keys::kLevelCoins), 25);
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 705);
}

// A balance at the top of the range stays there instead of wrapping round to a large debt, and a negative one
// (an edited or damaged file) counts as none, at every step that credits coins.
TEST(SaveData, CoinCreditsNeverWrapRound) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int before;
    const char* step;
    int after;
  };
  const Case cases[] = {{kMax, "win", kMax},         {kMax - 60, "win", kMax},  {kMax, "fail", kMax},
                        {kMax, "speed", kMax},       {-7, "win", 80},           {-7, "fail", 30},
                        {std::numeric_limits<int>::min(), "speed", 50}, {100, "win", 180}};
  for (const Case& c : cases) {
    engine::MemorySettingsStore store;
    store.SetInt(keys::kTotalCoins, c.before);
    const std::string step = c.step;
    if (step == "win") CreditWin(store, 30, 50);
    if (step == "fail") CreditFail(store, 30);
    if (step == "speed") CreditSpeedCheck(store, 50);
    EXPECT_EQ(store.GetInt(keys::kTotalCoins), c.after) << c.before << " then a " << c.step;
  }
}

// A refused purchase must leave the coins untouched; the price is taken only when it is fully
// covered.
TEST(SaveData, PurchaseNeedsTheWholePrice) {
  engine::MemorySettingsStore store;
  store.SetInt(keys::kTotalCoins, 180);
  EXPECT_FALSE(TryPurchase(store, 181));
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 180);
  EXPECT_TRUE(TryPurchase(store, 180)) << "exact coins buy";
  EXPECT_EQ(store.GetInt(keys::kTotalCoins), 0);
}

// Both limits are inclusive: 80 of 100 left still earns 100, and 60 of 100 still earns 50.
// Anything lower earns 20, even with no time left. The two cases with a total of 0 match
// floating-point division: 0/0 passes no comparison and gives no reward, while 5/0 is above every
// limit.
TEST(SaveData, TimeRewardThresholds) {
  struct Case {
    float left, total;
    std::optional<int> reward;
  };
  const Case cases[] = {{80, 100, 100}, {79.9f, 100, 50}, {60, 100, 50}, {59.9f, 100, 20},
                        {100, 100, 100}, {0, 60, 20},      {0, 0, std::nullopt}, {5, 0, 100}};
  for (const Case& c : cases) EXPECT_EQ(TimeReward(c.left, c.total), c.reward) << c.left << "/" << c.total;
}

// A save edited by hand or damaged on disk may hold any number: each is read within its meaning, and the
// arithmetic after it (unlocking, the next level, a purchase) neither overflows nor locks the first level.
TEST(SaveData, StoredValuesAreReadWithinTheirMeaning) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct IndexCase {
    int stored, read;
  };
  for (const IndexCase& c : {IndexCase{kMax, kMax - 1}, {kMin, 0}, {-7, 0}, {0, 0}, {41, 41}}) {
    engine::MemorySettingsStore store;
    store.SetInt(keys::kSelectedLevel, c.stored);
    store.SetInt(keys::kModeOneLevelsForm, c.stored);
    EXPECT_EQ(StoredIndex(store, keys::kSelectedLevel), c.read) << c.stored;
    EXPECT_TRUE(IsLevelUnlocked(store, Track::EasyParking, 0)) << "level 0 is always open, stored " << c.stored;
    // A win of level 0 of a 10-level track: progress moves to 1 only from 0 (or from a negative value).
    EXPECT_EQ(UnlockAfterWin(store, Track::EasyParking, 0, 10), c.read == 0 ? 1 : c.read) << c.stored;
  }
  engine::MemorySettingsStore store;
  StoreNextLevel(store, TrackCounts{kMax, kMax, kMax, kMax, kMax}, 0, 0, kMax);
  EXPECT_EQ(store.GetInt(keys::kModeSelected), 1) << "the level after the largest index is past the track's end";

  struct VolumeCase {
    float stored, read;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const VolumeCase& c : {VolumeCase{std::numeric_limits<float>::quiet_NaN(), 1}, {inf, 1}, {-inf, 0}, {2.5f, 1},
                              {-1, 0}, {0.25f, 0.25f}}) {
    store.SetFloat(keys::kBGVolume, c.stored);
    EXPECT_EQ(StoredVolume(store, keys::kBGVolume), c.read) << c.stored;
  }

  struct PurchaseCase {
    int total, price;
    bool bought;
    int after;
  };
  for (const PurchaseCase& c : {PurchaseCase{kMax, -5, true, kMax}, {-7, kMin, true, kMax}, {-7, 0, true, 0},
                                {kMin, 1, false, kMin}}) {
    store.SetInt(keys::kTotalCoins, c.total);
    EXPECT_EQ(TryPurchase(store, c.price), c.bought) << c.total << " for " << c.price;
    EXPECT_EQ(store.GetInt(keys::kTotalCoins), c.after) << c.total << " for " << c.price;
  }
}
