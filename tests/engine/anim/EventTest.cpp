// Animation events: each fires exactly once every time its time is passed, whatever the frame steps, loops and
// ping-pong turns, and reaches the named operation with its argument.
#include <gtest/gtest.h>

#include <sstream>

#include "AnimFixtures.h"
#include "engine/anim/Anim.h"
#include "support/Harness.h"

using animfixtures::ClipFromJson;
using animfixtures::EventLog;
using testing_support::Harness;

namespace {

// Event times fired by each step of running time, e.g. "0 0.5 | 1 |".
std::string Fired(const engine::AnimationClip& clip, engine::WrapMode wrap, const std::vector<double>& times) {
  std::ostringstream out;
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (i > 1) out << "| ";
    engine::ForEachEventPassed(clip, wrap, times[i - 1], times[i], i == 1,
                               [&](const engine::AnimationEvent& e) { out << e.time << " "; });
  }
  return out.str();
}

}  // namespace

TEST(AnimationEventTiming, EachEventFiresOncePerPassInEveryWrapMode) {
  auto clip = ClipFromJson(R"({"length": 1, "events": [
      {"time": 0, "function": "Ping"}, {"time": 0.5, "function": "Ping"}, {"time": 1, "function": "Ping"}]})");
  using engine::WrapMode;
  struct Case {
    WrapMode wrap;
    std::vector<double> times;
    const char* expected;
  };
  const Case cases[] = {
      {WrapMode::Once, {0, 0.3, 0.6, 5, 6}, "0 | 0.5 | 1 | "},
      {WrapMode::Once, {0, 0.5, 0.5, 0.50001}, "0 0.5 | | "},
      // A frame that jumps over the end of a loop fires the end, the restart and everything passed after it.
      {WrapMode::Loop, {0, 0.6, 2.2}, "0 0.5 | 1 0 0.5 1 0 "},
      {WrapMode::Loop, {0, 1, 1.2}, "0 0.5 1 0 | "},  // the end of a pass is the start of the next
      {WrapMode::Loop, {0, 0.99, 1.01}, "0 0.5 | 0 1 "},
      // Ping-pong passes the turning points once, and the events in between in both directions.
      {WrapMode::PingPong, {0, 2}, "0 0.5 1 0.5 0 "},
      {WrapMode::PingPong, {0, 1.9, 2.6}, "0 0.5 1 0.5 | 0 0.5 "},
      {WrapMode::ClampForever, {0, 0.9, 3}, "0 0.5 | 1 "},
  };
  for (const Case& c : cases) {
    std::string fired = Fired(*clip, c.wrap, c.times);
    // Events at the same running time may come in either order; sort each step for the comparison.
    EXPECT_EQ(fired.size(), std::string(c.expected).size()) << "wrap " << static_cast<int>(c.wrap) << ": " << fired;
    std::istringstream got(fired), want(c.expected);
    std::multiset<std::string> a{std::istream_iterator<std::string>(got), {}};
    std::multiset<std::string> b{std::istream_iterator<std::string>(want), {}};
    EXPECT_EQ(a, b) << "wrap " << static_cast<int>(c.wrap) << ": got " << fired << " want " << c.expected;
  }
}

class AnimationEventDelivery : public ::testing::Test {
 protected:
  AnimationEventDelivery() {
    root = h.Create("Car");
    log = root->AddComponent<EventLog>();
    player = root->AddComponent<engine::Animation>();
  }
  void PlayClip(const std::string& json) {
    player->AddClip(ClipFromJson(json, "Animations/Honk"), "Honk");
    ASSERT_TRUE(player->Play("Honk"));
  }
  Harness h;
  engine::SceneObject* root;
  EventLog* log;
  engine::Animation* player;
};

TEST_F(AnimationEventDelivery, CallsTheOperationWithItsArgumentExactlyOnceAtItsTime) {
  PlayClip(R"({"length": 1, "events": [{"time": 0, "function": "Ping"}, {"time": 0.5, "function": "Count", "int": 3},
      {"time": 0.5, "function": "Amount", "float": 2.5}, {"time": 0.75, "function": "Say", "string": "beep"}]})");
  h.Step(1, 0.1f);  // frame 1: time 0 -> 0.1
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Ping@1"}));
  h.Step(4, 0.1f);  // frame 5 reaches 0.5
  h.Step(10, 0.1f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Ping@1", "Count(3)@5", "Amount(2.500000)@5", "Say(beep)@8"}));
  EXPECT_FALSE(player->isPlaying()) << "a clip that does not loop stops at its end";
}

TEST_F(AnimationEventDelivery, AFrameThatJumpsOverSeveralLoopsFiresEachPassedEvent) {
  PlayClip(R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "Ping"}]})");
  player->State("Honk")->speed = 5;
  h.Step(1, 0.3f);  // running time 0 -> 1.5: passes 0.5 and 1.5
  EXPECT_EQ(log->Times("Ping"), 2);
  h.Step(2, 0.3f);  // -> 4.5: passes 2.5, 3.5 and 4.5
  EXPECT_EQ(log->Times("Ping"), 5);
}

TEST_F(AnimationEventDelivery, EventsStandStillAtTimeScaleZeroAndWhileDisabled) {
  PlayClip(R"({"length": 1, "events": [{"time": 0.5, "function": "Ping"}]})");
  h.Step(3, 0.1f);
  h.time().timeScale = 0;
  h.Step(20, 0.1f);
  EXPECT_EQ(log->Times("Ping"), 0);
  h.time().timeScale = 1;
  player->SetEnabled(false);
  h.Step(20, 0.1f);
  EXPECT_EQ(log->Times("Ping"), 0);
  player->SetEnabled(true);
  h.Step(3, 0.1f);
  EXPECT_EQ(log->Times("Ping"), 1);
}

TEST_F(AnimationEventDelivery, AnEventWhoseArgumentDoesNotFitIsNotCalled) {
  PlayClip(R"({"length": 1, "events": [{"time": 0.1, "function": "Count", "string": "three"},
      {"time": 0.1, "function": "Amount", "int": 2}, {"time": 0.1, "function": "Missing"}]})");
  h.Step(3, 0.1f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Amount(2.000000)@1"})) << "an int fits a float operation";
}
