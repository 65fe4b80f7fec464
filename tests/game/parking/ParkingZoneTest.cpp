// The glide onto a bay's parking pose and the parking zone: the glide's factor, height and delayed events, a bay
// that leaves the vehicle where it is, overlapping glides, parking time from glides and from stays, a zone that
// may not win, the reset after leaving, and a whole marked bay driven into from start to win.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/parking/CheckInTriggers.h"
#include "game/parking/ParkingZone.h"
#include "game/rules/Health.h"
#include "game/vehicle/VehicleMisc.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::ParkingBehaviour;
using parkwell::PositionDropDown;
using parkwell::SetVehicleTransform;

namespace {

// Counts the raises of a static event for as long as it lives.
struct RaiseCounter {
  explicit RaiseCounter(engine::StaticEvent& e) : subscription(e.Subscribe([this] { ++count; })) {}
  int count = 0;
  engine::StaticEvent::Subscription subscription;
};

class Zone : public GameplayFixture {
 protected:
  Zone() { Start(0); }

  SetVehicleTransform& MakeGlide(PositionDropDown moveTo, float duration) {
    auto* bay = h.Create("Bay");
    auto* pose = h.Create("ParkingPosition", bay);
    pose->transform().SetPosition({10, 0, 4});
    pose->transform().SetEulerAngles({0, 90, 0});
    auto* glide = bay->AddComponent<SetVehicleTransform>();
    glide->MoveTo = moveTo;
    glide->duration = duration;
    glide->parkingPosition = &pose->transform();
    return *glide;
  }

  // A zone with its trigger volume over (40, 0, 40).
  ParkingBehaviour& MakeZone(bool isWining, bool useProcessWin, float parkingDelay) {
    auto* zone = h.Create("Zone");
    zone->SetActive(false);
    zone->transform().SetPosition({40, 1, 40});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 6, 6};  // tall, so the car dropped onto the spot is inside at once
    arrow = h.Create("Arrow");
    confetti = h.Create("Confetti", zone);
    auto* parking = zone->AddComponent<ParkingBehaviour>();
    parking->isWining = isWining;
    parking->useProcessWin = useProcessWin;
    parking->parkingDelay = parkingDelay;
    parking->arrowObj = arrow;
    parking->levelWinParticles = {confetti, nullptr};
    zone->SetActive(true);
    return *parking;
  }

  void MoveCarTo(engine::Vec3 p) {
    auto* target = h.Create("Target");
    target->transform().SetPosition(p);
    gm->ResetPlayerTransform(&target->transform());
    gm->selectedVehicleRigidbody->WakeUp();
  }

  engine::SceneObject* arrow = nullptr;
  engine::SceneObject* confetti = nullptr;
};

TEST_F(Zone, GlideClosesAFractionOfTheGapDividedByTheDurationTwiceAndKeepsTheHeight) {
  struct Case {
    PositionDropDown moveTo;
    float duration;
  };
  for (const Case c : {Case{PositionDropDown::Center, 5}, Case{PositionDropDown::Center, 2},
                       Case{PositionDropDown::CurrentPosition, 5}}) {
    h.Step();
    auto* standIn = h.Create("StandIn");  // no body, so only the glide moves it
    standIn->transform().SetPosition({0, 3, 0});
    gm->selectedVehicle = standIn;
    gm->selectedVehicleController->brakeInput = 0;
    SetVehicleTransform& glide = MakeGlide(c.moveTo, c.duration);
    RaiseCounter events(SetVehicleTransform::OnPlayerTransformSet);
    glide.StartLerp();
    EXPECT_EQ(gm->selectedVehicleController->brakeInput, 1) << "full braking at the start";
    const int frames = 30;
    h.Step(frames);
    EXPECT_EQ(events.count, 0) << "each event comes half a second late";

    // The same steps the glide takes: one move at its start, then one per frame.
    float x = 0, z = 0, elapsed = 0;
    for (int k = 0; k <= frames; ++k) {
      const float f = elapsed / c.duration / c.duration;
      x += f * (10 - x);
      z += f * (4 - z);
      elapsed += testing_support::Harness::kFrameTime;
    }
    const engine::Vec3 p = standIn->transform().position();
    if (c.moveTo == PositionDropDown::Center) {
      EXPECT_NEAR(p.x, x, 1e-4) << "duration " << c.duration;
      EXPECT_NEAR(p.z, z, 1e-4) << "duration " << c.duration;
    } else {
      EXPECT_EQ(p.x, 0);
      EXPECT_EQ(glide.duration, 0) << "set to 0 for good";
    }
    EXPECT_EQ(p.y, 3) << "the vehicle's own height";

    h.StepSeconds(c.duration + 1);
    if (c.moveTo == PositionDropDown::Center) {
      const int perGlide = static_cast<int>(c.duration * 60 + 0.5f);
      EXPECT_NEAR(events.count, perGlide, 1) << "one per frame of the glide";
      EXPECT_NEAR(standIn->transform().eulerAngles().y, 90, 0.5) << "turned to the pose";
      const int after = events.count;
      h.Step(10);
      EXPECT_EQ(events.count, after) << "nothing once the glide and its delays are over";
    } else {
      EXPECT_EQ(events.count, 0) << "a bay that leaves the vehicle where it is never raises";
      EXPECT_EQ(standIn->transform().position().x, 0);
    }
    h.world().Destroy(&glide.sceneObject());
  }
}

TEST_F(Zone, RepeatedOccupancyOverlapsGlidesAndTheirEventsAloneWinInAboutASecond) {
  ParkingBehaviour& zone = MakeZone(true, false, 5);
  MakeGlide(PositionDropDown::Center, 5);
  auto* manager = h.CreateWith<parkwell::CheckInTriggerManager>("Manager");
  h.Step(3);
  const int coins = h.prefs().GetInt(parkwell::keys::kTotalCoins);
  gm->UseTimer = true;
  gm->timeRunning = true;
  manager->t0 = true;
  h.StepSeconds(1.0);
  EXPECT_FALSE(gm->addCoins) << "not yet after one second";
  EXPECT_TRUE(gm->selectedVehicleHealth->isInvincible);
  EXPECT_TRUE(gm->hasWon);
  EXPECT_FALSE(gm->timeRunning);
  EXPECT_FALSE(arrow->activeSelf());
  h.StepSeconds(0.4);
  EXPECT_TRUE(gm->addCoins) << "won about 1.2 seconds after the first glide";
  EXPECT_TRUE(confetti->activeSelf());
  {
    RaiseCounter events(SetVehicleTransform::OnPlayerTransformSet);
    h.Step();
    EXPECT_GE(events.count, 17) << "a new glide every third frame, each raising its own events";
    EXPECT_LE(events.count, 23);
  }
  // Every further step starts another win; the reward is paid once and the panel shown once.
  h.StepSeconds(7);
  EXPECT_GT(zone.elapsed, zone.parkingDelay);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins) - coins, gm->levelCoins + gm->levelWinReward);
  EXPECT_TRUE(gm->levelWinState->activeSelf());
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kModeOneLevelsForm), 1);
}

TEST_F(Zone, ABayThatLeavesTheVehicleWhereItIsWinsOnlyThroughStaysInTheZone) {
  for (const bool useProcessWin : {false, true}) {  // the first leaves nothing behind for the second
    ParkingBehaviour& zone = MakeZone(true, useProcessWin, 1);
    SetVehicleTransform& glide = MakeGlide(PositionDropDown::CurrentPosition, 5);
    auto marking = engine::MakeMaterial({1, 1, 1, 1});
    h.CreateWith<parkwell::ChangeMaterialColor>("Marking")->material = marking;
    auto* manager = h.CreateWith<parkwell::CheckInTriggerManager>("Manager");
    manager->t0 = true;
    MoveCarTo({40, 0, 40});
    h.StepSeconds(2);
    EXPECT_EQ(gm->addCoins, useProcessWin) << "useProcessWin " << useProcessWin;
    EXPECT_EQ(gm->selectedVehicleHealth->isInvincible, useProcessWin);
    EXPECT_EQ(marking->color(), parkwell::ChangeMaterialColor::kWhite) << "never turns green";
    EXPECT_EQ(glide.duration, 0);
    if (!useProcessWin) {
      EXPECT_EQ(zone.elapsed, 0);
    }
    h.world().Destroy(&zone.sceneObject());
    h.world().Destroy(&glide.sceneObject());
    h.world().Destroy(&manager->sceneObject());
    h.Step();
  }
}

TEST_F(Zone, AZoneThatMayNotWinCyclesItsParkingTimeDownByFive) {
  ParkingBehaviour& zone = MakeZone(false, false, 2);
  h.Step();
  float before = 0;
  int steps = 0;
  while (zone.elapsed >= before && steps < 1000) {
    before = zone.elapsed;
    zone.ProcessWin();
    ++steps;
  }
  EXPECT_NEAR(steps, 2 * 60, 1) << "at the parking delay";
  EXPECT_NEAR(zone.elapsed, before + h.time().deltaTime - 5, 1e-4);
  h.Step(10);
  EXPECT_FALSE(gm->addCoins);
}

TEST_F(Zone, LeavingResetsTheTimeArrowAndClockAfterHalfASecondButTheVehicleStaysInvincible) {
  ParkingBehaviour& zone = MakeZone(true, true, 100);
  h.Step(3);
  gm->UseTimer = true;
  gm->timeRunning = true;
  MoveCarTo({40, 0, 40});
  h.StepSeconds(0.5);
  EXPECT_GT(zone.elapsed, 0.3f);
  EXPECT_FALSE(gm->timeRunning);
  EXPECT_FALSE(arrow->activeSelf());
  MoveCarTo({-40, 0, -40});
  h.StepSeconds(0.3);
  EXPECT_FALSE(gm->timeRunning) << "not before half a second";
  h.StepSeconds(0.3);
  EXPECT_EQ(zone.elapsed, 0);
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_TRUE(gm->timeRunning);
  EXPECT_TRUE(gm->hasWon) << "stays set for the rest of the level";
  const float chances = gm->selectedVehicleHealth->chances;
  EXPECT_FALSE(parkwell::PenaltySteps(zone, 0.2f, true)) << "rules take nothing from an invincible vehicle";
  EXPECT_EQ(gm->selectedVehicleHealth->chances, chances);
}

// The shipped marked bays, driven into by the test vehicle pushed along +Z towards the mouth.
struct BayCase {
  const char* bay;
  float carYaw;  // 0: nose first; 180: backing in (a few degrees off, as no driver is exact)
  bool wins;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BayCase& c, std::ostream* out) { *out << c.bay << (c.carYaw == 0 ? " nose first" : " backing in"); }

class MarkedBay : public GameplayFixture, public ::testing::WithParamInterface<BayCase> {
 protected:
  // Copies a shipped file and the materials and models it names into the test's assets.
  void CopyShipped(const std::string& path) {
    std::ifstream in(testing_support::AssetsDir() + "/" + path + ".json");
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    assets.Write(path + ".json", json);
    const std::regex named("\"((Materials|Models)/[A-Za-z0-9_]+)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), named); it != std::sregex_iterator(); ++it) {
      CopyShipped((*it)[1].str());
    }
  }
};

TEST_P(MarkedBay, DrivingInGlidesTheCarIntoPlaceTurnsTheMarkingGreenAndWinsOnceOnlyTheRightWayRound) {
  const BayCase& c = GetParam();
  CopyShipped(std::string("Props/") + c.bay);
  Start(0);
  gm->wrongWay = h.Create("WrongWay");
  gm->wrongWay->SetActive(false);
  engine::SceneObject* bay = engine::Instantiate(h.world(), std::string("Props/") + c.bay);
  ASSERT_NE(bay, nullptr);
  bay->transform().SetPosition({40, 0, 40});
  auto* manager = bay->GetComponent<parkwell::CheckInTriggerManager>();
  auto* colours = bay->GetComponent<parkwell::ChangeMaterialColor>();
  ASSERT_TRUE(manager && colours && colours->material && colours->checkInTriggerMaterials.size() == 1);
  auto* target = h.Create("Approach");
  target->transform().SetPosition({40, 0, 40 - 5.5f});
  target->transform().SetEulerAngles({0, c.carYaw + 3, 0});
  gm->ResetPlayerTransform(&target->transform());
  gm->selectedVehicleRigidbody->WakeUp();
  h.StepSeconds(1.5);
  EXPECT_EQ(colours->material->color(), parkwell::ChangeMaterialColor::kWhite);
  const int coins = h.prefs().GetInt(parkwell::keys::kTotalCoins);

  engine::RigidBody& car = *gm->selectedVehicleRigidbody;
  car.constraints = engine::kFreezeRotation;  // the test car is a sliding box: kept straight as a driver would
  bool sign = false;
  // Pushed as far as the middle of the bay, or until the bay counts the car as inside.
  while (!manager->FullyOccupied() && gm->selectedVehicle->transform().position().z < 40) {
    car.SetVelocity({0, car.velocity().y, 2.5f});
    h.Step();
    sign = sign || gm->wrongWay->activeSelf();
  }
  car.SetVelocity({0, 0, 0});
  EXPECT_EQ(manager->FullyOccupied(), c.wins);
  EXPECT_EQ(sign, !c.wins) << "the wrong-way sign for a car the wrong way round";
  EXPECT_EQ(colours->material->color() == parkwell::ChangeMaterialColor::kYellow, c.wins) << "the mouth judged it";

  h.StepSeconds(1.5);
  EXPECT_EQ(gm->addCoins, c.wins);
  if (!c.wins) {
    h.StepSeconds(6);
    EXPECT_FALSE(gm->addCoins) << "standing in the bay the wrong way round never wins";
    EXPECT_FALSE(manager->FullyOccupied());
  } else {
    EXPECT_EQ(colours->material->color(), parkwell::ChangeMaterialColor::kGreen);
    EXPECT_EQ(colours->checkInTriggerMaterials[0]->color(), parkwell::ChangeMaterialColor::kGreen);
    EXPECT_TRUE(bay->transform().Find("Confetti")->sceneObject().activeSelf());
    EXPECT_FALSE(bay->transform().Find("Arrow")->sceneObject().activeSelf());
    const engine::Vec3 p = gm->selectedVehicle->transform().position();
    EXPECT_NEAR(p.x, 40, 0.1) << "glided onto the parking pose";
    EXPECT_NEAR(p.z, 40, 0.3);
    // The bay stays occupied: glides and wins go on, the reward and the panel come once.
    h.StepSeconds(7);
    EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins) - coins, gm->levelCoins + gm->levelWinReward);
    EXPECT_TRUE(gm->levelWinState->activeSelf());
  }

  h.world().Destroy(bay);
  h.Step();
  EXPECT_EQ(parkwell::CheckInTriggerManager::OnInAllTriggers.listenerCount(), 0u);
  EXPECT_EQ(SetVehicleTransform::OnPlayerTransformSet.listenerCount(), 0u);
  EXPECT_EQ(parkwell::DetectPlayerDirection::OnDetectPlayerDirection.listenerCount(), 0u);
}

// Every shipped vehicle, settled on its wheels in the shipped bay: the corner triggers hold it only when it is
// inside and facing the bay's way.
TEST(MarkedBayFit, EveryShippedVehicleCoversAllFourCornersOnlyWhenInsideAndFacingRight) {
  struct Case {
    float z, yaw;
    bool inside;
  };
  for (const char* vehicle : {"Vehicles/Vehicle_1", "Vehicles/Vehicle_2", "Vehicles/Vehicle_3", "Vehicles/Vehicle_4"}) {
    for (const Case c : {Case{0, 2, true}, Case{0.4f, -4, true}, Case{-1.5f, 2, false}, Case{0, 182, false}}) {
      testing_support::Harness h;
      h.UseAssets(testing_support::AssetsDir());
      auto* ground = h.Create("Ground");
      ground->transform().SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
      engine::SceneObject* bay = engine::Instantiate(h.world(), "Props/ParkingBay");
      ASSERT_NE(bay, nullptr);
      engine::SceneObject* car =
          engine::Instantiate(h.world(), vehicle, {0, 0.05f, c.z}, engine::EulerToQuat({0, c.yaw, 0}));
      ASSERT_NE(car, nullptr);
      if (auto* misc = car->GetComponent<parkwell::VehicleMisc>(); misc && misc->trailerObject) {
        misc->trailerObject->SetActive(false);
      }
      h.StepSeconds(1.5);
      EXPECT_EQ(bay->GetComponent<parkwell::CheckInTriggerManager>()->FullyOccupied(), c.inside)
          << vehicle << " at z " << c.z << ", yaw " << c.yaw;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MarkedBay,
                         ::testing::Values(BayCase{"ParkingBay", 0, true}, BayCase{"ParkingBayReverse", 180, true},
                                           BayCase{"ParkingBayReverse", 0, false},
                                           BayCase{"ParkingBay", 180, false}));

}  // namespace
