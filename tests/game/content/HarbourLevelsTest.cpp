// The harbour's hazards and gadgets as a player meets them in the shipped cargo levels played there: the water
// beyond the open quay edges, the crates that fail the level once on the ground, the cargo swap of a middle cut
// scene, the yard crane's crossing whose door trigger lowers and lifts the barriers and whose load sounds and
// flashes its warning over the road, a heap of cartons the car clears away, the kiosk's glass, the barrier that
// honks as it gives way, a crate that falls off a stack as the car passes, and the pier's curtain that closes
// behind the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/gadgets/CraneBehaviour.h"
#include "game/gadgets/DoorTriggerBehaviour.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/rules/Interactables.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

constexpr int kPickup = 3;  // the vehicle that tows the trailer

class HarbourLevel : public ::testing::Test {
 protected:
  // Cargo level `number` (as the player counts them) with `vehicle`, loaded in the gameplay scene.
  void Load(int number, int vehicle = kPickup) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, 2);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, number - 1);
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    gm = parkwell::GameManager::Instance();
    ASSERT_TRUE(gm && gm->selectedLevel && gm->selectedVehicle && gm->levelInfo);
    ASSERT_EQ(gm->levelInfo->environmentPath, "Environment/HarbourEnvironment");
    h.Step(3);
  }
  engine::SceneObject* InLevel(const std::string& path) const {
    engine::Transform* t = gm->selectedLevel->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  // Puts the vehicle down at (x, z) facing `yaw` and sets it rolling at `speed` m/s the way it faces.
  void Drop(float x, float z, float yaw, float speed = 0, float height = 0.3f) {
    gm->selectedVehicle->transform().SetPosition({x, height, z});
    gm->selectedVehicle->transform().SetRotation(engine::Quat(glm::radians(Vec3(0, yaw, 0))));
    gm->selectedVehicleRigidbody->SetAngularVelocity({0, 0, 0});
    gm->selectedVehicleRigidbody->SetVelocity(
        Vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * speed);
  }
  // The name of the clip the sound manager's effects source holds ("" for none).
  static std::string LastEffect() {
    parkwell::SoundManager* sound = parkwell::SoundManager::Instance();
    return sound && sound->sfxAudioSource && sound->sfxAudioSource->clip() ? sound->sfxAudioSource->clip()->name()
                                                                           : "";
  }
  // The failure panel shows two seconds after a failure report.
  bool FailedWithin(double seconds) {
    h.StepSeconds(seconds);
    return gm->levelFailedState && gm->levelFailedState->activeInHierarchy();
  }

  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
};

// ---------------------------------------------------------------- the water

struct Edge {
  const char* where;
  float x, z, yaw;  // a standing car close to the edge, facing the water
};

class HarbourEdge : public HarbourLevel, public ::testing::WithParamInterface<Edge> {};

TEST_P(HarbourEdge, ACarAtTheEdgeIsFineAndOneThatDrivesOffIntoTheWaterFailsTheLevel) {
  Load(9);
  const Edge& e = GetParam();
  Drop(e.x, e.z, e.yaw);
  EXPECT_FALSE(FailedWithin(3)) << "standing on the quay beside the water " << e.where;
  // On between the bollards and over the edge.
  const float yaw = glm::radians(e.yaw);
  Drop(e.x + std::sin(yaw) * 5, e.z + std::cos(yaw) * 5, e.yaw, 3, 0.6f);
  EXPECT_TRUE(FailedWithin(4)) << "in the water " << e.where;
  EXPECT_LT(gm->selectedVehicle->transform().position().y, -0.5f) << "it fell";
}

INSTANTIATE_TEST_SUITE_P(Harbour, HarbourEdge,
                         ::testing::Values(Edge{"off the quay", -36, 26, 0}, Edge{"off the pier's side", 6, 46, 90},
                                           Edge{"off the pier's head", -4, 71, 0}),
                         [](const auto& info) {
                           std::string n = info.param.where;
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return n;
                         });

// ---------------------------------------------------------------- loose crates

TEST_F(HarbourLevel, CratesStandingOnTheirPalletsAreFineAndOneKnockedToTheGroundFailsTheLevel) {
  Load(13);
  engine::SceneObject* stack = InLevel("CratesWest/Stack_1");
  ASSERT_NE(stack, nullptr);
  const Vec3 at = stack->transform().position();
  EXPECT_FALSE(FailedWithin(3)) << "crates at rest on a pallet";
  // A car that swerves off the aisle into the stack, at a walking pace.
  Drop(at.x + 4.5f, at.z, -90, 4);
  EXPECT_TRUE(FailedWithin(5)) << "a crate on the ground";
  const Vec3 crate = InLevel("CratesWest/Stack_1/Crate_0")->transform().position();
  EXPECT_GT(glm::distance(Vec3(crate.x, 0, crate.z), Vec3(at.x, 0, at.z)), 0.8f) << "pushed off its pallet";
}

// ---------------------------------------------------------------- the cargo swap

struct Swap {
  int level;
  bool towingBefore;
};

class HarbourSwap : public HarbourLevel, public ::testing::WithParamInterface<Swap> {};

// The autopilot drives to the crane's bay; standing there starts the middle cut scene, which hides the car and
// the bay and shows the crane's scene; when it ends the car is back, the trailer swapped, the goal shown.
TEST_P(HarbourSwap, TheMiddleCutSceneSwapsTheTrailerAndTheRunGoesOnToTheGoal) {
  Load(GetParam().level);
  engine::SceneObject* trailer = gm->selectedVehicleMisc->trailerObject.get();
  ASSERT_NE(trailer, nullptr);
  engine::SceneObject* stop = InLevel("MidStop");
  engine::SceneObject* goal = InLevel("ParkingGoal");
  engine::SceneObject* scene = InLevel("CutScene/Mid");
  ASSERT_TRUE(stop && goal && scene);
  EXPECT_EQ(trailer->activeSelf(), GetParam().towingBefore);
  EXPECT_FALSE(goal->activeInHierarchy()) << "the goal shows only after the swap";

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  while (!scene->activeInHierarchy() && !pilot->finished() && h.time().time < 120) h.Step();
  ASSERT_TRUE(scene->activeInHierarchy()) << "the cut scene started in the bay";
  EXPECT_FALSE(gm->selectedVehicle->activeSelf()) << "the car is hidden while the crane works";
  EXPECT_FALSE(stop->activeInHierarchy());
  EXPECT_FALSE(gm->camera->enabled()) << "the cut scene's camera shows it";
  EXPECT_EQ(trailer->activeSelf(), GetParam().towingBefore) << "not swapped yet";

  h.StepSeconds(5.5);
  EXPECT_FALSE(scene->activeInHierarchy());
  EXPECT_TRUE(gm->selectedVehicle->activeSelf());
  EXPECT_TRUE(gm->camera->enabled());
  EXPECT_EQ(trailer->activeSelf(), !GetParam().towingBefore) << "swapped";
  EXPECT_TRUE(goal->activeInHierarchy());
  EXPECT_FALSE(gm->levelFailedState->activeInHierarchy()) << "hiding the car is not leaving the port";

  while (!pilot->finished() && h.time().time < 300) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(2, GetParam().level - 1, pilot->outcome());
  EXPECT_EQ(trailer->activeSelf(), !GetParam().towingBefore) << "won with the trailer as the swap left it";
  EXPECT_TRUE(InLevel("CutScene/End")->activeInHierarchy()) << "the end cut scene plays the win";
}

INSTANTIATE_TEST_SUITE_P(Harbour, HarbourSwap,
                         ::testing::Values(Swap{10, true}, Swap{15, false}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

// ---------------------------------------------------------------- the yard crane's crossing

TEST_F(HarbourLevel, TheCraneCrossingsDoorTriggerLowersTheBarriersWhileTheLoadCrossesAndLiftsThemAfter) {
  Load(12);
  auto* door = InLevel("YardCrane/CrossingTrigger")->GetComponent<parkwell::DoorTriggerBehaviour>();
  auto* crane = InLevel("YardCrane")->GetComponent<parkwell::CraneBehaviour>();
  ASSERT_TRUE(door && crane);
  engine::SceneObject* load = crane->propObjs.at(0).get();
  engine::SceneObject* boom = InLevel("YardCrane/Barriers/West/Boom");
  ASSERT_TRUE(load && boom);
  const engine::Transform* arm = &boom->transform();
  const auto armDegrees = [&] { return glm::degrees(std::asin(std::clamp(arm->right().y, -1.0f, 1.0f))); };
  const auto loadZ = [&] { return load->transform().position().z; };

  // Lifted in the yard, the load is on its way; the road is still open.
  EXPECT_FALSE(load->activeInHierarchy());
  while (!load->activeInHierarchy() && h.time().time < 15) h.Step();
  h.StepSeconds(1.0);
  EXPECT_TRUE(load->activeInHierarchy());
  EXPECT_TRUE(door->deathTriggerActiveState);
  EXPECT_GT(armDegrees(), 80);
  // Coming over the road (z 6 to 16): closed, the arms down.
  while (loadZ() < 8 && h.time().time < 40) h.Step();
  h.StepSeconds(0.5);
  EXPECT_FALSE(door->deathTriggerActiveState);
  EXPECT_NEAR(armDegrees(), 0, 3);
  EXPECT_EQ(door->deathTrigger.get(), load->GetComponent<parkwell::DeathTriggerBehaviour>());
  // Across and set down: open again, and it stays open while the trolley runs back empty.
  while (load->activeInHierarchy() && h.time().time < 40) h.Step();
  h.StepSeconds(1.5);
  EXPECT_TRUE(door->deathTriggerActiveState);
  EXPECT_GT(armDegrees(), 80);
  h.StepSeconds(8);
  EXPECT_TRUE(door->deathTriggerActiveState) << "the empty hook closes nothing";
  EXPECT_FALSE(gm->levelFailedState->activeInHierarchy());
}

// A careful driver comes up to the crossing while the crane has its load on the hook: it stands at the
// barriers until the load is over and set down, and is never under it.
TEST_F(HarbourLevel, TheAutopilotWaitsAtTheCrossingWhileTheCraneCarriesItsLoadAndIsNeverUnderIt) {
  Load(12);
  auto* crane = InLevel("YardCrane")->GetComponent<parkwell::CraneBehaviour>();
  ASSERT_NE(crane, nullptr);
  engine::SceneObject* load = crane->propObjs.at(0).get();
  const float craneX = InLevel("YardCrane")->transform().position().x;
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  bool waited = false, underLoad = false;
  while (!pilot->finished() && h.time().time < 200) {
    h.Step();
    const Vec3 car = gm->selectedVehicle->transform().position();
    const float speed = glm::length(gm->selectedVehicleRigidbody->velocity());
    if (load->activeInHierarchy()) {
      waited = waited || (speed < 0.2f && car.x > craneX - 18 && car.x < craneX - 6);
      const float z = load->transform().position().z;
      underLoad = underLoad || (std::abs(car.x - craneX) < 4 && z > 2 && z < 20);
    }
  }
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(2, 11, pilot->outcome());
  EXPECT_TRUE(waited) << "stood at the barriers while the load was on the hook";
  EXPECT_FALSE(underLoad);
}

// ---------------------------------------------------------------- a heap of empty cartons

// No obstacle: the car drives through the heap in the aisle, which its events knock down and clear away, and
// the run goes on at full health.
TEST_F(HarbourLevel, TheCarDrivesThroughTheHeapOfCartonsAndClearsItAway) {
  Load(14, 0);
  ASSERT_NE(InLevel("Cartons"), nullptr);
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.StepSeconds(3);
  EXPECT_NE(InLevel("Cartons"), nullptr) << "there until a car comes into it";
  while (!pilot->finished() && h.time().time < 200) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(2, 13, pilot->outcome());
  EXPECT_EQ(InLevel("Cartons"), nullptr) << "cleared";
  EXPECT_FLOAT_EQ(pilot->outcome().health, 1.0f);
}

// ---------------------------------------------------------------- the kiosk's glass

TEST_F(HarbourLevel, DrivingIntoTheKiosksFrontPaneBreaksItAndItsShardsGoSoonAfter) {
  Load(13, 0);
  engine::SceneObject* pane = InLevel("Kiosk/Glass");
  engine::SceneObject* shards = InLevel("Kiosk/BrokenGlass");
  ASSERT_TRUE(pane && shards);
  h.Step(2);
  EXPECT_FALSE(shards->activeSelf()) << "hidden until the pane breaks";
  const Vec3 at = pane->transform().position();
  const Vec3 out = pane->transform().forward() * -1.0f;  // the pane's outer side
  const float yaw = glm::degrees(std::atan2(-out.x, -out.z));
  Drop(at.x + out.x * 5, at.z + out.z * 5, yaw, 3);
  for (int i = 0; i < 200 && InLevel("Kiosk/Glass"); ++i) h.Step();
  EXPECT_EQ(InLevel("Kiosk/Glass"), nullptr) << "the pane is gone";
  ASSERT_NE(InLevel("Kiosk/BrokenGlass"), nullptr);
  EXPECT_TRUE(InLevel("Kiosk/BrokenGlass")->activeSelf()) << "its shards show";
  h.StepSeconds(1.7);
  EXPECT_EQ(InLevel("Kiosk/BrokenGlass"), nullptr) << "and are cleared away";
}

// The load warns whoever waits at the crossing: as it comes over the road's edge it sounds the horn and its
// container flashes amber, then it is back to its own red.
TEST_F(HarbourLevel, TheCraneLoadSoundsItsHornAndFlashesAmberAsItComesOverTheRoad) {
  Load(12);
  engine::SceneObject* load = InLevel("YardCrane/Beam/Trolley/Load");
  ASSERT_NE(load, nullptr);
  auto* warning = load->GetComponent<parkwell::ObstacleBehaviour>();
  auto* paint = load->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(warning && paint);
  while (!load->activeInHierarchy() && h.time().time < 15) h.Step();
  h.Step(2);
  const engine::Color red = paint->material()->color();
  EXPECT_EQ(red, warning->defaultColor);
  EXPECT_EQ(LastEffect().rfind("Horn_", 0), std::string::npos) << "quiet on its way to the road";
  float amber = 0;  // how far the colour came towards the warning colour
  bool honked = false;
  while (load->transform().position().z < 14 && h.time().time < 40) {
    h.Step();
    const engine::Color c = paint->material()->color();
    amber = std::max(amber, (c.g - red.g) / (warning->obstacleCollisionColor.g - red.g));
    honked = honked || LastEffect().rfind("Horn_", 0) == 0;
  }
  EXPECT_TRUE(honked);
  EXPECT_GT(amber, 0.9f) << "it flashed the warning colour";
  // It warns again at the far edge and is set down during that warning: it shows its own red when the crane
  // lifts it again.
  while (load->activeInHierarchy() && h.time().time < 40) h.Step();
  while (!load->activeInHierarchy() && h.time().time < 80) h.Step();
  ASSERT_TRUE(load->activeInHierarchy());
  EXPECT_EQ(paint->material()->color(), red) << "its own colour again";
}

// The give-way barrier is a warning as well as a door: the car's push sets off its honk and flashes its post,
// and the run goes on to the bay at full health. Further on, a crate left loose high on a container stack tips
// off as the car comes near, lands beside the aisle and not on the car, and is gone 7 seconds later.
TEST_F(HarbourLevel, TheBarrierHonksAsItGivesWayAndACrateFallsBesideTheAisleAsTheCarPasses) {
  Load(13, 0);
  engine::SceneObject* barrier = InLevel("GiveWayBarrier");
  engine::SceneObject* crate = InLevel("FallingCrate");
  ASSERT_TRUE(barrier && crate);
  auto* warning = barrier->GetComponent<parkwell::ObstacleBehaviour>();
  auto* post = barrier->GetComponent<engine::MeshRenderer>();
  auto* crateLook = crate->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(warning && post && crateLook);
  const Vec3 high = crate->transform().position();
  engine::Ref<engine::SceneObject> crateRef(crate);
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.Step();
  EXPECT_FALSE(crateLook->enabled()) << "hidden on the stack";
  bool flashed = false, honked = false;
  double dropped = -1, gone = -1;
  float lowest = high.y, nearest = 1e9f;
  while (!pilot->finished() && h.time().time < 120) {
    h.Step();
    flashed = flashed || post->material()->color() != warning->defaultColor;
    honked = honked || LastEffect().rfind("Horn_", 0) == 0;
    if (!crateRef) {
      if (gone < 0) gone = h.time().time;
      continue;
    }
    if (dropped < 0 && crateLook->enabled()) dropped = h.time().time;
    if (dropped >= 0) {
      const Vec3 at = crateRef->transform().position();
      const Vec3 car = gm->selectedVehicle->transform().position();
      lowest = std::min(lowest, at.y);
      nearest = std::min(nearest, glm::distance(Vec3(at.x, 0, at.z), Vec3(car.x, 0, car.z)));
    }
  }
  EXPECT_TRUE(flashed && honked) << "the barrier's warning";
  ASSERT_GE(dropped, 0) << "the crate fell";
  EXPECT_LT(lowest, 1.0f) << "down on the ground";
  EXPECT_GT(nearest, 1.8f) << "beside the car, not on it";
  EXPECT_NEAR(gone, dropped + 7, 0.1) << "gone 7 s after the car came near";
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(2, 12, pilot->outcome());
  EXPECT_FLOAT_EQ(pilot->outcome().health, 1.0f);
}

// The strip curtain across the pier's way on lets the car through and closes behind it once the car is wholly
// past, without a jolt; a car that turns back meets it solid.
TEST_F(HarbourLevel, ThePiersCurtainLetsTheCarThroughAndClosesBehindIt) {
  Load(9, 0);
  auto* curtain = InLevel("PierGate/Curtain")->GetComponent<engine::BoxCollider>();
  ASSERT_NE(curtain, nullptr);
  const float gateZ = InLevel("PierGate")->transform().position().z;
  EXPECT_TRUE(curtain->isTrigger);
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  float fastest = 0;  // sideways or upwards speed while passing: a car thrown out of the box would show it
  while (gm->selectedVehicle->transform().position().z < gateZ + 8 && h.time().time < 60) {
    h.Step();
    const Vec3 car = gm->selectedVehicle->transform().position();
    const Vec3 v = gm->selectedVehicleRigidbody->velocity();
    if (std::abs(car.z - gateZ) < 1.5f) {
      EXPECT_TRUE(curtain->isTrigger) << "open while the car is in it";
      fastest = std::max({fastest, std::abs(v.x), std::abs(v.y)});
    }
  }
  EXPECT_LT(fastest, 2.0f) << "the car went through smoothly";
  EXPECT_FALSE(curtain->isTrigger) << "closed behind the car";
  h.world().Destroy(&pilot->sceneObject());
  // Back towards the quay: the curtain stops the car.
  Drop(0, gateZ + 5, 180, 4);
  h.StepSeconds(2);
  EXPECT_GT(gm->selectedVehicle->transform().position().z, gateZ) << "still on the pier's side";
}

}  // namespace
