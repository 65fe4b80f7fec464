// The Animator: parameters drive transitions (triggers consumed once), exit times, blends, Play by name or hash,
// time modes, and controllers read from JSON with their load errors.
#include <gtest/gtest.h>

#include "AnimFixtures.h"
#include "engine/anim/Anim.h"
#include "engine/core/LoadError.h"
#include "engine/resources/Validate.h"
#include "support/Harness.h"

using animfixtures::ControllerFromJson;
using animfixtures::EventLog;
using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// A door: closed (looping, x = 0), opening over one second (x 0 -> 10, then back to closed by exit time), and
// states reached by the other kinds of parameter.
const char* kController = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Speed", "type": "float"},
                 {"name": "Gear", "type": "int", "default": 1}, {"name": "Locked", "type": "bool"}],
  "defaultState": "Closed",
  "states": [{"name": "Closed", "clip": "Animations/Closed"}, {"name": "Opening", "clip": "Animations/Opening"},
             {"name": "Fast"}, {"name": "Reverse"}, {"name": "Jammed"}, {"name": "Slow"}],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}, {"parameter": "Locked", "mode": "ifNot"}]},
    {"from": "Opening", "to": "Closed", "hasExitTime": true, "exitTime": 1},
    {"from": "Closed", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 5}]},
    {"from": "Fast", "to": "Slow", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 1}]},
    {"from": "Closed", "to": "Reverse", "conditions": [{"parameter": "Gear", "mode": "equals", "threshold": -1}]},
    {"from": "Any", "to": "Jammed", "conditions": [{"parameter": "Locked"}, {"parameter": "Gear", "mode": "notEqual",
                                                                              "threshold": 1}]}
  ]})";

// Sets up one door with an event log and an animator. The clip files are written before the
// controller is parsed, because parsing resolves the clips its states name. Steps of 0.1 s move
// the door by 1 in x while it opens at normal speed.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    assets.Write("Animations/Closed.json",
                 R"({"loop": true, "length": 1, "curves": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]})");
    // The event sits at the very end of the clip, the same moment the exit time leads away, so the
    // tests can tell whether an end event still fires when its state is being left.
    assets.Write("Animations/Opening.json", R"({"curves": [{"property": "position", "tangents": "linear",
        "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}], "events": [{"time": 1, "function": "Ping"}]})");
    door = h.Create("Door");
    log = door->AddComponent<EventLog>();
    animator = door->AddComponent<engine::Animator>();
    animator->controller = ControllerFromJson(kController, assets.root().string());
  }
  // The state info is asked by name, so each of the controller's states is tried in turn. "?"
  // means that none matched, which makes a failed comparison easy to read.
  std::string State() const {
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    for (const auto& s : animator->controller->states) {
      if (info.IsName(s.name)) return s.name;
    }
    return "?";
  }
  float X() const { return door->transform().localPosition().x; }
  void Step(int frames = 1) { h.Step(frames, 0.1f); }

  // Members are destroyed in reverse order, so the harness goes before the temporary assets its
  // objects were built from.
  TempAssets assets;
  Harness h;
  engine::SceneObject* door;
  EventLog* log;
  engine::Animator* animator;
};

}  // namespace

TEST_F(AnimatorTest, ATriggerStartsOneTransitionAndIsConsumedByIt) {
  Step(2);
  EXPECT_EQ(State(), "Closed");
  animator->SetTrigger("Open");
  animator->SetTrigger("Open");  // twice in one frame is still one opening
  Step();
  EXPECT_EQ(State(), "Opening");
  // Ten frames bring the opening to its exit time of one full pass; the eleventh leaves room for
  // the change back to Closed.
  Step(11);  // 1 s of opening, then the exit time leads back
  EXPECT_EQ(State(), "Closed");
  EXPECT_EQ(log->Times("Ping"), 1) << "the opening's end event fired once";
  // If the second SetTrigger had been queued rather than merged with the first, the door would
  // open again during these frames.
  Step(5);
  EXPECT_EQ(State(), "Closed") << "the trigger was used up by the first transition";
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanUseItAndResetTriggerCancelsIt) {
  // Locked alone does not jam the door: the transition from Any also needs Gear to differ from 1,
  // its default.
  animator->SetBool("Locked", true);
  animator->SetTrigger("Open");
  Step(3);
  EXPECT_EQ(State(), "Closed") << "locked: the transition's other condition fails";
  animator->SetBool("Locked", false);
  Step();
  EXPECT_EQ(State(), "Opening") << "the trigger stayed set until it could be used";

  // The first opening has used up the earlier trigger. The new one is set and cancelled before a
  // frame runs, so no transition gets to see it.
  animator->Play("Closed");
  animator->SetTrigger("Open");
  animator->ResetTrigger("Open");
  Step(3);
  EXPECT_EQ(State(), "Closed");
}

TEST_F(AnimatorTest, ParametersOfEveryKindSelectTheirTransition) {
  struct Case {
    std::function<void(engine::Animator&)> set;
    const char* state;
  };
  // Each case starts in Closed with default parameters. Conditions of one transition must hold
  // together: Gear 2 alone meets half of what Jammed needs, and so does Locked alone, while Locked
  // with Gear 3 meets both.
  const Case cases[] = {
      {[](engine::Animator& a) { a.SetFloat("Speed", 5); }, "Closed"},  // greater is strict
      {[](engine::Animator& a) { a.SetFloat("Speed", 5.5f); }, "Fast"},
      {[](engine::Animator& a) { a.SetInteger("Gear", -1); }, "Reverse"},
      {[](engine::Animator& a) { a.SetInteger("Gear", 2); }, "Closed"},
      {[](engine::Animator& a) { a.SetBool("Locked", true); }, "Closed"},  // Any needs Gear != 1 as well
      {[](engine::Animator& a) { a.SetBool("Locked", true), a.SetInteger("Gear", 3); }, "Jammed"},
  };
  for (const Case& c : cases) {
    // Rebind returns the animator to Closed and its parameters to their defaults. Without it, the
    // Reverse case would leave the next one in a state that has no way back.
    animator->Rebind();
    c.set(*animator);
    Step(2);
    EXPECT_EQ(State(), c.state);
  }
  animator->Rebind();
  EXPECT_EQ(animator->GetInteger("Gear"), 1) << "Rebind restores the defaults";
  // Speed 9 leads from Closed to Fast, then 0.5 falls below the threshold of 1 and leads on to
  // Slow. Each change is given its own frame, since the second transition starts from Fast.
  animator->SetFloat("Speed", 9);
  Step();
  animator->SetFloat("Speed", 0.5f);
  Step();
  EXPECT_EQ(State(), "Slow");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

// Wrong names and wrong kinds are dropped without an exception, the current state stays as it was,
// and reading an unknown bool gives false.
TEST_F(AnimatorTest, UnknownParametersAndStatesAreIgnored) {
  animator->SetTrigger("Speed");  // a float, not a trigger
  animator->SetBool("Nope", true);
  animator->Play("Nowhere");
  Step();
  EXPECT_EQ(State(), "Closed");
  EXPECT_FALSE(animator->GetBool("Nope"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateByNameFullPathOrHash) {
  // The exact values are pinned because a caller may keep a hash as a number instead of the name.
  // The hash is a signed int, so negative values are normal.
  EXPECT_EQ(engine::Animator::StringToHash("Idle"), 1168775091) << "the hash is stable across runs and builds";
  EXPECT_EQ(engine::Animator::StringToHash("Base Layer.Idle"), -853148385);
  // The second argument is the starting point within the clip: 0.5 of one second puts x at 5, and
  // the frame that follows adds 1.
  animator->Play("Opening", 0.5f);
  Step();
  EXPECT_NEAR(X(), 6, 1e-4) << "half way, then one frame on";
  // No step is needed between the calls from here on: Play changes the reported state at once. The
  // layer prefix is optional, both in a name and in the text that is hashed.
  animator->Play("Base Layer.Fast");
  EXPECT_EQ(State(), "Fast");
  animator->Play(engine::Animator::StringToHash("Base Layer.Opening"));
  EXPECT_EQ(State(), "Opening");
  animator->Play(engine::Animator::StringToHash("Reverse"));
  EXPECT_EQ(State(), "Reverse");
  // One state answers to two hashes, that of its bare name and that of its path with the layer in
  // front.
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, engine::StringToHash("Reverse"));
  EXPECT_EQ(info.fullPathHash, engine::StringToHash("Base Layer.Reverse"));
  EXPECT_TRUE(animator->HasState(0, info.fullPathHash));
}

TEST_F(AnimatorTest, NormalizedTimeCountsPassesAndSpeedScalesIt) {
  animator->Play("Opening");
  // The animator's speed multiplies the time that passes: two frames are 0.2 s, doubled to 0.4 s,
  // which is 0.4 of the one-second clip and x = 4.
  animator->speed = 2;
  Step(2);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5);
  EXPECT_NEAR(X(), 4, 1e-4);
  animator->Play("Closed");
  // Speed is still 2, so 1.5 s of frames make three passes of the one-second loop. The whole part
  // of normalizedTime counts passes and does not wrap to 0.
  Step(15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 3.0f, 1e-4) << "a loop keeps counting";
}

TEST_F(AnimatorTest, StopsWhileDisabledAndRunsOnRealTimeOnlyInUnscaledMode) {
  animator->Play("Opening");
  Step(2);
  animator->SetEnabled(false);
  // Setting this after the animator was disabled is early enough: once enabled it goes on from x =
  // 2 and reaches 3 in one frame, instead of starting again in Closed.
  animator->keepStateOnDisable = true;
  Step(3);
  animator->SetEnabled(true);
  Step();
  EXPECT_NEAR(X(), 3, 1e-4) << "no time passed while disabled";

  // Frames still run with a time scale of 0, but they carry no scaled time. After the switch to
  // unscaled time the same two frames count for 0.2 s and move x from 3 to 5.
  h.time().timeScale = 0;
  Step(2);
  EXPECT_NEAR(X(), 3, 1e-4) << "scaled time stands still";
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  Step(2);
  EXPECT_NEAR(X(), 5, 1e-4);
}

// Here keepStateOnDisable is left at its default. Switching the object itself off and on is enough
// to reset both state and parameters, with no frame in between. Gear 4 triggers nothing by itself,
// as Locked is false.
TEST_F(AnimatorTest, ReenablingStartsOverUnlessTheStateIsKept) {
  animator->Play("Opening");
  animator->SetInteger("Gear", 4);
  Step(2);
  door->SetActive(false);
  door->SetActive(true);
  EXPECT_EQ(State(), "Closed");
  EXPECT_EQ(animator->GetInteger("Gear"), 1);
}

TEST_F(AnimatorTest, ATransitionBlendsOverItsDurationThenLandsOnTheNewState) {
  animator->Play("Opening", 0.5f);  // x = 5 at the start
  Step();
  // The fade counts as a transition from this call on, before any time has passed. The opening has
  // reached x = 6 by now and keeps moving while it fades out.
  animator->CrossFade("Closed", 0.4f);
  EXPECT_TRUE(animator->IsInTransition());
  Step(2);  // 0.2 of 0.4 s: half of each; opening has moved on to x = 8
  EXPECT_NEAR(X(), 4, 1e-3);
  // These frames complete the 0.4 s, so the old pose has no weight left and x is exactly that of
  // Closed.
  Step(2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST(AnimatorControllerLoading, BadControllersNameTheirPlace) {
  TempAssets assets;
  assets.Write("Animations/Clip.json", R"({"length": 1})");
  struct Case {
    const char* json;
    const char* expected;
  };
  // The expected text is a part of the message: the place as a JSON path, the problem, or both.
  // Indexes start at 0, so the second state named 'A' is reported at /states/1. The cases leave
  // out whatever is optional, such as a state's clip, so that one error stands out.
  const Case cases[] = {
      {R"({"states": []})", "a controller needs at least one state"},
      {R"({"states": [{"name": "A", "clip": "Animations/Missing"}]})", "/states/0/clip: the clip 'Animations/Missing'"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1: a second state named 'A'"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState: no state is named 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "hasExitTime": true}]})",
       "/transitions/0/to: no state is named 'C'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "needs conditions or an exit time"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X"}]}]})",
       "/transitions/0/conditions/0/parameter: no parameter is named 'X'"},
      {R"({"parameters": [{"name": "S", "type": "float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "S", "mode": "if"}]}]})",
       "/transitions/0/conditions/0/mode: this mode does not suit"},
      {R"({"parameters": [{"name": "S", "type": "number"}], "states": [{"name": "A"}]})", "/parameters/0/type"},
  };
  for (const Case& c : cases) {
    // The message stays empty if nothing is thrown, so a controller that loads by mistake fails
    // the search below.
    std::string message;
    try {
      ControllerFromJson(c.json, assets.root().string());
    } catch (const engine::LoadError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.json << "\n  gave: " << message;
  }
}

TEST(AnimatorControllerLoading, ATemplateNamesItsControllerAndTheAssetCheckCoversIt) {
  TempAssets assets;
  assets.Write("Animations/Spin.json", R"({"loop": true, "curves": [{"property": "rotation", "tangents": "linear",
      "keys": [[0, [0, 0, 0]], [1, [0, 180, 0]]]}]})");
  assets.Write("Animations/Sign.json", R"({"states": [{"name": "Spin", "clip": "Animations/Spin", "speed": 0.5}]})");
  // No template uses this controller, so instantiating the sign does not touch it; the asset check
  // has to find it by itself.
  assets.Write("Animations/BadSign.json", R"({"states": [{"name": "Spin", "clip": "Animations/Nope"}]})");
  assets.Write("Props/Sign.json", R"({"name": "Sign", "components": [
      {"type": "Animator", "controller": "Animations/Sign", "updateMode": "UnscaledTime"}]})");
  Harness h;
  // The assets must be in place before Instantiate, which looks up the template, its controller
  // and the clip by name.
  engine::Resources& resources = h.UseAssets(assets.root());
  engine::SceneObject* sign = engine::Instantiate(h.world(), "Props/Sign");
  ASSERT_NE(sign, nullptr);
  auto* animator = sign->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator && animator->controller);
  EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  // 0.5 s at the state's speed of 0.5 is 0.25 s of a one-second clip, and a quarter of 180 degrees
  // is 45.
  h.Step(5, 0.1f);
  EXPECT_NEAR(sign->transform().localEulerAngles().y, 45, 1e-3) << "half speed: a quarter of the clip";
  const engine::ValidationReport report = engine::ValidateAllAssets(resources);
  // Exactly one problem also shows that the good clip, controller and template pass. The assertion
  // stops the test before the index below could miss.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("assets/Animations/BadSign.json: /states/0/clip"), std::string::npos)
      << report.problems[0];
}

TEST_F(AnimatorTest, ParametersCanBeReachedByTheHashOfTheirName) {
  const int open = engine::Animator::StringToHash("Open");
  const int gear = engine::Animator::StringToHash("Gear");
  // Gear 7 sets off no transition: Reverse wants -1, and Jammed wants Locked as well. The door is
  // thus still closed when the trigger is set.
  animator->SetInteger(gear, 7);
  EXPECT_EQ(animator->GetInteger("Gear"), 7);
  EXPECT_EQ(animator->GetInteger(gear), 7);
  animator->SetTrigger(open);
  Step();
  EXPECT_EQ(State(), "Opening");
  // A hash finds the parameter but does not loosen its kind, just as with names.
  animator->SetBool(open, true);  // a trigger, not a bool: ignored
  EXPECT_FALSE(animator->GetBool(open));
}
