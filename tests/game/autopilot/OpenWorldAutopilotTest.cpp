// The autopilot in the traffic mode: from a spawn of the open world through the city's traffic to an entrance,
// play on the play screen, and the challenge won, without a rule broken on the way; and what it minds on the
// street, in a small world of its own: a red light, a stop sign and a pedestrian in the lane.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotTraffic.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/rules/npc/Walkers.h"
#include "game/rules/Health.h"
#include "game/rules/RoadSigns.h"
#include "game/rules/TrafficLights.h"
#include "support/Harness.h"

namespace {

struct CityRun {
  int spawn;       // index into the open world's spawns
  int kind;        // 0 career, 1 parking lot
  int index;       // "SelectedLevel"
  bool meetsRed;   // its route meets a light on red (so it is seen to wait there)
  int vehicle = 0;
};

void PrintTo(const CityRun& r, std::ostream* out) {
  *out << "Spawn_" << r.spawn << (r.kind == 0 ? " career " : " parking ") << r.index + 1 << " vehicle "
       << r.vehicle + 1;
}

// Whether the car stands in a light's volume (widened by a car's half width) while the light shows red.
bool StandingAtRed(const engine::SceneObject& world, const engine::VehicleController& car) {
  if (car.speed > 1) return false;
  for (const parkwell::TrafficLights* light : world.GetComponentsInChildren<parkwell::TrafficLights>()) {
    const auto* volume = light->GetComponent<engine::BoxCollider>();
    if (!volume || !light->redLight || !light->redLight->activeSelf()) continue;
    const engine::Vec3 p = light->transform().InverseTransformPoint(car.transform().position());
    const engine::Vec3 c = volume->center, s = volume->size;
    if (std::abs(p.x - c.x) < s.x / 2 + 1 && std::abs(p.z - c.z) < s.z / 2 + 1) return true;
  }
  return false;
}

// The gameplay scene in the traffic mode with challenge `index` selected: the open world, no challenge yet.
parkwell::GameManager* LoadOpenWorld(testing_support::Harness& h, int index = 0, int vehicle = 0) {
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
  h.prefs().SetInt(parkwell::keys::kModeSelected, 3);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, index);
  if (!h.scenes().LoadSceneNow("GameplayScene")) return nullptr;
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  return gm && gm->openWorldinfo && gm->freeMode && !gm->selectedLevel ? gm : nullptr;
}

class OpenWorldAutopilot : public ::testing::TestWithParam<CityRun> {};

TEST_P(OpenWorldAutopilot, DrivesToAnEntranceStartsTheChallengeAndWinsIt) {
  const CityRun& run = GetParam();
  testing_support::Harness h;
  parkwell::GameManager* gm = LoadOpenWorld(h, run.index, run.vehicle);
  ASSERT_NE(gm, nullptr);
  // The spawn is drawn at random; each case takes its own, as the draw would have put it there.
  parkwell::LevelInfo& world = *gm->openWorldinfo;
  ASSERT_LT(run.spawn, static_cast<int>(world.spawnPositions.size()));
  world.spawnPosition = world.spawnPositions[run.spawn];
  gm->ResetPlayerTransform(world.spawnPosition.get());

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  pilot->challengeKind = run.kind;
  float lowestHealth = 1;
  bool stoodAtRed = false;
  while (!pilot->finished() && h.time().time < 400) {
    h.Step();
    if (gm->selectedVehicleHealth) lowestHealth = std::min(lowestHealth, gm->selectedVehicleHealth->chances);
    if (gm->selectedLevel) continue;
    stoodAtRed = stoodAtRed || StandingAtRed(*gm->freeMode, *gm->selectedVehicleController);
  }
  const parkwell::Outcome& o = pilot->outcome();
  EXPECT_TRUE(o.won) << parkwell::DescribeOutcome(3, run.index, o, run.kind);
  EXPECT_FALSE(o.failed);
  ASSERT_TRUE(gm->selectedLevel && gm->levelInfo) << "a challenge was started";
  EXPECT_EQ(gm->levelInfo->levelNumber, run.index + 1);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kLevelType), run.kind) << "of the kind asked for";
  EXPECT_FLOAT_EQ(lowestHealth, 1.0f) << "no red light, stop sign or collision cost health on the way";
  if (run.meetsRed) {
    EXPECT_TRUE(stoodAtRed) << "it waited at a red light";
  }
}

INSTANTIATE_TEST_SUITE_P(Spawns, OpenWorldAutopilot,
                         ::testing::Values(CityRun{0, 0, 0, true},    // three lights, patrols ahead in its lane
                                           // two lights (met on yellow and green), a zebra crossing
                                           CityRun{1, 1, 1, false},
                                           // over the apron, through a career ring whose offer lapses
                                           CityRun{2, 1, 0, false},
                                           // The pickup, the longest car and the widest turner, from every
                                           // spawn: where a patrol turns into the street it turns into, it
                                           // waits at the line rather than in the light's volume.
                                           CityRun{0, 0, 0, false, 3}, CityRun{0, 1, 0, false, 3},
                                           CityRun{1, 0, 0, false, 3}, CityRun{1, 1, 0, false, 3},
                                           CityRun{2, 0, 0, false, 3}, CityRun{2, 1, 0, false, 3},
                                           CityRun{3, 0, 0, false, 3}, CityRun{3, 1, 0, false, 3}),
                         [](const auto& info) {
                           const CityRun& r = info.param;
                           return "Spawn_" + std::to_string(r.spawn) + (r.kind == 0 ? "_Career_" : "_Parking_") +
                                  std::to_string(r.index + 1) + "_Vehicle_" + std::to_string(r.vehicle + 1);
                         });

// Wherever the car is dropped, the autopilot has a way to either kind: a route under the open world's
// "AutopilotRoutes/<spawn>/<kind>" from the spawn itself to the middle of an entrance of that kind.
TEST(OpenWorldRoutes, EverySpawnHasARouteToAnEntranceOfEachKind) {
  testing_support::Harness h;
  parkwell::GameManager* gm = LoadOpenWorld(h);
  ASSERT_NE(gm, nullptr);
  const auto flat = [](const engine::Vec3& v) { return glm::vec2(v.x, v.z); };
  ASSERT_FALSE(gm->openWorldinfo->spawnPositions.empty());
  for (const auto& spawn : gm->openWorldinfo->spawnPositions) {
    ASSERT_TRUE(spawn);
    for (const char* kind : {"Career", "Parking"}) {
      const std::string path = "AutopilotRoutes/" + spawn->sceneObject().name() + "/" + kind;
      const engine::Transform* route = gm->freeMode->transform().Find(path);
      ASSERT_TRUE(route && route->children().size() >= 2) << path;
      EXPECT_LT(glm::distance(flat(route->children().front()->position()), flat(spawn->position())), 1.0f)
          << path << " starts at the spawn";
      const glm::vec2 end = flat(route->children().back()->position());
      bool inRing = false;
      for (const auto& entrance : gm->openWorldinfo->openWorldLevels) {
        inRing = inRing || (entrance && entrance->CompareTag(kind) &&
                            glm::distance(end, flat(entrance->transform().position())) < 1.0f);
      }
      EXPECT_TRUE(inRing) << path << " ends in the middle of an entrance tagged " << kind;
    }
  }
}

// No route of the shipped open world passes a stop sign, so this one is laid for the test: from a spawn on the
// west street's northbound lane up to the north-west junction, whose stop sign rules that arm, and right into
// the one-way street. The car stands at the line its three seconds before it turns, and nothing costs health.
TEST(OpenWorldStopSign, TheAutopilotStandsAtTheLineBeforeGoingOn) {
  testing_support::Harness h;
  parkwell::GameManager* gm = LoadOpenWorld(h);
  ASSERT_NE(gm, nullptr);
  engine::SceneObject* sign = h.Find("OpenWorld/Traffic/Signs/NorthWest_S");
  ASSERT_TRUE(sign && sign->GetComponent<parkwell::StopSignBehaviour>());

  engine::SceneObject* spawn = h.Create("StopSignSpawn", gm->freeMode.get());
  spawn->transform().SetPositionAndRotation({-57.5f, 0.05f, 30}, engine::Quat(1, 0, 0, 0));
  engine::Transform* routes = gm->freeMode->transform().Find("AutopilotRoutes");
  ASSERT_NE(routes, nullptr);
  engine::SceneObject* route = h.Create("Career", h.Create("StopSignSpawn", &routes->sceneObject()));
  // North up the lane, a right turn of 4.5 m round the corner, east along the one-way street.
  const engine::Vec3 markers[] = {{-57.5f, 0, 30},      {-57.5f, 0, 63},       {-56.897f, 0, 65.25f},
                                  {-55.25f, 0, 66.897f}, {-53, 0, 67.5f},        {-20, 0, 67.5f}};
  int n = 0;
  for (const engine::Vec3& m : markers) {
    h.Create("P" + std::to_string(n++), route)->transform().SetPositionAndRotation(m, engine::Quat(1, 0, 0, 0));
  }
  gm->openWorldinfo->spawnPosition = &spawn->transform();
  gm->ResetPlayerTransform(&spawn->transform());

  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  const engine::VehicleController& car = *gm->selectedVehicleController;
  float lowestHealth = 1;
  double stoodInVolume = 0, longestStand = 0;
  bool passed = false;
  while (!pilot->finished() && h.time().time < 90) {
    h.Step();
    lowestHealth = std::min(lowestHealth, gm->selectedVehicleHealth->chances);
    const engine::Vec3 p = sign->transform().InverseTransformPoint(car.transform().position());
    const bool inVolume = std::abs(p.x) < 2.4f && p.z > -8 && p.z < 0;
    stoodInVolume = inVolume && car.speed < 0.5f ? stoodInVolume + h.time().deltaTime : 0;
    longestStand = std::max(longestStand, stoodInVolume);
    passed = passed || (p.z > 2 && p.x > 6);  // round the corner, along the one-way street
  }
  EXPECT_TRUE(passed) << "it went on past the sign";
  EXPECT_GE(longestStand, 3.0) << "it stood three seconds in the sign's volume";
  EXPECT_FLOAT_EQ(lowestHealth, 1.0f) << "the stop sign took nothing";
}

// ---------------------------------------------------------------- the street in a small world

// A straight route north along x = 0 from z = -40 to z = 40, a rule volume whose stop line is at z = 0 across it,
// and a car 4.6 m long.
class StreetWatch : public ::testing::Test {
 protected:
  parkwell::autopilot::Polyline route{{{0, -40}, {0, 40}}};
  parkwell::autopilot::CarShape car;  // 2.3 m either way from its centre
  static constexpr float kLine = 40;  // arc length of the stop line
  testing_support::Harness h;

  // A rule's lane object at the line's frame: its volume is the 8 m before the line.
  engine::SceneObject* Rule(const char* name) {
    engine::SceneObject* o = h.Create(name);
    o->transform().SetPositionAndRotation({0, 0, 0}, engine::Quat(1, 0, 0, 0));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {4.8f, 3, 8};
    box->center = {0, 1.5f, -4};
    box->isTrigger = true;
    return o;
  }
};

TEST_F(StreetWatch, ItWaitsAtARedLightAndGoesOnYellow) {
  engine::SceneObject* root = Rule("Light");
  auto* light = root->AddComponent<parkwell::TrafficLights>();
  light->redLight = h.Create("Red", root);
  light->yellowLight = h.Create("Yellow", root);
  light->greenLight = h.Create("Green", root);
  const auto show = [&](bool red, bool yellow, bool green) {
    light->redLight->SetActive(red);
    light->yellowLight->SetActive(yellow);
    light->greenLight->SetActive(green);
  };
  parkwell::autopilot::TrafficWatch watch;
  watch.Survey(*root, route);
  ASSERT_EQ(watch.ruleCount(), 1u);
  const float stopAt = kLine - 1 - car.front;  // its front a metre short of the line

  struct Step {
    bool red, yellow, green;
    double now;
    float progress, speed;
    bool holds;
  };
  // In order, one light's cycle as the car comes up to it: red, yellow, green (seen beginning), then green
  // seen only late with no time to get over the line.
  const Step steps[] = {
      {true, false, false, 0.0, 20, 6, true},         // red ahead: stands at the line
      {true, false, false, 1.0, stopAt, 0, true},
      {false, true, false, 3.0, stopAt, 0, false},    // yellow: green follows, it goes
      {false, false, true, 6.0, stopAt, 0, true},     // green from a standstill: too slow to be over in time
      {false, false, true, 6.5, 32, 6, false},        // green coming up at speed: over the line in time
      {false, false, true, 8.9, stopAt, 0, true},     // the end of the green: not enough time left
      {true, false, false, 9.0, kLine + 0.5f, 2, false},  // its front over the line: on, out of the volume
  };
  for (const Step& s : steps) {
    show(s.red, s.yellow, s.green);
    const float hold = watch.HoldAt(route, s.progress, s.speed, car, s.now, 1 / 60.0f);
    if (s.holds) {
      EXPECT_NEAR(hold, stopAt, 0.01f) << "at " << s.now << " s";
    } else {
      EXPECT_EQ(hold, parkwell::autopilot::kNoHold) << "at " << s.now << " s";
    }
  }
}

TEST_F(StreetWatch, ItStandsAtAStopSignsLineBeforeGoingOn) {
  engine::SceneObject* root = Rule("Stop");
  root->AddComponent<parkwell::StopSignBehaviour>();
  parkwell::autopilot::TrafficWatch watch;
  watch.Survey(*root, route);
  ASSERT_EQ(watch.ruleCount(), 1u);
  const float stopAt = kLine - 1 - car.front;
  EXPECT_NEAR(watch.HoldAt(route, 10, 6, car, 0, 1 / 60.0f), stopAt, 0.01f) << "coming up: stop at the line";
  EXPECT_NEAR(watch.HoldAt(route, stopAt - 0.2f, 0, car, 2, 1 / 60.0f), stopAt, 0.01f) << "standing";
  EXPECT_NEAR(watch.HoldAt(route, stopAt - 0.2f, 0, car, 5, 1 / 60.0f), stopAt, 0.01f) << "three seconds in";
  EXPECT_EQ(watch.HoldAt(route, stopAt - 0.2f, 0, car, 5.6, 1 / 60.0f), parkwell::autopilot::kNoHold)
      << "stood long enough";
}

// A patrol on the parallel lane to the left, 5 m off the route, whose markers turn it into the route just past a
// light's line. Seen as going straight on it would never be in the way; along its markers it will be, before the
// car's tail is out of the light's volume, so the car waits at the line (the light is on yellow: the rule alone
// lets it go). A patrol whose markers keep to its lane holds nothing.
TEST_F(StreetWatch, ItWaitsAtTheLineForAPatrolThatWillTurnIntoItsWay) {
  struct Case {
    engine::Vec3 after;  // where the patrol's markers lead after the parallel lane
    bool holds;
  };
  int n = 0;
  for (const Case c : {Case{{0, 0, 8}, true}, Case{{-5, 0, 30}, false}}) {
    engine::SceneObject* root = Rule(("Light_" + std::to_string(n++)).c_str());
    auto* light = root->AddComponent<parkwell::TrafficLights>();
    light->redLight = h.Create("Red", root);
    light->yellowLight = h.Create("Yellow", root);
    light->greenLight = h.Create("Green", root);
    light->redLight->SetActive(false);
    light->greenLight->SetActive(false);
    engine::SceneObject* patrolCar = h.Create("Patrol", root);
    auto* patrol = patrolCar->AddComponent<parkwell::NPCWaypointFollow>();
    int k = 0;
    for (const engine::Vec3& at : {engine::Vec3(-5, 0, -10), engine::Vec3(-5, 0, 4), c.after, engine::Vec3(0, 0, 40)}) {
      engine::SceneObject* marker = h.Create("M" + std::to_string(k++), root);
      marker->transform().SetPositionAndRotation(at, engine::Quat(1, 0, 0, 0));
      patrol->wayPoints.emplace_back(&marker->transform());
    }
    patrol->waypointIndex = 1;
    parkwell::autopilot::TrafficWatch watch;
    watch.Survey(*root, route);
    // Two looks a frame apart: the patrol goes north at 8 m/s, 18 m ahead of the car's centre; the car comes up
    // to the line at 5 m/s, with room to stop gently.
    patrolCar->transform().SetPositionAndRotation({-5, 0, -2.8f}, engine::Quat(1, 0, 0, 0));
    watch.HoldAt(route, 30, 5, car, 0, 1 / 60.0f);
    patrolCar->transform().SetPositionAndRotation({-5, 0, -2.8f + 8 / 60.0f}, engine::Quat(1, 0, 0, 0));
    const float hold = watch.HoldAt(route, 30.08f, 5, car, 1 / 60.0, 1 / 60.0f);
    if (c.holds) {
      EXPECT_NEAR(hold, kLine - 1 - car.front, 0.01f) << "waits with its front a metre short of the line";
    } else {
      EXPECT_EQ(hold, parkwell::autopilot::kNoHold);
    }
  }
}

TEST_F(StreetWatch, ItStopsShortOfAPedestrianInTheLaneAndNotForOneOnThePavement) {
  struct Case {
    engine::Vec3 at;
    bool holds;
  };
  int n = 0;
  for (const Case c : {Case{{0.5f, 0, 10}, true}, Case{{6, 0, 10}, false}, Case{{0, 0, -30}, false}}) {
    engine::SceneObject* root = h.Create("Street_" + std::to_string(n++));
    engine::SceneObject* walker = h.Create("Walker", root);
    walker->transform().SetPositionAndRotation(c.at, engine::Quat(1, 0, 0, 0));
    walker->AddComponent<parkwell::NPCBehaviour>();
    parkwell::autopilot::TrafficWatch watch;
    watch.Survey(*root, route);
    // The car's centre at z = -20 (arc length 20); the walker 30 m ahead, or beside the road, or behind.
    const float hold = watch.HoldAt(route, 20, 6, car, 0, 1 / 60.0f);
    if (c.holds) {
      EXPECT_LT(hold, 50 - car.front - 2) << "stops a few metres short of it";
      EXPECT_GT(hold, 40);
    } else {
      EXPECT_EQ(hold, parkwell::autopilot::kNoHold) << c.at.x << ", " << c.at.z;
    }
  }
}

}  // namespace
