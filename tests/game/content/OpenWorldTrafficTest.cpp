// The free-drive city's traffic in the shipped open world: every signal, sign, camera, patrol car and pedestrian
// comes with what it needs and stands where it rules; the patrol cars keep to their lanes round their loops and
// wait at lights; the places the player starts from stay clear; and in the shipped gameplay scene running a red
// light costs health, the one-way street punishes coming in the wrong way but not driving it the right way, and a
// pedestrian sets off walking, legs swinging, when the car comes near.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/rules/npc/TrafficCarDriver.h"
#include "game/rules/npc/Walkers.h"
#include "game/rules/Health.h"
#include "game/rules/RoadSigns.h"
#include "game/rules/TrafficLights.h"
#include "game/rules/WrongWayAndSpeed.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

constexpr const char* kOpenWorld = "Levels/TrafficMode/OpenWorld";
// The largest vehicle (the pickup): half its width and length, with a little room.
constexpr float kHalfWidth = 1.08f;
constexpr float kHalfLength = 2.75f;

// What the surface under a point is: the tag of the first solid collider straight below it that is not a moving
// car (a patrol may be passing over the point).
std::string SurfaceUnder(engine::PhysicsSystem& physics, const Vec3& at) {
  Vec3 from(at.x, 4, at.z);
  engine::RaycastHit hit;
  while (physics.Raycast(from, {0, -1, 0}, hit, 10, engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    if (!hit.collider->attachedRigidbody()) return hit.collider->sceneObject().tag();
    from = hit.point - Vec3(0, 0.01f, 0);
  }
  return "nothing";
}

// The open world on its own (its city and traffic, no game around it).
class OpenWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    h.UseAssets(testing_support::AssetsDir());
    root = engine::Instantiate(h.world(), kOpenWorld);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
    h.Step(3);  // a fixed step or two, so the colliders are in the physics world
  }
  engine::PhysicsSystem& physics() { return engine::PhysicsSystem::Of(h.world()); }
  engine::Transform& traffic() { return *root->transform().Find("Traffic"); }

  testing_support::Harness h;
  engine::SceneObject* root = nullptr;
};

TEST_F(OpenWorld, LoadsWithItsTrafficWiredAndEveryRuleOnTheRoad) {
  ASSERT_NE(root->transform().Find("Traffic"), nullptr);
  auto lights = root->GetComponentsInChildren<parkwell::TrafficLights>();
  ASSERT_FALSE(lights.empty());
  for (parkwell::TrafficLights* light : lights) {
    SCOPED_TRACE(light->sceneObject().path());
    ASSERT_TRUE(light->redLight && light->yellowLight && light->greenLight && light->trafficBarrier);
    ASSERT_TRUE(light->trafficLightCamera);
    auto* camera = light->trafficLightCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->targetTexture) << "the close-up draws into a picture for the display, not the screen";
    EXPECT_FALSE(light->trafficLightCamera->activeSelf());
    // The cycle runs: exactly one lamp is lit.
    EXPECT_EQ(light->redLight->activeSelf() + light->yellowLight->activeSelf() + light->greenLight->activeSelf(), 1);
  }
  for (auto* sign : root->GetComponentsInChildren<parkwell::StopSignBehaviour>()) EXPECT_TRUE(sign->stopSprite);
  for (auto* sign : root->GetComponentsInChildren<parkwell::YieldSignBehaviour>()) EXPECT_TRUE(sign->yieldSprite);
  for (auto* way : root->GetComponentsInChildren<parkwell::DoubleWayBehaviour>()) EXPECT_TRUE(way->doubleWaySprite);
  for (auto* camera : root->GetComponentsInChildren<parkwell::SpeedTest>()) {
    ASSERT_TRUE(camera->speedText && camera->rewardtext);
    EXPECT_EQ(camera->speedText->text, "60");
    EXPECT_EQ(camera->rewardtext->text, "50");
  }
  EXPECT_FALSE(root->GetComponentsInChildren<parkwell::StopSignBehaviour>().empty());
  EXPECT_FALSE(root->GetComponentsInChildren<parkwell::YieldSignBehaviour>().empty());
  EXPECT_FALSE(root->GetComponentsInChildren<parkwell::DoubleWayBehaviour>(true).empty());
  EXPECT_FALSE(root->GetComponentsInChildren<parkwell::SpeedTest>().empty());

  // Every rule's volume is a trigger whose middle lies over the road, not the pavement.
  std::vector<engine::Behaviour*> rules;
  for (auto* b : lights) rules.push_back(b);
  for (auto* b : root->GetComponentsInChildren<parkwell::StopSignBehaviour>()) rules.push_back(b);
  for (auto* b : root->GetComponentsInChildren<parkwell::YieldSignBehaviour>()) rules.push_back(b);
  for (auto* b : root->GetComponentsInChildren<parkwell::DoubleWayBehaviour>(true)) rules.push_back(b);
  for (auto* b : root->GetComponentsInChildren<parkwell::SpeedTest>()) rules.push_back(b);
  for (engine::Behaviour* rule : rules) {
    SCOPED_TRACE(rule->sceneObject().path());
    auto* volume = rule->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_EQ(SurfaceUnder(physics(), rule->transform().TransformPoint(volume->center)), "Road");
  }

  // Walkers and patrols have every marker of their routes.
  auto walkers = root->GetComponentsInChildren<parkwell::NPCBehaviour>();
  auto patrols = root->GetComponentsInChildren<parkwell::NPCWaypointFollow>();
  ASSERT_FALSE(walkers.empty());
  ASSERT_FALSE(patrols.empty());
  for (auto* walker : walkers) {
    ASSERT_GE(walker->CountWaypoints(), 2);
    for (const auto& marker : walker->wayPoints) EXPECT_TRUE(marker) << walker->sceneObject().path();
  }
  for (auto* patrol : patrols) {
    ASSERT_GE(patrol->CountWaypoints(), 4);
    for (const auto& marker : patrol->wayPoints) EXPECT_TRUE(marker) << patrol->sceneObject().path();
  }
}

// The cargo levels share the city: the traffic lives under the open world only.
TEST(CityEnvironment, CarriesNoTrafficOfItsOwn) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  engine::SceneObject* city = engine::Instantiate(h.world(), "Environment/EuroCityEnvironment");
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->GetComponentsInChildren<parkwell::TrafficLights>(true).empty());
  EXPECT_TRUE(city->GetComponentsInChildren<parkwell::NPCWaypointFollow>(true).empty());
  EXPECT_TRUE(city->GetComponentsInChildren<parkwell::NPCBehaviour>(true).empty());
  EXPECT_TRUE(city->GetComponentsInChildren<parkwell::StopSignBehaviour>(true).empty());
}

// The distance from `p` to the closed polyline through `points`, on the ground plane.
float DistanceToLoop(const Vec3& p, const std::vector<Vec3>& points) {
  float best = 1e9f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const engine::Vec2 a(points[i].x, points[i].z), b(points[(i + 1) % points.size()].x,
                                                        points[(i + 1) % points.size()].z);
    const engine::Vec2 q(p.x, p.z), ab = b - a;
    const float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, glm::distance(q, a + ab * t));
  }
  return best;
}

TEST_F(OpenWorld, PatrolCarsDriveRoundTheirLoopsOnTheRoadFacingTheWayTheyGoAndPassNoSpawn) {
  struct Patrol {
    parkwell::NPCWaypointFollow* car;
    std::vector<Vec3> loop;
    Vec3 start, last;
    float travelled = 0;
  };
  std::vector<Patrol> patrols;
  for (auto* car : root->GetComponentsInChildren<parkwell::NPCWaypointFollow>()) {
    Patrol p{car, {}, car->transform().position(), car->transform().position()};
    for (const auto& marker : car->wayPoints) p.loop.push_back(marker->position());
    patrols.push_back(p);
  }
  ASSERT_FALSE(patrols.empty());
  // Each loop runs on the road all the way round, with room for a car's width either side of its line.
  for (const Patrol& p : patrols) {
    for (std::size_t i = 0; i < p.loop.size(); ++i) {
      const Vec3 a = p.loop[i], b = p.loop[(i + 1) % p.loop.size()];
      const Vec3 side = glm::normalize(glm::cross(b - a, Vec3(0, 1, 0))) * kHalfWidth;
      for (float t = 0; t <= 1; t += 0.1f) {
        const Vec3 at = a + (b - a) * t;
        for (const Vec3& edge : {at - side, at, at + side}) {
          ASSERT_EQ(SurfaceUnder(physics(), edge), "Road")
              << p.car->sceneObject().path() << " near (" << edge.x << ", " << edge.z << ")";
        }
      }
    }
  }
  std::vector<Vec3> spawns;
  auto* info = root->GetComponent<parkwell::LevelInfo>();
  for (const auto& s : info->spawnPositions) spawns.push_back(s->position());

  // Forty seconds: each car goes more than once round its loop, waiting at lights on the way.
  bool waited = false;
  const double end = h.time().time + 40;
  while (h.time().time < end) {
    h.Step(4);
    for (Patrol& p : patrols) {
      auto* driver = p.car->sceneObject().GetComponent<parkwell::TrafficCarDriver>();
      ASSERT_NE(driver, nullptr);
      waited = waited || driver->holding();
      SCOPED_TRACE(p.car->sceneObject().path());
      const engine::Transform& t = p.car->transform();
      const Vec3 now = t.position();
      ASSERT_LT(DistanceToLoop(now, p.loop), 0.3f) << "keeps to its line at (" << now.x << ", " << now.z << ")";
      const Vec3 moved(now.x - p.last.x, 0, now.z - p.last.z);
      if (glm::length(moved) > 0.05f) {
        ASSERT_GT(glm::dot(glm::normalize(moved), t.forward()), 0.8f) << "nose first, at (" << now.x << ", "
                                                                       << now.z << ")";
      }
      for (const Vec3& spawn : spawns) {
        ASSERT_GT(glm::distance(Vec3(now.x, 0, now.z), Vec3(spawn.x, 0, spawn.z)), 4.5f)
            << "drives into the car waiting at (" << spawn.x << ", " << spawn.z << ")";
      }
      p.travelled += glm::length(moved);
      p.last = now;
    }
  }
  EXPECT_TRUE(waited) << "the loops pass lights, which are not green two thirds of the time";
  for (const Patrol& p : patrols) {
    float round = 0;
    for (std::size_t i = 0; i < p.loop.size(); ++i) round += glm::distance(p.loop[i], p.loop[(i + 1) % p.loop.size()]);
    EXPECT_GT(p.travelled, round) << p.car->sceneObject().path() << " went once round";
  }
}

// The largest vehicle fits at each spawn with nothing solid there or on the 30 m of lane ahead of it, and it
// does not start in a rule's volume.
TEST_F(OpenWorld, SpawnPointsAndTheLaneAheadOfThemAreClear) {
  auto* info = root->GetComponent<parkwell::LevelInfo>();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->spawnPositions.empty());
  for (const auto& spawn : info->spawnPositions) {
    ASSERT_TRUE(spawn);
    const Vec3 at = spawn->position();
    SCOPED_TRACE(testing::Message() << "spawn at (" << at.x << ", " << at.z << ")");
    EXPECT_EQ(SurfaceUnder(physics(), at), "Road");
    const Vec3 ahead = spawn->forward();
    for (float d = 0; d <= 30; d += 1) {
      for (engine::Collider* c : physics().OverlapBox(at + ahead * d + Vec3(0, 1, 0), {kHalfWidth, 0.6f, kHalfLength},
                                                     spawn->rotation(), engine::kDefaultRaycastLayers,
                                                     engine::QueryTriggers::Ignore)) {
        const std::string& tag = c->sceneObject().tag();
        EXPECT_TRUE(tag == "Ground" || tag == "Road") << c->sceneObject().path() << " " << d << " m ahead";
      }
    }
    for (engine::Collider* c : physics().OverlapBox(at + Vec3(0, 1, 0), {kHalfWidth, 0.6f, kHalfLength},
                                                   spawn->rotation(), engine::kDefaultRaycastLayers,
                                                   engine::QueryTriggers::Collide)) {
      const engine::SceneObject& o = c->sceneObject();
      EXPECT_FALSE(o.GetComponent<parkwell::TrafficLights>() || o.GetComponent<parkwell::StopSignBehaviour>() ||
                   o.GetComponent<parkwell::YieldSignBehaviour>() || o.GetComponent<parkwell::DoubleWayBehaviour>() ||
                   o.GetComponent<parkwell::SpeedTest>())
          << "starts in " << o.path();
    }
  }
}

// The shipped gameplay scene in the traffic mode, the engine started, the player's car moved by hand with the
// speed reading the rules see set by the test (the controller is switched off so physics does not overwrite it).
// The patrol cars are parked out of the way: what is measured is the rules alone.
class FreeDriveTraffic : public ::testing::Test {
 protected:
  void SetUp() override {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    gm = parkwell::GameManager::Instance();
    ASSERT_TRUE(gm && gm->freeMode && gm->selectedVehicle && gm->selectedVehicleController);
    h.Step(5);
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok"));
    h.Step(2);
    if (gm->engineStartPanel && gm->engineStartPanel->activeInHierarchy()) {
      ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/EngineStartPanel/EngineStartButton"));
      h.StepSeconds(1.7);
    }
    gm->selectedVehicleController->SetEnabled(false);
    Find("Traffic/Cars").sceneObject().SetActive(false);
  }

  float chances() const { return gm->selectedVehicleHealth->chances; }
  engine::Transform& Find(const char* path) {
    engine::Transform* t = gm->freeMode->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  // Puts the car at `from` and moves it a little each frame to `to`, facing the way it goes.
  void Drive(const Vec3& from, const Vec3& to, float speed) {
    gm->selectedVehicleController->speed = speed;
    engine::Transform& car = gm->selectedVehicle->transform();
    const Vec3 way = to - from;
    const engine::Quat facing = engine::LookRotation(glm::normalize(way));
    const int frames = static_cast<int>(glm::length(way) / 0.25f) + 1;
    for (int i = 0; i <= frames; ++i) {
      car.SetPositionAndRotation(from + way * (static_cast<float>(i) / static_cast<float>(frames)), facing);
      h.Step();
    }
    h.Step(3);
  }
  void StepUntil(const engine::Ref<engine::SceneObject>& lamp, bool lit) {
    for (int i = 0; i < 1200 && lamp->activeSelf() != lit; ++i) h.Step();
  }

  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
};

TEST_F(FreeDriveTraffic, LeavingTheCrossingOnRedCostsHealthAndOnGreenNothing) {
  engine::Transform& crossing = Find("Traffic/Lights/Centre_W");
  auto* light = crossing.sceneObject().GetComponent<parkwell::TrafficLights>();
  ASSERT_NE(light, nullptr);
  struct Case {
    const char* lamp;
    float cost;
  };
  for (const Case& c : {Case{"red", 0.2f}, Case{"green", 0}}) {
    SCOPED_TRACE(c.lamp);
    const engine::Ref<engine::SceneObject>& lamp = c.lamp[0] == 'r' ? light->redLight : light->greenLight;
    StepUntil(lamp, false);
    StepUntil(lamp, true);  // the phase has just begun: three seconds to cross in
    const float before = chances();
    // From the lane's last metres before the stop line over it into the junction, at 30.
    Drive(crossing.TransformPoint({0, 0.05f, -6}), crossing.TransformPoint({0, 0.05f, 5}), 30);
    EXPECT_TRUE(lamp->activeSelf()) << "still the same phase";
    EXPECT_NEAR(before - chances(), c.cost, 1e-4f);
  }
}

TEST_F(FreeDriveTraffic, TheOneWayStreetPunishesComingInTheWrongWayOnly) {
  auto* wrongWay = Find("Traffic/OneWay/WrongWay").sceneObject().GetComponent<parkwell::DoubleWayBehaviour>();
  ASSERT_NE(wrongWay, nullptr);
  // The speed reading stays 0, so the lights on the way let the car by whatever they show.
  const float before = chances();
  Drive({-50, 0.05f, 67.5f}, {8, 0.05f, 67.5f}, 0);
  EXPECT_FLOAT_EQ(chances(), before) << "the right way, from the spawns out through the junction";
  Drive({-50, 0.05f, 72.5f}, {8, 0.05f, 72.5f}, 0);
  EXPECT_FLOAT_EQ(chances(), before) << "and in its other lane";
  Drive({8, 0.05f, 72.5f}, {-30, 0.05f, 72.5f}, 0);
  EXPECT_NEAR(before - chances(), 0.2f, 1e-4f) << "in from the junction, against the way";
  EXPECT_TRUE(wrongWay->hasEntered);
  ASSERT_TRUE(gm->warningImage);
  EXPECT_EQ(gm->warningImage->sprite, wrongWay->doubleWaySprite);
}

TEST_F(FreeDriveTraffic, APedestrianSetsOffWalkingWhenTheCarComesNear) {
  engine::Transform& walker = Find("Traffic/Pedestrians/CentreSouth/Walker");
  auto* animator = walker.sceneObject().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const Vec3 start = walker.position();
  h.StepSeconds(1);
  EXPECT_EQ(walker.position(), start) << "stands while the car is far";
  // The car stops on the street beside the pavement, 10 m from the walker.
  gm->selectedVehicle->transform().SetPosition({2.5f, 0.05f, start.z + 2});
  float swing = 0;  // the most the left leg turned from standing straight, in degrees
  for (int i = 0; i < 120; ++i) {
    h.Step();
    const float w = std::min(1.0f, std::abs(walker.Find("LeftLeg")->localRotation().w));
    swing = std::max(swing, glm::degrees(2 * std::acos(w)));
  }
  EXPECT_TRUE(animator->GetBool("isWalking"));
  EXPECT_GT(glm::distance(walker.position(), start), 2.0f) << "walks at 1.4 m/s";
  EXPECT_GT(glm::dot(walker.forward(), glm::normalize(walker.position() - start)), 0.9f) << "faces the way it goes";
  EXPECT_GT(swing, 10) << "its legs swing";
  EXPECT_FALSE(gm->levelFailedState->activeSelf());
}

}  // namespace
