// The drift and jump counters: when they show, what they count, and when they drop back to 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gadgets/stunts/StuntScores.h"
#include "support/Harness.h"

using parkwell::DriftScoreManager;
using parkwell::JumpScoreManager;

namespace {

// A vehicle whose read-outs the test sets by hand (its controller does not run) and a label under it.
struct Stage {
  testing_support::Harness h;
  engine::VehicleController* car = nullptr;
  engine::Text* label = nullptr;

  Stage() {
    car = h.CreateWith<engine::VehicleController>("Car");
    car->SetEnabled(false);
    label = h.CreateWith<engine::Text>("Score");
  }
  bool shown() const { return label->sceneObject().activeSelf(); }

  // A counter wired as a scene file would have it: its references are set before it is enabled.
  template <class Counter, class Wire>
  Counter* Add(const char* name, Wire wire) {
    engine::SceneObject* o = h.Create(name);
    o->SetActive(false);
    auto* counter = o->AddComponent<Counter>();
    wire(*counter);
    o->SetActive(true);
    return counter;
  }
};

}  // namespace

TEST(StuntScores, ADriftShowsFromItsEleventhFrameAndDropsTwoSecondsAfterItEnds) {
  Stage s;
  auto* drift = s.Add<DriftScoreManager>("Drift", [&](DriftScoreManager& d) {
    d.driftingScoreText = s.label;
    d.playerCar = s.car;
  });
  s.h.Step(1);
  EXPECT_FALSE(s.shown());
  s.car->isDrifting = true;
  s.h.Step(10);
  EXPECT_EQ(drift->driftingScore, 10);
  EXPECT_FALSE(s.shown());
  s.h.Step(1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.label->text, "11");
  // Over: the score stays for two seconds, and a drift begun meanwhile adds to it.
  s.car->isDrifting = false;
  s.h.StepSeconds(1.0);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.label->text, "11");
  s.car->isDrifting = true;
  s.h.Step(3);
  EXPECT_EQ(drift->driftingScore, 14);
  s.car->isDrifting = false;
  s.h.StepSeconds(2.1);
  EXPECT_FALSE(s.shown());
  EXPECT_EQ(s.label->text, "0");
  EXPECT_EQ(drift->driftingScore, 0);
}

TEST(StuntScores, AJumpShowsFromItsFirstAirborneFrameAndStaysTwoSecondsAfterLanding) {
  Stage s;
  s.car->speed = 40;  // no wheel touches: in the air from the start
  auto* jump = s.Add<JumpScoreManager>("Jump", [&](JumpScoreManager& j) {
    j.jumpScoreText = s.label;
    j.playerCar = s.car;
  });
  EXPECT_FALSE(s.shown());
  s.h.Step(1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.label->text, "1");
  s.h.Step(29);
  EXPECT_EQ(jump->jumpScore, 30);
  s.car->speed = 0;  // landed (standing still counts as grounded)
  s.h.StepSeconds(1.9);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.label->text, "30");
  s.h.StepSeconds(0.2);
  EXPECT_FALSE(s.shown());
  EXPECT_EQ(s.label->text, "0");
}

TEST(StuntScores, WithoutAVehicleNothingChangesAfterEnabling) {
  Stage s;
  s.label->text = "label";
  s.Add<DriftScoreManager>("Drift", [&](DriftScoreManager& d) { d.driftingScoreText = s.label; });
  s.Add<JumpScoreManager>("Jump", [&](JumpScoreManager& j) { j.jumpScoreText = s.label; });
  s.label->sceneObject().SetActive(true);
  s.h.StepSeconds(3);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.label->text, "label");
}

// A reset decides by the vehicle's state at its own end: one frame off the ground starts a reset, but if the car is
// drifting again two seconds later, that reset leaves the score alone.
TEST(StuntScores, AResetEndingDuringAStuntKeepsTheScore) {
  Stage s;
  auto* drift = s.Add<DriftScoreManager>("Drift", [&](DriftScoreManager& d) {
    d.driftingScoreText = s.label;
    d.playerCar = s.car;
  });
  s.car->isDrifting = true;
  s.h.Step(20);
  s.car->isDrifting = false;
  s.h.Step(1);
  s.car->isDrifting = true;
  int lowest = drift->driftingScore;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    s.h.Step(1);
    lowest = std::min(lowest, drift->driftingScore);
  }
  EXPECT_GE(lowest, 20) << "a reset that ended while drifting dropped the score";
  EXPECT_GE(drift->driftingScore, 20 + 3 * 60 - 1);
}
