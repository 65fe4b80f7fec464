// The multi-storey car park in play, in its shipped levels: its lifts carry the car the way they go after their
// start delay, a car that goes over a deck's edge fails the level, a bay on the way congratulates the player and
// hands the car back, a pillar between the camera and the car turns see-through, the display warns while the car
// is at the lift's shaft, the entrance's camera turns with the car coming in, and a marked bay's light turns
// green once the car is set in the bay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

using engine::Vec3;

namespace {

constexpr float kDeck = 4.2f;  // floor to floor

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

class CarPark : public ::testing::Test {
 protected:
  // The gameplay scene with hard parking level `index` (0-based) and the sedan.
  parkwell::GameManager& Load(int index, int vehicle = 1) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, 1);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, index);
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
    EXPECT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    EXPECT_TRUE(h.resources().errors().empty());
    gm = parkwell::GameManager::Instance();
    EXPECT_TRUE(gm && gm->selectedLevel);
    return *gm;
  }
  // Past the objective and the engine start, as a player taps them.
  void StartDriving() {
    h.Step(2);  // the manager's first frame stops the engine until the player starts it
    for (int frame = 0; frame < 600 && !gm->selectedVehicleController->engineRunning; ++frame) {
      h.Step();
      if (Shown(gm->objectiveContainer)) gm->OnObjectiveOk();
      if (Shown(gm->engineStartPanel) && gm->engineStartButton) gm->engineStartButton->Press();
    }
    h.StepSeconds(1);
    ASSERT_TRUE(gm->selectedVehicleController->engineRunning);
  }
  // Puts the car down at `at`, facing `yaw` degrees (0 along +z), at rest.
  void PutCar(Vec3 at, float yaw) {
    engine::Transform& car = gm->selectedVehicle->transform();
    car.SetPositionAndRotation(at, engine::EulerToQuat({0, yaw, 0}));
    gm->selectedVehicleRigidbody->SetVelocity({0, 0, 0});
    gm->selectedVehicleRigidbody->SetAngularVelocity({0, 0, 0});
  }
  float CarY() const { return gm->selectedVehicle->transform().position().y; }
  engine::SceneObject* Level(const std::string& path) const {
    engine::Transform* t = gm->selectedLevel->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }

  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
};

struct LiftCase {
  int index;           // 0-based hard parking level
  float from, to;      // heights the car boards at and leaves at
  float startDelay;    // seconds the platform stands still once it holds the car
};

class CarParkLift : public CarPark, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(CarParkLift, TheLiftCarriesTheCarItsWayAfterItsStartDelayAndTheLevelIsWon) {
  const LiftCase& c = GetParam();
  Load(c.index);
  engine::SceneObject* platform = Level("CarLift/Platform");
  ASSERT_NE(platform, nullptr);
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  const auto carried = [&] {  // a child of the platform or of its lift trigger
    for (const engine::Transform* t = gm->selectedVehicle->transform().parent(); t; t = t->parent()) {
      if (&t->sceneObject() == platform) return true;
    }
    return false;
  };
  while (!carried() && h.time().time < 60) h.Step();
  ASSERT_TRUE(carried()) << "the car came onto the platform and the lift took it";
  EXPECT_NEAR(CarY(), c.from, 0.3f);
  const float platformAtStart = platform->transform().position().y;
  h.StepSeconds(c.startDelay - 0.2f);
  EXPECT_NEAR(platform->transform().position().y, platformAtStart, 0.02f) << "it waits before it moves";
  h.StepSeconds(1.5);
  const float moved = platform->transform().position().y - platformAtStart;
  EXPECT_GT(moved * (c.to - c.from), 0.05f) << "then it moves the way it goes, the car with it";
  for (double end = h.time().time + 10; h.time().time < end && (carried() || !gm->selectedVehicleController->canControl);)
    h.Step();
  EXPECT_FALSE(carried());
  EXPECT_TRUE(gm->selectedVehicleController->canControl) << "the controls are back once it has arrived";
  EXPECT_NEAR(CarY(), c.to, 0.3f) << "the car stands at the other floor";
  while (!pilot->finished() && h.time().time < 200) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(1, c.index, pilot->outcome());
}

// Level 10: the lift played by its clip up; 12: the same lift down; 14: the goods lift moved by code; 15: the lift
// that its trigger calls, which leaves the controls to the driver.
INSTANTIATE_TEST_SUITE_P(Shipped, CarParkLift,
                         ::testing::Values(LiftCase{9, 0, kDeck, 1.5f}, LiftCase{11, kDeck, 0, 1.5f},
                                           LiftCase{13, 0, kDeck, 1.0f}, LiftCase{14, 0, kDeck, 1.0f}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.index + 1); });

struct FallCase {
  const char* what;
  int index;
  Vec3 at;
  float yaw;
  bool fails;
};

class CarParkFall : public CarPark, public ::testing::WithParamInterface<FallCase> {};

TEST_P(CarParkFall, GoingOverADecksEdgeFailsTheLevel) {
  const FallCase& c = GetParam();
  Load(c.index);
  StartDriving();
  PutCar(c.at, c.yaw);
  h.StepSeconds(4);
  EXPECT_EQ(Shown(gm->levelFailedState), c.fails) << c.what;
  EXPECT_EQ(gm->selectedVehicleController->canControl, !c.fails) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CarParkFall,
    ::testing::Values(FallCase{"over the parapet of level 8's deck, beside it", 7, {-36, 3.5f, -10}, -90, true},
                      FallCase{"off the roof's open east edge", 10, {31.5f, 2 * kDeck + 1, 0}, 90, true},
                      FallCase{"into the lift's shaft from deck 1 with the platform below", 9,
                               {-33.95f, kDeck + 0.6f, 0}, -90, true},
                      FallCase{"down on the roof, away from its edges", 10, {0, 2 * kDeck + 0.3f, 0}, 90, false}),
    [](const auto& info) { return "Case_" + std::to_string(info.index); });

// A bay on deck 1's east aisle on the way: pulling into it lifts the barrier past it; parked there, the player
// is congratulated while a camera flies on along the way; then the car is back under the player's control, as it
// was (no trailer), and the last bay shows and wins.
class CarParkBayOnTheWay : public CarPark, public ::testing::WithParamInterface<int> {};

TEST_P(CarParkBayOnTheWay, CongratulatesThenHandsTheCarBackAndTheLastBayWins) {
  const int index = GetParam();
  Load(index);
  engine::SceneObject* stop = Level("MidStop");
  engine::SceneObject* goal = Level("ParkingGoal");
  engine::SceneObject* scene = Level("CutScene/Mid");
  engine::SceneObject* dolly = Level("CutScene/Mid/DollyCamera");
  engine::SceneObject* boom = Level("BarrierOnTheWay/Boom");
  ASSERT_TRUE(stop && goal && scene && dolly && boom);
  EXPECT_FALSE(goal->activeInHierarchy()) << "the last bay shows only after the stop";
  const auto boomUp = [&] { return boom->transform().up().y < 0.2f; };  // turned up, about its hinge
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.StepSeconds(3);
  EXPECT_FALSE(boomUp()) << "the barrier past the bay is down until a car pulls in";
  while (!scene->activeInHierarchy() && !pilot->finished() && h.time().time < 120) h.Step();
  ASSERT_TRUE(scene->activeInHierarchy()) << "parked in the bay on deck 1, the middle cut scene plays";
  EXPECT_TRUE(boomUp()) << "the car pulling into the bay lifted the barrier on the way on";
  EXPECT_TRUE(Level("CutScene/Mid/Congrats")->activeInHierarchy());
  EXPECT_FALSE(stop->activeInHierarchy()) << "the stop is made once";
  EXPECT_FALSE(gm->camera->enabled());
  EXPECT_FALSE(gm->timeRunning) << "the clock stands while the player is congratulated";
  const Vec3 flightStart = dolly->transform().position();
  h.StepSeconds(2.5);
  EXPECT_GT(glm::distance(dolly->transform().position(), flightStart), 8.0f) << "the camera flies on the way on";

  h.StepSeconds(3);
  EXPECT_FALSE(scene->activeInHierarchy());
  EXPECT_TRUE(gm->selectedVehicle->activeSelf());
  EXPECT_TRUE(gm->camera->enabled());
  EXPECT_TRUE(gm->selectedVehicleController->canControl);
  EXPECT_EQ(gm->driveCanvasGroup->alpha, 1) << "the driving controls are back";
  EXPECT_TRUE(Shown(gm->inGameState));
  EXPECT_EQ(gm->selectedVehicleRigidbody->constraints, engine::kConstraintsNone);
  EXPECT_TRUE(gm->timeRunning);
  EXPECT_FALSE(gm->selectedVehicleMisc->trailerObject && gm->selectedVehicleMisc->trailerObject->activeSelf())
      << "a parking level's middle cut scene hangs no trailer on the car";
  EXPECT_TRUE(goal->activeInHierarchy());

  while (!pilot->finished() && h.time().time < 300) h.Step();
  EXPECT_TRUE(pilot->outcome().won) << parkwell::DescribeOutcome(1, index, pilot->outcome());
}

// Level 11 stops on the way up to the roof, level 16 on the way down to the ground floor.
INSTANTIATE_TEST_SUITE_P(Shipped, CarParkBayOnTheWay, ::testing::Values(10, 15),
                         [](const auto& info) { return "Level_" + std::to_string(info.param + 1); });

TEST_F(CarPark, APillarBetweenTheCameraAndTheCarTurnsSeeThroughAndBackWhenTheCarLeaves) {
  Load(8);  // level 9: back into the bay in front of a pillar
  StartDriving();
  engine::SceneObject* pillar = nullptr;
  for (engine::Transform* t : gm->selectedEnvironment->transform().Find("Pillars")->children()) {
    if (t->sceneObject().name() == "Pillar_0_N2") pillar = &t->sceneObject();
  }
  ASSERT_NE(pillar, nullptr);
  auto* look = pillar->GetComponent<engine::MeshRenderer>();
  const auto alpha = [&] { return look->sharedMaterial()->color().a; };
  EXPECT_EQ(alpha(), 1.0f);

  // Backed into the bay in front of it, the car faces the aisle; the camera behind it keeps its distance (it does
  // not close in in front of a see-through obstruction) and looks at the car through the pillar.
  const Vec3 bay(-2.8f, 0.05f, 6.25f);
  PutCar(bay, 180);
  h.StepSeconds(2);
  const Vec3 eye = gm->camera->transform().position();
  const Vec3 car = gm->selectedVehicle->transform().position() + Vec3(0, 0.8f, 0);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::PhysicsSystem::Of(h.world()).Raycast(eye, glm::normalize(car - eye), hit,
                                                           glm::length(car - eye), engine::kAllLayers,
                                                           engine::QueryTriggers::Ignore));
  EXPECT_EQ(&hit.collider->sceneObject(), pillar)
      << "the pillar stands between the camera and the car, not " << hit.collider->sceneObject().path();
  EXPECT_LT(alpha(), 0.5f) << "and lets the car be seen";

  PutCar({20, 0.05f, -1.5f}, 90);
  h.StepSeconds(1);
  EXPECT_EQ(alpha(), 1.0f) << "solid again once the car has gone";
}

// At the lift's shaft, on the forecourt and on deck 1, the display shows the warning sign while the car is
// there, and takes it away when the car has moved on.
TEST_F(CarPark, TheDisplayShowsTheWarningSignWhileTheCarIsAtTheLiftShaft) {
  Load(8);
  StartDriving();
  ASSERT_TRUE(gm->warningImage);
  const auto warned = [&] { return gm->warningImage->sceneObject().activeSelf(); };
  auto* sign = gm->warningImage.get();
  struct Spot {
    const char* where;
    Vec3 at;
  };
  for (const Spot& spot : {Spot{"on the forecourt", {-41.5f, 0.05f, 0}}, Spot{"on deck 1", {-26.0f, kDeck + 0.05f, 0}}}) {
    PutCar({0, 0.05f, -1.5f}, 90);
    h.StepSeconds(0.5);
    EXPECT_FALSE(warned()) << "in the aisle, away from the shaft";
    PutCar(spot.at, 90);
    h.StepSeconds(0.5);
    EXPECT_TRUE(warned()) << spot.where;
    EXPECT_EQ(sign->sprite, engine::BuiltinSprite("Sprites/Warning")) << spot.where;
  }
  PutCar({0, 0.05f, -1.5f}, 90);
  h.StepSeconds(0.5);
  EXPECT_FALSE(warned()) << "gone when the car has moved on";
}

// The security camera over the entrance looks out at the forecourt; as the car drives in it turns to the way
// the car goes, and it stays so once the car is too far away.
TEST_F(CarPark, TheEntranceCameraTurnsWithTheCarComingIn) {
  Load(8);
  engine::Transform* cctv = gm->selectedEnvironment->transform().Find("Decorations/EntranceCamera");
  ASSERT_NE(cctv, nullptr);
  const Vec3 out = cctv->forward();
  EXPECT_LT(out.x, -0.99f) << "out at the forecourt";
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  const auto carX = [&] { return gm->selectedVehicle->transform().position().x; };
  const auto away = [&] { return glm::distance(gm->selectedVehicle->transform().position(), cctv->position()); };
  ASSERT_GT(away(), 20.0f) << "the level starts out of its reach";
  while (away() > 20.5f && h.time().time < 30) {
    h.Step();
    EXPECT_LT(cctv->forward().x, -0.99f) << "still while the car is more than 20 m away";
  }
  while (carX() < -22 && h.time().time < 40) h.Step();
  const Vec3 turned = cctv->forward();
  EXPECT_GT(glm::dot(turned, gm->selectedVehicle->transform().forward()), 0.8f) << "the way the car goes";
  while (!pilot->finished() && h.time().time < 120) h.Step();
  EXPECT_TRUE(pilot->outcome().won);
}

// Hard 15's marked bay on deck 1 has a light under the deck above: white with its glow while it waits, green
// with the glow out once the car has been set in the bay.
TEST_F(CarPark, TheMarkedBaysLightTurnsGreenOnceTheCarIsSetInTheBay) {
  Load(14);
  engine::SceneObject* light = Level("BayLight");
  ASSERT_NE(light, nullptr);
  auto* lamp = light->GetComponent<engine::MeshRenderer>();
  engine::SceneObject* glow = Level("BayLight/Glow");
  ASSERT_TRUE(lamp && glow);
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.Step(2);
  EXPECT_EQ(lamp->material()->color(), engine::Color::White());
  EXPECT_TRUE(glow->activeSelf());
  while (!pilot->finished() && h.time().time < 120) {
    h.Step();
    if (lamp->material()->color() == engine::Color::Green()) break;
    ASSERT_TRUE(glow->activeSelf()) << "the glow goes only with the green";
  }
  EXPECT_EQ(lamp->material()->color(), engine::Color::Green());
  EXPECT_FALSE(glow->activeSelf());
  const Vec3 car = gm->selectedVehicle->transform().position();
  EXPECT_LT(glm::distance(Vec3(car.x, 0, car.z), Vec3(light->transform().position().x, 0, 6.25f)), 1.5f)
      << "set in the bay under the light";
  while (!pilot->finished() && h.time().time < 120) h.Step();
  EXPECT_TRUE(pilot->outcome().won);
  EXPECT_EQ(lamp->material()->color(), engine::Color::Green()) << "green until the scene reloads";
}

}  // namespace
