// The shipped levels' coin trails lie on the driving line: the autopilot, driving each parking and cargo level as
// a player does, takes every coin and (on the hard parking levels) the time-freeze clock on its way, and still
// parks at full health.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gadgets/pickups/Pickups.h"
#include "support/Harness.h"

namespace {

struct PickupRun {
  int mode, index;
  std::string name;
  bool hasFreeze;
};

void PrintTo(const PickupRun& run, std::ostream* out) { *out << run.name; }

std::vector<PickupRun> ShippedLevels() {
  std::vector<PickupRun> out;
  const std::pair<int, const char*> tracks[] = {{0, "EasyParking"}, {1, "HardParking"}, {2, "CityCargo"}};
  for (const auto& [mode, folder] : tracks) {
    const std::filesystem::path dir = std::filesystem::path(testing_support::AssetsDir()) / "Levels" / folder;
    for (int n = 1; std::filesystem::exists(dir / ("Level_" + std::to_string(n) + ".json")); ++n) {
      out.push_back({mode, n - 1, std::string(folder) + "_" + std::to_string(n), mode == 1});
    }
  }
  return out;
}

class ShippedPickupRun : public ::testing::TestWithParam<PickupRun> {};

TEST_P(ShippedPickupRun, TheAutopilotTakesEveryPickupOnTheLineAndParksUnharmed) {
  const PickupRun& run = GetParam();
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, run.mode);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, run.index);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 0);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->selectedLevel);
  const auto coins = gm->selectedLevel->GetComponentsInChildren<parkwell::CoinBehaviour>();
  const auto freezes = gm->selectedLevel->GetComponentsInChildren<parkwell::FreezeTimePickup>();
  ASSERT_GE(coins.size(), 2u) << "a trail of coins";
  EXPECT_EQ(freezes.size(), run.hasFreeze ? 1u : 0u);
  int worth = 0;
  for (const auto* coin : coins) worth += coin->pickupReward;

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  int collected = 0;  // the run's coins until the win replaces them with the time reward
  bool frozen = false;
  while (!pilot->finished() && h.time().time < 300) {
    h.Step();
    if (!gm->addCoins) collected = gm->levelCoins;
    for (const auto* f : freezes) frozen = frozen || !f->sphereCollider->enabled;
  }
  std::printf("%s: in %.1f s the autopilot collected %d of %d coins in %zu pickups%s\n", run.name.c_str(),
              pilot->outcome().seconds, collected, worth,
              coins.size(), run.hasFreeze ? (frozen ? ", and the clock" : ", but not the clock") : "");
  ASSERT_TRUE(pilot->outcome().won);
  EXPECT_EQ(collected, worth);
  EXPECT_EQ(frozen, run.hasFreeze);
  EXPECT_FLOAT_EQ(pilot->outcome().health, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedPickupRun, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
