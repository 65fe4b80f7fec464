// The won panel's credit lines and the failed panel's reason, from the gameplay manager's own win and failure.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "game/gameplay/OutcomeReport.h"
#include "game/gameplay/TimerController.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::FailReason;
using parkwell::GameManager;
namespace keys = parkwell::keys;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct WinCase {
  float timeLeft;  // of the fixture's 60 seconds
  int pickedUp, totalBefore;
  int reward;                // the time reward credited
  const char* percentLine;   // the caption that names the share of time left
  bool inPlaceLine;          // a line says the reward took the picked-up coins' place
};

void PrintTo(const WinCase& c, std::ostream* out) {
  *out << c.timeLeft << " s left, " << c.pickedUp << " picked up, " << c.totalBefore << " before";
}

class WinLines : public GameplayFixture, public ::testing::WithParamInterface<WinCase> {};

}  // namespace

// The amounts read from the top: the balance before, each credit, and the new total that they add up to, which
// is the balance the store now holds.
TEST_P(WinLines, AddUpToTheStoredTotalAndSayWhy) {
  const WinCase& c = GetParam();
  GameManager& g = Start(0);
  h.prefs().SetInt(keys::kTotalCoins, c.totalBefore);
  h.Step();
  g.timeController->time = c.timeLeft;
  g.levelCoins = c.pickedUp;
  g.LevelWin();
  ASSERT_TRUE(g.winCredit);
  const parkwell::CreditLines lines = parkwell::DescribeWinCredit(*g.winCredit);
  const auto captions = Lines(lines.captions), amounts = Lines(lines.amounts);
  ASSERT_EQ(captions.size(), amounts.size());
  ASSERT_GE(amounts.size(), 4u);

  EXPECT_EQ(captions.front(), "Coins before");
  EXPECT_EQ(std::stoll(amounts.front()), c.totalBefore);
  long long sum = 0;
  for (const std::string& a : amounts) {
    if (a.empty() || &a == &amounts.back()) continue;
    sum += std::stoll(a);
  }
  EXPECT_EQ(captions.back(), "New total");
  EXPECT_EQ(std::stoll(amounts.back()), sum);
  EXPECT_EQ(std::stoll(amounts.back()), h.prefs().GetInt(keys::kTotalCoins));
  EXPECT_EQ(amounts[1], "+" + std::to_string(c.reward)) << captions[1];
  EXPECT_EQ(captions[1], c.percentLine);
  const std::string inPlace = "  in place of the " + std::to_string(c.pickedUp) + " coins picked up";
  EXPECT_EQ(captions[2] == inPlace, c.inPlaceLine) << captions[2];
  EXPECT_EQ(captions[captions.size() - 2], "Win reward");
  EXPECT_EQ(amounts[amounts.size() - 2], "+50");
}

INSTANTIATE_TEST_SUITE_P(
    Outcome, WinLines,
    ::testing::Values(WinCase{60, 30, 10, 100, "Time reward, 100% of the time left", true},
                      WinCase{47.94f, 12, 0, 50, "Time reward, 79% of the time left", true},
                      WinCase{36, 0, 500, 50, "Time reward, 60% of the time left", false},
                      WinCase{5, 20, 7, 20, "Time reward, 8% of the time left", false}));

TEST_F(GameplayFixture, AWinThatReachesThePursesLimitSaysSoInsteadOfAddingUp) {
  GameManager& g = Start(0);
  h.prefs().SetInt(keys::kTotalCoins, std::numeric_limits<int>::max() - 10);
  h.Step();
  g.LevelWin();
  ASSERT_TRUE(g.winCredit);
  const auto captions = Lines(parkwell::DescribeWinCredit(*g.winCredit).captions);
  const auto amounts = Lines(parkwell::DescribeWinCredit(*g.winCredit).amounts);
  EXPECT_EQ(captions.back(), "New total, kept within the purse");
  EXPECT_EQ(std::stoll(amounts.back()), std::numeric_limits<int>::max());
}

// Neither a clock nor a level time: the picked-up coins stay the level's coins, and the line says so.
TEST(WinCreditLines, WithoutAnyTimeThePickedUpCoinsAreCredited) {
  parkwell::WinCredit credit;
  credit.coinsPickedUp = credit.levelCoins = 30;
  credit.winReward = 50;
  credit.totalBefore = 100;
  credit.totalAfter = 180;
  const auto captions = Lines(parkwell::DescribeWinCredit(credit).captions);
  const auto amounts = Lines(parkwell::DescribeWinCredit(credit).amounts);
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[1], "Coins picked up");
  EXPECT_EQ(amounts[1], "+30");
  EXPECT_EQ(captions[3], "New total");
}

// The failed panel opens with the reason of the run's first failure, which the timer reports for itself.
TEST_F(GameplayFixture, TheFailedPanelSaysWhyTheRunFailedFirst) {
  GameManager& g = Start(0);
  auto* lines = g.levelFailedState->AddComponent<parkwell::OutcomeLines>();
  auto* reasonObject = h.Create("Reason", g.levelFailedState.get());
  lines->reason = reasonObject->AddComponent<engine::Text>();
  h.Step();
  g.timeController->time = 0.05f;
  h.StepSeconds(0.2);
  EXPECT_EQ(g.failReason, FailReason::TimeOut);
  g.LevelFailed(FailReason::HitPedestrian);  // a second report keeps the first reason
  h.StepSeconds(2.2);
  ASSERT_TRUE(g.levelFailedState->activeSelf());
  EXPECT_EQ(lines->reason->text, "Time ran out before the car was parked.");

  for (FailReason r : {FailReason::TimeOut, FailReason::HealthGone, FailReason::Fell, FailReason::HitPedestrian,
                       FailReason::CargoFell, FailReason::LeftArea, FailReason::HitByFallingObject}) {
    EXPECT_FALSE(parkwell::DescribeFailReason(r).empty()) << static_cast<int>(r);
  }
  EXPECT_TRUE(parkwell::DescribeFailReason(FailReason::Unknown).empty());
}
