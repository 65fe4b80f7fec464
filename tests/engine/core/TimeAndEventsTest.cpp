// The clock, fixed steps, random numbers, static events and the single-instance accessor.
#include <gtest/gtest.h>

#include "engine/core/SingleInstance.h"
#include "engine/core/StaticEvent.h"
#include "support/Harness.h"
#include "support/Probe.h"

using testing_support::Harness;
using testing_support::Probe;

// Checks the services behaviours lean on: the clock and its fixed steps, seeded random numbers,
// events with subscription tokens, and lookup of a single instance. The clock and instance tests
// step a Harness world, while the random and event tests use their objects directly. Expected
// values are worked out from frame length times time scale, or from the order in which calls are
// made.
TEST(Time, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int frames;
    int expectedSteps;
  };
  // 60 frames of 1/60 s is one second: 50 steps of 0.02 s at scale 1, 5 at 0.1, none at 0.
  for (const Case c : {Case{1.0f, 60, 50}, Case{0.1f, 60, 5}, Case{0.0f, 60, 0}, Case{2.0f, 30, 50}}) {
    Harness h;
    Probe* p = h.CreateWith<Probe>("A");
    h.time().timeScale = c.timeScale;
    h.Step(c.frames);
    // Thirty frames at scale 2 also make one scaled second, hence 50 steps. The tolerance of 1
    // allows for rounding that puts the last step just before or after the end.
    EXPECT_NEAR(p->fixedUpdates, c.expectedSteps, 1) << "time scale " << c.timeScale;
  }
}

TEST(Time, ClockFieldsAdvanceAsDocumented) {
  Harness h;
  h.time().timeScale = 0.5f;
  // Ten frames of 0.1 s make 1.0 s of real time and, at half speed, 0.5 s of game time with a
  // delta of 0.05 s. The fixed step stays 0.02 s whatever the scale.
  h.Step(10, 0.1f);
  EXPECT_EQ(h.time().frameCount, 10);
  EXPECT_NEAR(h.time().time, 0.5, 1e-6);
  EXPECT_NEAR(h.time().unscaledTime, 1.0, 1e-6);
  EXPECT_NEAR(h.time().realtimeSinceStartup, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(h.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(h.time().fixedDeltaTime, 0.02f);
  h.Step(1, 5.0f);  // a long stall is clamped for the simulation, not for real time
  EXPECT_NEAR(h.time().unscaledDeltaTime, 1.0 / 3.0, 1e-6);
  // The earlier 1.0 s plus the full 5 s stall, although the frame's delta was cut to a third of a
  // second.
  EXPECT_NEAR(h.time().realtimeSinceStartup, 6.0, 1e-6);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(0, 3);
    EXPECT_EQ(x, b.Range(0, 3));
    EXPECT_GE(x, 0);
    // The integer range leaves its maximum out, giving 0, 1 or 2; the float range may reach its
    // maximum.
    EXPECT_LT(x, 3);
    const float f = a.Range(-2.0f, 2.0f);
    // The value is dropped, but b must make the same draws as a or the next integers would come
    // from different places in the sequence.
    b.Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(Random, AStateTakenMidwayGoesOnWithTheSameNumbersAndABrokenOneIsRefused) {
  engine::Random a(7);
  for (int i = 0; i < 700; ++i) a.value();  // past one refill of the generator's words
  const std::vector<std::uint32_t> state = a.State();
  engine::Random b(99);
  ASSERT_TRUE(b.SetState(state));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30)) << "number " << i;

  const int next = engine::Random(b).Range(0, 1 << 30);
  EXPECT_FALSE(b.SetState({}));
  EXPECT_FALSE(b.SetState(std::vector<std::uint32_t>(state.begin(), state.begin() + 10)));
  EXPECT_EQ(b.Range(0, 1 << 30), next) << "a refused state leaves the numbers as they were";
}

TEST(StaticEvent, ListenersMayLeaveAndJoinWhileItIsRaised) {
  engine::StaticEvent event;
  std::vector<std::string> calls;
  // Declared ahead of the callbacks, which capture them by reference, and after the event, so they
  // are released before it is destroyed.
  engine::StaticEvent::Subscription first, second, late;
  first = event.Subscribe([&] {
    calls.push_back("first");
    second.reset();  // leaves during the raise: still called this time (snapshot)
    late = event.Subscribe([&] { calls.push_back("late"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // Must go before the second raise, or first would run again and replace the late subscription.
  first.reset();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
  {
    auto scoped = event.Subscribe([&] { calls.push_back("scoped"); });
  }
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"late"})) << "a dropped token unsubscribes";
}

namespace {
// Passing its own type to the base lets Instance() return a Manager pointer.
struct Manager : engine::Behaviour, engine::SingleInstance<Manager> {};
}  // namespace

TEST(SingleInstance, FindsCachesAndForgetsADestroyedInstance) {
  Harness h;
  // Finding nothing must not be remembered as an answer: the next call has to find M1.
  EXPECT_EQ(Manager::Instance(), nullptr);
  auto* first = h.CreateWith<Manager>("M1");
  EXPECT_EQ(Manager::Instance(), first);
  auto* second = h.CreateWith<Manager>("M2");
  EXPECT_EQ(Manager::Instance(), first) << "the cached instance wins while it lives";
  h.world().Destroy(&first->sceneObject());
  h.Step();
  // The cached M1 died at the end of the step, so the lookup has to search again and finds M2.
  EXPECT_EQ(Manager::Instance(), second);
}
