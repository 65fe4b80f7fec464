// Tweens: every easing lands exactly on the target, a zero duration lands at once, real-time tweens run at time
// scale 0, and a tween follows its owner's life.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/Fx.h"
#include "support/Harness.h"

using engine::Ease;
using engine::Vec2;
using testing_support::Harness;

namespace {

// Stand-ins for UI elements: one with a public field (like RectTransform), one with a getter and setter.
class Panel : public engine::Behaviour {
 public:
  // The slide is given only the object, so it finds the value through this member's name; Badge
  // offers the same name as a getter with a matching setter.
  Vec2 anchoredPosition{0, 0};
};
class Badge : public engine::Behaviour {
 public:
  Vec2 anchoredPosition() const { return position_; }
  void SetAnchoredPosition(const Vec2& p) { position_ = p; }

 private:
  // Starts away from zero so that a slide has to read its start value instead of assuming the
  // origin.
  Vec2 position_{5, 5};
};

// Two tests loop over this table; a new easing is covered by them only once it is listed here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,   Ease::OutBack,   Ease::InOutBack,
                         Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndBackAndElasticOvershoot) {
  for (Ease e : kAll) {
    EXPECT_EQ(engine::Evaluate(e, 0), 0) << static_cast<int>(e);
    // The end may be off by float rounding here; that a tween still lands exactly on its target is
    // checked separately below.
    EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
  }
  EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  // The first half of the curve is 4 * t^3, and 4 * 0.25^3 = 0.0625.
  EXPECT_NEAR(engine::Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0) << "back pulls back first";
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8f), 1) << "and overshoots at the end";
  EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.1f), 1);
}

TEST(Tween, EveryEasingLandsExactlyOnTheTargetAndCompletesOnce) {
  Harness h;
  auto* panel = h.CreateWith<Panel>("Panel");
  for (Ease e : kAll) {
    // The panel is shared by all rounds. Without the reset it would already stand on the target
    // from the round before, and the position check would prove nothing.
    panel->anchoredPosition = {0, 0};
    int completed = 0;
    const Vec2 target{123.4f, -56.7f};
    engine::SlideAnchoredPosition(h.world(), *panel, target, 0.35f, {e, engine::TweenTime::Scaled, [&] { ++completed; }});
    // Ten frames of 1/60 s and then up to ten of 0.033 s: the tween passes its 0.35 s in the sixth
    // long frame, at about 0.365 s, so it must clamp to land exactly. The four frames left over
    // would reveal a second completion call.
    h.Step(10);
    h.Step(10, 0.033f);
    EXPECT_EQ(panel->anchoredPosition, target) << static_cast<int>(e);
    EXPECT_EQ(completed, 1) << static_cast<int>(e);
  }
}

TEST(Tween, MovesAlongItsEasingOnTheWay) {
  Harness h;
  auto* panel = h.CreateWith<Panel>("Panel");
  engine::SlideAnchoredPosition(h.world(), *panel, {100, 0}, 1, {Ease::Linear});
  h.Step(6, 0.1f);
  EXPECT_NEAR(panel->anchoredPosition.x, 60, 1e-3);
  auto* badge = h.CreateWith<Badge>("Badge");
  // Halfway through, InQuad gives 0.5^2 = 0.25, so y is 5 + 25 = 30. Scaling the target alone,
  // without the start, would give 26.25.
  engine::SlideAnchoredPosition(h.world(), *badge, {5, 105}, 1, {Ease::InQuad});
  h.Step(5, 0.1f);
  EXPECT_NEAR(badge->anchoredPosition().y, 5 + 100 * 0.25f, 1e-3);
}

TEST(Tween, AZeroDurationLandsInsideTheCall) {
  Harness h;
  auto* badge = h.CreateWith<Badge>("Badge");
  bool completed = false;
  const auto id = engine::SlideAnchoredPosition(h.world(), *badge, {-3, 9}, 0, {Ease::OutBack, engine::TweenTime::Real,
                                                                                  [&] { completed = true; }});
  // Checked without any Step in between: value, callback and the end of the tween all happen
  // before the call returns, and the returned id already counts as not running.
  EXPECT_EQ(badge->anchoredPosition(), Vec2(-3, 9));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(engine::TweensOf(h.world()).IsRunning(id));
}

TEST(Tween, RealTimeRunsAtTimeScaleZeroWhileScaledTimeWaits) {
  Harness h;
  auto* menu = h.CreateWith<Panel>("Menu");
  auto* hud = h.CreateWith<Panel>("Hud");
  h.time().timeScale = 0;
  engine::SlideAnchoredPosition(h.world(), *menu, {0, 300}, 0.5f, {Ease::OutCubic, engine::TweenTime::Real});
  engine::SlideAnchoredPosition(h.world(), *hud, {0, 300}, 0.5f, {Ease::OutCubic, engine::TweenTime::Scaled});
  // 40 frames are about 0.67 s, more than the 0.5 s both slides ask for, so only the choice of
  // clock keeps the hud at its start.
  h.Step(40);
  EXPECT_EQ(menu->anchoredPosition, Vec2(0, 300));
  EXPECT_EQ(hud->anchoredPosition, Vec2(0, 0));
}

TEST(Tween, ANewSlideReplacesTheRunningOneAndADestroyedOwnerEndsIt) {
  Harness h;
  auto* panel = h.CreateWith<Panel>("Panel");
  int firstDone = 0, secondDone = 0;
  engine::SlideAnchoredPosition(h.world(), *panel, {100, 0}, 1, {Ease::Linear, {}, [&] { ++firstDone; }});
  h.Step(3);
  engine::SlideAnchoredPosition(h.world(), *panel, {0, 50}, 0.2f, {Ease::Linear, {}, [&] { ++secondDone; }});
  // With the three frames before, 1.05 s have passed. The first slide would have finished by now
  // had it not been replaced, so firstDone staying 0 shows that replacing drops its callback.
  h.Step(60);
  EXPECT_EQ(panel->anchoredPosition, Vec2(0, 50));
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);

  int orphanDone = 0;
  engine::SlideAnchoredPosition(h.world(), *panel, {9, 9}, 1, {Ease::Linear, {}, [&] { ++orphanDone; }});
  // The panel pointer must not be used after this. The 90 frames that follow outlast the 1 s
  // slide, and the count of zero shows that the tween was removed and not merely left idle.
  h.world().Destroy(&panel->sceneObject());
  h.Step(90);
  EXPECT_EQ(orphanDone, 0);
  EXPECT_EQ(engine::TweensOf(h.world()).count(), 0u);
}

TEST(Tween, KillWithCompleteLandsAtOnce) {
  Harness h;
  auto* panel = h.CreateWith<Panel>("Panel");
  bool done = false;
  const auto id = engine::SlideAnchoredPosition(h.world(), *panel, {7, 7}, 2, {Ease::Linear, {}, [&] { done = true; }});
  h.Step();
  // Only one frame of the 2 s has run. Passing true makes the kill set the target value and call
  // the callback at once, with no further Step.
  engine::TweensOf(h.world()).Kill(id, true);
  EXPECT_EQ(panel->anchoredPosition, Vec2(7, 7));
  EXPECT_TRUE(done);
}
