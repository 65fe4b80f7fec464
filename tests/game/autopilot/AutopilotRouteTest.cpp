// The autopilot's geometry and plan: pure-pursuit steering forwards and backwards, the speed plan for corners and
// the stop, progress on a line that passes close to itself, where a line doubles back, what it asks of a level,
// and the outcome line the app prints.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/SceneObject.h"
#include "game/autopilot/Autopilot.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/parking/PathGuidance.h"
#include "support/Harness.h"

using parkwell::autopilot::Polyline;
using parkwell::autopilot::SpeedLimits;
using parkwell::autopilot::Vec2;

namespace {

struct SteerCase {
  const char* what;
  Vec2 target;  // the car's rear axle stands at the origin heading +z (x is to its right)
  float degrees;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.what; }

class PursuitSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(PursuitSteering, TurnsOntoTheCircleThroughTheTarget) {
  const SteerCase& c = GetParam();
  EXPECT_NEAR(parkwell::autopilot::PursuitSteerDegrees({0, 0}, {0, 1}, c.target, 2.5f), c.degrees, 0.05f) << c.what;
}

// With wheelbase L and the target at lateral y, distance d: atan(2 L y / d^2).
INSTANTIATE_TEST_SUITE_P(
    Autopilot, PursuitSteering,
    ::testing::Values(SteerCase{"straight ahead", {0, 5}, 0}, SteerCase{"straight behind", {0, -5}, 0},
                      SteerCase{"ahead to the right", {3, 4}, 30.96f},
                      SteerCase{"ahead to the left", {-3, 4}, -30.96f},
                      // Backing towards a point behind and to the right turns the wheel right, as driving
                      // forwards to it would: the car pivots about its rear axle line either way.
                      SteerCase{"behind to the right", {3, -4}, 30.96f},
                      SteerCase{"abeam on the right, close", {2, 0}, 68.20f}));

TEST(AutopilotSteering, HeadingSetsWhichSideIsRight) {
  // Heading +x: the world's right of it is -z.
  EXPECT_GT(parkwell::autopilot::PursuitSteerDegrees({0, 0}, {1, 0}, {4, -3}, 2.5f), 0);
  EXPECT_LT(parkwell::autopilot::PursuitSteerDegrees({0, 0}, {1, 0}, {4, 3}, 2.5f), 0);
}

TEST(AutopilotSpeedPlan, CruisesSlowsForCornersCrawlsAndStopsAtTheEnd) {
  SpeedLimits limits;
  limits.cruise = 6;
  limits.cornerMin = 2;
  limits.approach = 1.5f;
  limits.approachDistance = 6;
  limits.crawl = 0.6f;
  limits.crawlDistance = 2;
  limits.decel = 2;
  limits.stopTolerance = 0.25f;
  const Polyline line({{0, 0}, {0, 100}, {50, 100}});  // a right angle after 100 m, the stop 50 m later
  EXPECT_FLOAT_EQ(parkwell::autopilot::TargetSpeed(line, 10, limits), 6) << "straight road, nothing near";
  EXPECT_NEAR(parkwell::autopilot::TargetSpeed(line, 100, limits), 2, 1e-4) << "through the corner";
  EXPECT_NEAR(parkwell::autopilot::TargetSpeed(line, 96, limits), std::sqrt(4.0f + 2 * 2 * 4), 1e-4)
      << "braking towards it";
  EXPECT_FLOAT_EQ(parkwell::autopilot::TargetSpeed(line, 145, limits), 1.5f) << "slow on the approach";
  EXPECT_FLOAT_EQ(parkwell::autopilot::TargetSpeed(line, 148.5f, limits), 0.6f) << "the last metres at a crawl";
  EXPECT_FLOAT_EQ(parkwell::autopilot::TargetSpeed(line, 149.8f, limits), 0) << "there";
  EXPECT_FLOAT_EQ(parkwell::autopilot::TargetSpeed(line, 151, limits), 0) << "past the end still stops";
  EXPECT_GE(parkwell::autopilot::TargetSpeed(line, 149.7f, limits), 0.6f)
      << "short of the stop it never stands still";
}

TEST(AutopilotSpeedPlan, ABendDrawnAsShortCornersSlowsAsOneTurn) {
  SpeedLimits limits;
  limits.cruise = 6;
  limits.cornerMin = 2;
  limits.cornerSpan = 6;
  // Two 45-degree corners 4.2 m apart: a right angle, taken at the right-angle speed.
  const Polyline bend({{0, 0}, {0, 50}, {3, 53}, {3, 100}});
  EXPECT_NEAR(parkwell::autopilot::TargetSpeed(bend, 50, limits), 2, 1e-3);
  limits.cornerSpan = 1;
  EXPECT_GT(parkwell::autopilot::TargetSpeed(bend, 50, limits), 3.5f) << "counted apart, each is gentle";
}

TEST(AutopilotLine, ProgressStaysNearWhereTheCarWasOnAHairpin) {
  // Out 20 m, across 3 m, back: the return leg passes 3 m beside the way out.
  const Polyline line({{0, 0}, {0, 20}, {3, 20}, {3, 0}});
  ASSERT_FLOAT_EQ(line.length(), 43);
  const Vec2 onTheWayOut(1.6f, 5);  // a little nearer the return leg than the way out
  EXPECT_NEAR(line.Project(onTheWayOut, 4, 3, 6), 5, 1e-4) << "the window keeps it on the way out";
  EXPECT_NEAR(line.Project(onTheWayOut, 0, 1e6f, 1e6f), 38, 1e-4) << "without a window the nearer leg wins";
  EXPECT_NEAR(line.Project({0, -2}, 0, 3, 6), -2, 1e-4) << "before the start the first segment goes on";
  EXPECT_NEAR(line.Project({3, -1.5f}, 42, 3, 6), 44.5f, 1e-4) << "past the end the last one does";
  const Vec2 beyond = line.PointAt(45);
  EXPECT_NEAR(beyond.x, 3, 1e-5);
  EXPECT_NEAR(beyond.y, -2, 1e-5);
}

TEST(AutopilotLine, FindsWhereTheLineDoublesBack) {
  EXPECT_EQ(parkwell::autopilot::FirstCusp({{-16, 16}, {4, 16}, {0, 13}, {0, 25}}), 1);
  EXPECT_EQ(parkwell::autopilot::FirstCusp({{0, -14}, {0, -1}, {0, 3}}), -1) << "straight on";
  EXPECT_EQ(parkwell::autopilot::FirstCusp({{0, 0}, {10, 0}, {10, 10}, {20, 10}}), -1) << "right angles only";
  EXPECT_EQ(parkwell::autopilot::FirstCusp({{0, 0}, {10, 0}, {10, 0}, {5, 0}}), 1)
      << "a repeated marker does not hide the turn";
}

TEST(AutopilotLine, AReverseStartBacksRoundItsArcUpToTheFirstSharpTurn) {
  using parkwell::autopilot::TakeReverseStart;
  const Vec2 north(0, 1);  // the car faces +z, nose in its bay
  // Out of the bay, swinging round an arc, then forwards the other way along the aisle.
  std::vector<Vec2> line{{0, 0}, {0, -4}, {-0.7f, -6.5f}, {-2.5f, -8.3f}, {-5, -9}, {6, -9}, {6, -15}};
  EXPECT_EQ(TakeReverseStart(line, north), (std::vector<Vec2>{{0, 0}, {0, -4}, {-0.7f, -6.5f}, {-2.5f, -8.3f}, {-5, -9}}));
  EXPECT_EQ(line, (std::vector<Vec2>{{-5, -9}, {6, -9}, {6, -15}})) << "the rest starts where the backing ends";

  // Straight back out of a dead end, then round a corner forwards: only the first leg is backed.
  std::vector<Vec2> corner{{0, 0}, {0, -6}, {10, -6}, {10, 4}};
  EXPECT_EQ(TakeReverseStart(corner, north), (std::vector<Vec2>{{0, 0}, {0, -6}}));
  EXPECT_EQ(corner, (std::vector<Vec2>{{0, -6}, {10, -6}, {10, 4}}));

  struct Untouched {
    const char* what;
    std::vector<Vec2> line;
  };
  for (const Untouched& c : {Untouched{"a line that starts ahead of the car", {{0, 0}, {0, 6}, {5, 10}}},
                             Untouched{"too few markers", {{0, 0}, {0, -6}}}}) {
    std::vector<Vec2> l = c.line;
    EXPECT_TRUE(TakeReverseStart(l, north).empty()) << c.what;
    EXPECT_EQ(l, c.line) << c.what;
  }
}

class AutopilotLevelCheck : public ::testing::Test {
 protected:
  // A level root with a guide line ending at `end` and a winning goal at (0, 0, 0).
  engine::SceneObject* Level(engine::Vec3 end, bool withGuide = true, bool goalCanWin = true) {
    engine::SceneObject* level = h.Create("Level");
    if (withGuide) {
      engine::SceneObject* guide = h.Create("GuidePath", level);
      auto* draw = guide->AddComponent<parkwell::DrawPath>();
      for (const engine::Vec3 at : {engine::Vec3(0, 0, -20), end}) {
        engine::SceneObject* m = h.Create("P", guide);
        m->transform().SetPosition(at);
        draw->points.emplace_back(&m->transform());
      }
    }
    engine::SceneObject* goal = h.Create("Goal", level);
    goal->AddComponent<parkwell::ParkingPointBehaviour>()->canWin = goalCanWin;
    return level;
  }
  testing_support::Harness h;
};

TEST_F(AutopilotLevelCheck, NamesWhatIsMissingOrWrong) {
  EXPECT_TRUE(parkwell::Autopilot::CheckLevel(*Level({0.5f, 0, 0.5f})).empty());
  const auto far = parkwell::Autopilot::CheckLevel(*Level({0, 0, -4}));
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0], "the guide line ends 4.0 m from the goal's centre");
  const auto noGuide = parkwell::Autopilot::CheckLevel(*Level({0, 0, 0}, false));
  ASSERT_EQ(noGuide.size(), 1u);
  EXPECT_NE(noGuide[0].find("GuidePath"), std::string::npos);
  const auto midPointOnly = parkwell::Autopilot::CheckLevel(*Level({0, 0, 0}, true, false));
  ASSERT_EQ(midPointOnly.size(), 1u);
  EXPECT_NE(midPointOnly[0].find("no goal"), std::string::npos);
}

TEST(AutopilotReport, OneLinePerRun) {
  parkwell::Outcome won;
  won.won = true;
  won.seconds = 23.44f;
  won.health = 1;
  won.coins = 250;
  EXPECT_EQ(parkwell::DescribeOutcome(0, 0, won), "EasyParking level 1: won in 23.4 s, health 100%, coins 250");
  parkwell::Outcome stuck;
  stuck.seconds = 300;
  stuck.health = 0.6f;
  stuck.note = "stuck";
  EXPECT_EQ(parkwell::DescribeOutcome(1, 7, stuck),
            "HardParking level 8: not finished after 300.0 s, health 60%, coins 0 (stuck)");
}

}  // namespace
