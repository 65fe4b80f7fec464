// Timed sequences: scaled and real waits, time scales, stopping, overlaps and nesting.
#include <gtest/gtest.h>

#include "engine/core/Sequence.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// Records what coroutine sequences do over simulated time. The tests hand a Runner sequence to
// StartSequence, advance the clock through the Harness and compare the log or the finished count;
// further tests stop sequences, or deactivate or destroy their object. The sequences are member
// coroutines that use the Runner after each wait, so they must not be resumed once it is gone.
// Times are chosen a little to either side of a deadline, so that rounding to whole frames does
// not decide the result.
struct Runner : engine::Behaviour {
  std::vector<std::string> log;
  int finished = 0;

  // The tag is taken by value because the coroutine frame keeps its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  engine::Sequence Scaled(double seconds, std::string tag) {
    log.push_back(tag + ".begin");
    co_await engine::Wait(seconds);
    log.push_back(tag + ".end");
    ++finished;
  }
  engine::Sequence Realtime(double seconds) {
    co_await engine::WaitRealtime(seconds);
    log.push_back("real.end");
    ++finished;
  }
  engine::Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Waiting comes before logging, so the first entry carries the number of the frame after the
      // start.
      co_await engine::NextFrame();
      log.push_back("frame " + std::to_string(time().frameCount));
    }
  }
  // One wait object, made once and awaited again and again.
  engine::Sequence Pulses(int n) {
    // Lives in the coroutine frame across the waits. Being const, it is awaited without being
    // changed through this name, so the half second has to be counted from each co_await.
    const engine::Wait half(0.5);
    for (int i = 0; i < n; ++i) {
      co_await half;
      log.push_back("pulse");
    }
  }
  engine::Sequence Child() {
    log.push_back("child.begin");
    co_await engine::Wait(0.2);
    log.push_back("child.end");
  }
  engine::Sequence Parent() {
    co_await Child();
    log.push_back("parent.after");
  }
  engine::Sequence Throws() {
    // Puts the throw into a later frame, so it happens while the world resumes the sequence and
    // not inside the StartSequence call.
    co_await engine::NextFrame();
    throw std::runtime_error("sequence fault");
  }
};

int Count(const std::vector<std::string>& log, const std::string& s) {
  return static_cast<int>(std::count(log.begin(), log.end(), s));
}

}  // namespace

TEST(Sequence, RunsAtOnceUpToItsFirstWait) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Scaled(0.5, "a"));
  EXPECT_EQ(r->log, (std::vector<std::string>{"a.begin"}));
}

// The 0.5 s wait is measured in real seconds times scale: 4.9 s at 0.1 gives 0.49 s, not yet done,
// and 5.1 s gives 0.51 s, done. At scale 0 even 30 s add nothing.
TEST(Sequence, ScaledWaitFollowsTheTimeScale) {
  struct Case {
    float timeScale;
    double realSeconds;
    bool done;
  };
  for (const Case c : {Case{1.0f, 0.45, false}, Case{1.0f, 0.55, true}, Case{0.1f, 4.9, false},
                       Case{0.1f, 5.1, true}, Case{0.0f, 30.0, false}}) {
    // A new world per case keeps the clock and the finished count from carrying over.
    Harness h;
    auto* r = h.CreateWith<Runner>("R");
    h.time().timeScale = c.timeScale;
    r->StartSequence(r->Scaled(0.5, "a"));
    h.StepSeconds(c.realSeconds);
    EXPECT_EQ(r->finished == 1, c.done) << "scale " << c.timeScale << " after " << c.realSeconds << " s";
  }
}

TEST(Sequence, RealtimeWaitIgnoresTheTimeScale) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  h.time().timeScale = 0;
  r->StartSequence(r->Realtime(0.35));
  // The deadline of 0.35 s lies between the two checks, at 0.3 s and 0.4 s of real time.
  h.StepSeconds(0.3);
  EXPECT_EQ(r->finished, 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(r->finished, 1);
}

TEST(Sequence, NextFrameResumesOncePerFrameAndNeverInTheSameFrame) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  h.Step();  // frame 1
  r->StartSequence(r->Frames(3));
  h.Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"frame 2", "frame 3", "frame 4"}));
}

TEST(Sequence, WaitUntilIsTestedEachFrame) {
  Harness h;
  struct Watcher : engine::Behaviour {
    bool flag = false;
    bool done = false;
    engine::Sequence Watch() {
      // The condition captures this and is tested again in later frames, so it sees a flag that is
      // set from outside after the wait began.
      co_await engine::WaitUntil([this] { return flag; });
      done = true;
    }
  };
  auto* w = h.CreateWith<Watcher>("W");
  w->StartSequence(w->Watch());
  h.Step(5);
  EXPECT_FALSE(w->done);
  w->flag = true;
  h.Step();
  EXPECT_TRUE(w->done);
}

TEST(Sequence, StopsWhenTheObjectIsDeactivatedButNotWhenOnlyDisabled) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Scaled(0.5, "disabled"));
  r->SetEnabled(false);
  h.StepSeconds(0.6);
  EXPECT_EQ(Count(r->log, "disabled.end"), 1) << "disabling the behaviour keeps its sequences";

  r->SetEnabled(true);
  r->StartSequence(r->Scaled(0.5, "deactivated"));
  // Off and on again with no frame between: deactivating ends the sequence at once, and
  // reactivating does not bring it back.
  r->sceneObject().SetActive(false);
  r->sceneObject().SetActive(true);
  h.StepSeconds(1.0);
  EXPECT_EQ(Count(r->log, "deactivated.end"), 0);
  // The first sequence ran out and the second was stopped, so none may be left over.
  EXPECT_EQ(h.world().runningSequenceCount(), 0);
}

TEST(Sequence, StopsWhenTheObjectIsDestroyed) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Scaled(0.5, "a"));
  // The destroy is carried out at the end of the first stepped frame, long before the 0.5 s are
  // up. From then on r dangles, so the check below asks the world, not the Runner.
  h.world().Destroy(&r->sceneObject());
  h.StepSeconds(1.0);  // would crash resuming a dead frame
  EXPECT_EQ(h.world().runningSequenceCount(), 0);
}

TEST(Sequence, TwoOfOneKindRunSideBySide) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Scaled(0.5, "x"));
  h.StepSeconds(0.3);
  r->StartSequence(r->Scaled(0.5, "x"));
  h.StepSeconds(0.3);
  EXPECT_EQ(Count(r->log, "x.end"), 1);
  h.StepSeconds(0.3);
  EXPECT_EQ(Count(r->log, "x.end"), 2);
}

TEST(Sequence, AReusableWaitWaitsAfreshEachTime) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Pulses(3));
  // Pulses are due at about 0.5, 1.0 and 1.5 s; the checks fall at 1.05 s and 1.55 s.
  h.StepSeconds(1.05);
  EXPECT_EQ(Count(r->log, "pulse"), 2);
  h.StepSeconds(0.5);
  EXPECT_EQ(Count(r->log, "pulse"), 3);
}

TEST(Sequence, AwaitingAnotherSequenceRunsItToItsEnd) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->StartSequence(r->Parent());
  // Starting the parent runs straight on into the child, up to the child's own first wait.
  EXPECT_EQ(r->log, (std::vector<std::string>{"child.begin"}));
  h.StepSeconds(0.3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"child.begin", "child.end", "parent.after"}));
}

TEST(Sequence, StopOneByIdAndAFaultEndsOnlyItsOwnSequence) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  const auto id = r->StartSequence(r->Scaled(0.2, "stopped"));
  r->StartSequence(r->Scaled(0.2, "kept"));
  r->StartSequence(r->Throws());
  // Stopped before any frame has run, so "stopped.begin" is in the log but its end must never
  // follow.
  r->StopSequence(id);
  h.StepSeconds(0.5);
  EXPECT_EQ(Count(r->log, "stopped.end"), 0);
  EXPECT_EQ(Count(r->log, "kept.end"), 1);
  // Covers the three ways out: stopped by id, run to the end, and ended by an exception.
  EXPECT_EQ(h.world().runningSequenceCount(), 0);
}

TEST(Sequence, CannotStartOnAnInactiveObject) {
  Harness h;
  auto* r = h.CreateWith<Runner>("R");
  r->sceneObject().SetActive(false);
  // Id 0 means nothing was started. The empty log also shows that calling Scaled() alone runs none
  // of its body; StartSequence does that.
  EXPECT_EQ(r->StartSequence(r->Scaled(0.1, "a")), 0u);
  EXPECT_TRUE(r->log.empty());
}
