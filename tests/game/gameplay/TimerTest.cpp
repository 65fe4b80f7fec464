// The level clock's display and its failure on the frame after it ran out.
#include <gtest/gtest.h>

#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using Timer = GameplayFixture;

// The clock shows one second more than the whole seconds left: 65.5 becomes 66, shown as 01:06,
// and 0.2 becomes 1. At 10 seconds left it has already changed to plain red seconds, reading 11.
TEST_F(Timer, ShowsMinutesAndSecondsThenRedSecondsAtTheEnd) {
  parkwell::GameManager& g = Start(0);
  parkwell::TimerController& t = *g.timeController;
  struct Case {
    float left;
    const char* text;
    bool red;
  };
  for (const Case c : {Case{65.5f, "01:06", false}, Case{125, "02:06", false}, Case{10, "11", true},
                       Case{0.2f, "1", true}}) {
    t.time = c.left;
    t.Display(c.left);
    EXPECT_EQ(t.timerText->text, c.text) << c.left;
    EXPECT_EQ(t.timerText->color == engine::Color::Red(), c.red) << c.left;
  }
}

// The first step takes the time to zero or below; only the second sets it to exactly 0, stops the
// clock and reports the failure.
TEST_F(Timer, FailsOnTheNextRunningFrameAfterReachingZero) {
  parkwell::GameManager& g = Start(0);
  h.Step();
  g.timeController->time = 0.01f;
  g.timeRunning = true;
  h.Step();
  EXPECT_LE(g.timeController->time, 0);
  EXPECT_FALSE(g.adsLoadingState->activeSelf()) << "the frame that reaches zero still displays";
  h.Step();
  EXPECT_EQ(g.timeController->time, 0);
  EXPECT_FALSE(g.timeRunning);
  EXPECT_TRUE(g.adsLoadingState->activeSelf()) << "failure reported";
}
