// The parking point: stay time and the five-second re-check, the facing thresholds, the win with its snap and
// effects, the wrong-way display, the reset after leaving, a point that cannot win; and the light pulse.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::ParkingPointBehaviour;

namespace {

// Each test starts a level, builds a bay with the fields it needs, steps a few frames and only
// then teleports the car in, so that the parking time counts from a known moment. Results are read
// from the point, the game manager and the bay's children. Start has to come first, because
// ParkCar works through gm.
class ParkingPoint : public GameplayFixture {
 protected:
  // A bay at (40, 0, 40) facing +Z with a trigger over it, and the vehicle spawned by a mode-0 start.
  ParkingPointBehaviour& MakePoint(const std::string& fields = "") {
    // `fields` is spliced in right after the arrowObj value, so a non-empty string has to begin
    // with a comma. The two markers lie 0.3 to either side of the bay's centre, so the car's final
    // x tells which one it was snapped to: 40.3 or 39.7.
    assets.Write("Props/Bay.json", R"({"name": "Bay", "position": [40, 0, 40], "children": [
      {"name": "Trigger", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "size": [4, 6, 6], "isTrigger": true},
        {"type": "ParkingPointBehaviour", "parkingDelay": 2, "winDelay": 0.5, "levelWinParticles": ["Confetti"],
         "arrowObj": "Arrow" )" + fields + R"(},
        {"type": "VehicleLightsBlink"}]},
      {"name": "Confetti"}, {"name": "Arrow"},
      {"name": "Forward", "position": [0.3, 0, 0.2]}, {"name": "Reverse", "position": [-0.3, 0, 0.2],
       "rotation": [0, 180, 0]}]})");
    // A test may call this twice and rewrite the same path with other fields; a prefab kept from
    // the first call would give the second bay the old ones.
    h.resources().ReleaseUnused();
    bay = engine::Instantiate(h.world(), "Props/Bay");
    return *bay->transform().Find("Trigger")->sceneObject().GetComponent<ParkingPointBehaviour>();
  }
  // Puts the car in the bay facing `yaw` degrees from the bay's forward.
  void ParkCar(float yaw) {
    auto* target = h.Create("Target");
    target->transform().SetPosition({40, 0, 40});
    target->transform().SetEulerAngles({0, yaw, 0});
    gm->ResetPlayerTransform(&target->transform());
    gm->selectedVehicleRigidbody->WakeUp();
  }
  engine::SceneObject* bay = nullptr;
};

}  // namespace

TEST(ParkingPointFacing, ThresholdsAreStrictAtBothEnds) {
  struct Case {
    float dot;
    bool same, opposite;
  };
  // For unit directions 0.5 is the cosine of 60 degrees. Both bounds are excluded, so 0.5 and 1.0
  // fail while 0.5001 and 0.9999 pass, and the negative band mirrors this. A car 10 degrees off
  // gives about 0.985, inside the band.
  for (const Case c : {Case{0.5f, false, false}, Case{0.5001f, true, false}, Case{1.0f, false, false},
                       Case{0.9999f, true, false}, Case{-0.5f, false, false}, Case{-0.5001f, false, true},
                       Case{-1.0f, false, false}, Case{0, false, false}}) {
    EXPECT_EQ(ParkingPointBehaviour::FacesSameWay(c.dot), c.same) << c.dot;
    EXPECT_EQ(ParkingPointBehaviour::FacesOppositeWay(c.dot), c.opposite) << c.dot;
  }
}

TEST_F(ParkingPoint, StandingInTheBayFacingItsWayWinsTheLevel) {
  Start(0);
  ParkingPointBehaviour& point = MakePoint(R"(, "direction": "Detect", "useVehicleLightBlinking": true,
                                              "vehicleForwardPosition": "Forward")");
  h.Step(3);
  EXPECT_FALSE(h.Find("Bay/Confetti")->activeSelf()) << "hidden before the first frame";
  ParkCar(10);
  h.StepSeconds(1.5);
  EXPECT_FALSE(point.isWining) << "not before the parking delay";
  // 1.5 + 1.0 = 2.5 seconds is past the parking delay of 2. The win delay of 0.5 comes on top, so
  // the reward is looked for after a further 0.6, at about 3.1 seconds.
  h.StepSeconds(1.0);
  EXPECT_TRUE(point.isWining);
  EXPECT_FALSE(h.Find("Bay/Arrow")->activeSelf());
  EXPECT_FALSE(gm->selectedVehicleController->canControl);
  EXPECT_NEAR(gm->selectedVehicle->transform().position().x, 40.3f, 1e-3) << "snapped onto the forward marker";
  h.StepSeconds(0.6);
  EXPECT_TRUE(gm->addCoins) << "LevelWin reported after the win delay";
  EXPECT_TRUE(h.Find("Bay/Confetti")->activeSelf());
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kFreezeAll);
  EXPECT_TRUE(gm->selectedVehicleMisc->cutSceneCameraObj.get() == nullptr ||
              !gm->selectedVehicleMisc->cutSceneCameraObj->activeSelf()) << "None: no cut-scene camera shown";
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kModeOneLevelsForm), 1);
}

TEST_F(ParkingPoint, FacingBackwardsShowsTheWrongWaySignAndChecksAgainEveryFiveSeconds) {
  Start(0);
  gm->wrongWay = h.Create("WrongWay");
  gm->wrongWay->SetActive(false);
  ParkingPointBehaviour& point = MakePoint(R"(, "direction": "Detect")");
  h.Step(3);
  ParkCar(180);
  // The first check falls at about 2 seconds and takes 5 off the elapsed time, leaving -3, so the
  // next is due at about 7. The steps look at 2.1 (sign on), 4.2 (off again) and 7.2 (on again).
  h.StepSeconds(2.1);
  EXPECT_TRUE(gm->wrongWay->activeSelf());
  EXPECT_FALSE(point.isWining);
  h.StepSeconds(2.1);
  EXPECT_FALSE(gm->wrongWay->activeSelf()) << "shown for two seconds";
  h.StepSeconds(3.0);
  EXPECT_TRUE(gm->wrongWay->activeSelf()) << "the next check, five seconds after the first";
  EXPECT_FALSE(gm->addCoins);
}

TEST_F(ParkingPoint, SidewaysIsNeverJudgedAndNoneDirectionSnapsBackwardsCarsToTheReverseMarker) {
  Start(0);
  ParkingPointBehaviour& sideways = MakePoint(R"(, "direction": "Detect")");
  h.Step(3);
  ParkCar(90);
  h.StepSeconds(8);
  EXPECT_FALSE(sideways.isWining);
  EXPECT_FALSE(gm->addCoins);
  // The second bay stands on the same spot, so the first has to be gone before it is made.
  // `sideways` refers into the destroyed bay and must not be used from here on.
  h.world().Destroy(bay);
  h.Step();
  ParkingPointBehaviour& any = MakePoint(R"(, "vehicleForwardPosition": "Forward",
                                          "vehicleReversePosition": "Reverse", "useReverseTopDownCutScene": true)");
  h.Step(3);
  ParkCar(175);
  h.StepSeconds(2.6);
  EXPECT_TRUE(any.isWining);
  EXPECT_NEAR(gm->selectedVehicle->transform().position().x, 39.7f, 1e-3) << "the reverse marker";
  EXPECT_EQ(any.cutScene, parkwell::CutSceneCameraDropDown::TopDownReverse);
}

TEST_F(ParkingPoint, LeavingResetsAfterHalfASecondAndAMidPointOnlyStartsItsCamera) {
  Start(0);
  ParkingPointBehaviour& point = MakePoint(R"(, "canWin": false, "cutScene": "RotateAround")");
  h.Step(3);
  gm->UseTimer = true;
  gm->timeRunning = true;
  ParkCar(0);
  h.StepSeconds(2.2);
  EXPECT_FALSE(gm->timeRunning) << "judged as parked: the clock stops";
  EXPECT_FALSE(point.isWining) << "a point that cannot win reports nothing";
  EXPECT_FALSE(gm->addCoins);
  auto* away = h.Create("Away");
  away->transform().SetPosition({-40, 0, -40});
  gm->ResetPlayerTransform(&away->transform());
  h.StepSeconds(0.3);
  // The check at 2 seconds leaves about -3, so the time is negative here and the test asks for
  // "not 0" rather than "above 0".
  EXPECT_NE(point.elapsed, 0) << "not reset yet (the check took five seconds off it)";
  h.StepSeconds(0.4);
  EXPECT_EQ(point.elapsed, 0);
  EXPECT_TRUE(gm->timeRunning);
  EXPECT_TRUE(h.Find("Bay/Arrow")->activeSelf());
}

TEST(VehicleLightsBlinkTest, PulsesBetweenZeroAndHalfOncePerSecond) {
  parkwell::VehicleLightsBlink blink;
  EXPECT_FLOAT_EQ(blink.Brightness(0), 0);
  EXPECT_FLOAT_EQ(blink.Brightness(0.5), 0.5f);
  EXPECT_FLOAT_EQ(blink.Brightness(0.25), 0.25f);
  EXPECT_FLOAT_EQ(blink.Brightness(1.0), 0);
  // 10.75 is three quarters through a one-second pulse, on the way down: 1 - 0.75 = 0.25, the same
  // as a quarter of the way up.
  EXPECT_FLOAT_EQ(blink.Brightness(10.75), 0.25f);
}

// The shipped vehicles' head and brake lights glow at rest; a pulse (one per hurdle hit, several may overlap)
// must give each light back its own glow, not leave it dark for the rest of the level.
TEST_F(ParkingPoint, ThePulseReturnsEachLightToItsRestingGlowAlsoWhenPulsesOverlap) {
  Start(0);
  parkwell::VehicleMisc& misc = *gm->selectedVehicleMisc;
  auto flare = [&](const char* name, float rest) {
    auto* l = h.Create(name, gm->selectedVehicle.get())->AddComponent<engine::LensFlare>();
    l->brightness = rest;
    return engine::Ref<engine::LensFlare>(l);
  };
  misc.headLightLensFlare_1 = flare("Head1", 0.7f);
  misc.headLightLensFlare_2 = flare("Head2", 0.7f);
  misc.brakeLightLensFlare_1 = flare("Brake1", 0.35f);
  misc.brakeLightLensFlare_2 = flare("Brake2", 0.35f);
  auto* hurdleA = h.CreateWith<parkwell::VehicleLightsBlink>("HurdleA");
  auto* hurdleB = h.CreateWith<parkwell::VehicleLightsBlink>("HurdleB");
  hurdleA->StartVehicleLightsBlinking();
  h.StepSeconds(0.3);
  EXPECT_LE(misc.headLightLensFlare_1->brightness, 0.5f) << "pulsing";
  hurdleB->StartVehicleLightsBlinking();  // a second hit while the first pulse runs
  h.StepSeconds(3);
  hurdleA->StartVehicleLightsBlinking();  // and a third on the same hurdle
  h.StepSeconds(12);
  EXPECT_FLOAT_EQ(misc.headLightLensFlare_1->brightness, 0.7f);
  EXPECT_FLOAT_EQ(misc.headLightLensFlare_2->brightness, 0.7f);
  EXPECT_FLOAT_EQ(misc.brakeLightLensFlare_1->brightness, 0.35f);
  EXPECT_FLOAT_EQ(misc.brakeLightLensFlare_2->brightness, 0.35f);
}
