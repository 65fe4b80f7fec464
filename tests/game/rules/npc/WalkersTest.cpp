// Pedestrians, patrols, passengers and the pad: when they walk, where they end, what they count.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/rules/npc/KerbWait.h"
#include "game/rules/npc/Walkers.h"
#include "game/support/GameplayFixture.h"

using engine::Vec3;

namespace {

class Walkers : public game_tests::GameplayFixture {
 protected:
  void SetUp() override {
    Start(0);
    gm->selectedVehicleController->SetEnabled(false);
    gm->selectedVehicleRigidbody->isKinematic = true;  // the test places the vehicle by hand
    h.Step(2);
  }
  engine::SceneObject* Marker(Vec3 at) {
    auto* m = h.Create("Marker");
    m->transform().SetPosition(at);
    return m;
  }
  void PutVehicle(Vec3 at) { gm->selectedVehicle->transform().SetPosition(at); }
};

}  // namespace

TEST_F(Walkers, APedestrianWalksAndWarnsOnceOnlyWhileTheVehicleIsNear) {
  auto* person = h.Create("Pedestrian");
  person->transform().SetPosition({100, 0, 100});
  auto* npc = person->AddComponent<parkwell::NPCBehaviour>();
  npc->wayPoints = {&Marker({110, 0, 100})->transform(), &Marker({100, 0, 110})->transform()};
  PutVehicle({102.5f, 0, 100});
  h.Step(30);
  EXPECT_EQ(person->transform().position(), Vec3(100, 0, 100));
  EXPECT_TRUE(npc->isWarning);
  PutVehicle({101.9f, 0, 100});
  h.Step(1);
  EXPECT_GT(person->transform().position().x, 100);
  EXPECT_FALSE(npc->isWarning);
  // Keeping pace with it, the vehicle sees it reach the marker and head for the next, round and round.
  for (int i = 0; i < 600 && npc->waypointIndex == 0; ++i) {
    PutVehicle(person->transform().position() + Vec3(0.5f, 0, 0));
    h.Step(1);
  }
  EXPECT_EQ(npc->waypointIndex, 1);
  EXPECT_EQ(npc->CountWaypoints(), 2);
  EXPECT_EQ(npc->GetWaypoint(1), Vec3(100, 0, 110));
}

TEST_F(Walkers, AnyCollisionWithAPedestrianFailsTheLevel) {
  auto* npc = h.Create("Dog")->AddComponent<parkwell::NPCBehaviour>();
  npc->OnCollisionEnter(engine::Collision{});
  h.Step(1);
  EXPECT_TRUE(gm->adsLoadingState->activeSelf());
}

TEST_F(Walkers, APatrolWalksItsMarkersRoundWhateverThePlayerDoes) {
  auto* guard = h.Create("Guard");
  auto* patrol = guard->AddComponent<parkwell::NPCWaypointFollow>();
  patrol->wayPoints = {&Marker({3, 0, 0})->transform(), &Marker({0, 0, 0})->transform()};
  patrol->speed = 6;
  std::vector<int> seen;
  for (int i = 0; i < 120; ++i) {
    h.Step(1);
    if (seen.empty() || seen.back() != patrol->waypointIndex) seen.push_back(patrol->waypointIndex);
  }
  ASSERT_GE(seen.size(), 5u);  // two metres a leg at six a second: there and back twice in two seconds
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i % 2));
}

TEST_F(Walkers, APassengerWalksItsPointsOneAFrameWhenCloseAndRidesInItsSeat) {
  auto* figure = h.Create("Passenger");
  figure->transform().SetPosition({0.1f, 0, 0});  // on its first point
  auto* walker = figure->AddComponent<parkwell::passenger>();
  for (int i = 1; i <= 4; ++i) walker->points.emplace_back(Marker({0.1f * static_cast<float>(i), 0, 0}));
  walker->speed = 0.5f;  // 0.008 a frame: the points, 0.1 apart, are each within reach of the last
  auto* seat = h.Create("Seat", gm->selectedVehicle.get());
  seat->transform().SetLocalPosition({0.4f, 1, 0});
  walker->Passenger_Point = seat;
  std::vector<int> counters;
  for (int i = 0; i < 4; ++i) {
    h.Step(1);
    counters.push_back(walker->counter);
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 3}));
  h.Step(60);
  EXPECT_FALSE(figure->GetComponent<parkwell::passenger>());  // seated: it no longer walks
  EXPECT_EQ(&figure->transform().parent()->sceneObject(), gm->selectedVehicle.get());
  PutVehicle(gm->selectedVehicle->transform().position() + Vec3(10, 0, 0));
  h.Step(1);
  EXPECT_NEAR(glm::distance(figure->transform().position(), seat->transform().position()), 0, 1e-4f);
}

TEST_F(Walkers, ADroppedPassengerWalksOutAndStaysStanding) {
  auto* figure = h.Create("Rider", gm->selectedVehicle.get());
  figure->transform().SetPosition({0, 0, 0});
  auto* walker = figure->AddComponent<parkwell::passenger_Drop>();
  walker->points = {Marker({2, 0, 0})};
  walker->speed = 3;
  h.Step(120);
  EXPECT_FALSE(figure->transform().parent());
  EXPECT_FALSE(walker->iswalk);
  EXPECT_NEAR(glm::distance(figure->transform().position(), Vec3(2, 0, 0)), 0, 0.2f);
}

TEST_F(Walkers, APadEnablesTheWalkerItRemembersWhenEachWaitEnds) {
  auto* pad = h.CreateWith<parkwell::PadController>("Pad");
  auto makeWalker = [&](const char* name) {
    auto* o = h.Create(name);
    auto* w = o->AddComponent<parkwell::WaypointFollow>();
    w->SetEnabled(false);
    return std::pair{w, o->AddComponent<engine::BoxCollider>()};
  };
  auto [first, firstCollider] = makeWalker("First");
  auto [second, secondCollider] = makeWalker("Second");
  pad->OnTriggerEnter(*firstCollider);
  h.StepSeconds(2);
  pad->OnTriggerEnter(*secondCollider);
  h.StepSeconds(3.1);  // the first wait ends: it enables the walker remembered now
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(pad->waypointEnabled);
}

TEST_F(Walkers, AStopCountsEachArrivalOfThePlayersVehicle) {
  auto* stop = h.CreateWith<parkwell::PassengerCounter>("Stop");
  auto* player = gm->selectedVehicle->GetComponentInChildren<engine::Collider>();
  auto* crate = h.Create("Crate")->AddComponent<engine::BoxCollider>();
  stop->OnTriggerEnter(*player);
  stop->OnTriggerEnter(*crate);
  stop->OnTriggerEnter(*player);
  EXPECT_EQ(stop->passengerCounter, 2);
}

// At the kerb, about to step onto the road, a pedestrian waits while a vehicle is within its clearance, and
// crosses once it is further off; on the pavement it walks on whatever is near.
TEST_F(Walkers, APedestrianWaitsAtTheKerbForACloseVehicleAndCrossesWhenItIsFurther) {
  auto* person = h.Create("Pedestrian");
  person->transform().SetPosition({100, 0.15f, 100});
  auto* wait = person->AddComponent<parkwell::KerbWait>();
  wait->clearance = 8;
  auto* npc = person->AddComponent<parkwell::NPCBehaviour>();
  npc->distance = 15;
  npc->wayPoints = {&Marker({101, 0.15f, 100})->transform(), &Marker({104, 0, 100})->transform()};
  wait->walker = npc;
  PutVehicle({101, 0, 106});  // 6 m off the kerb
  h.StepSeconds(2);
  // Along the pavement until the kerb point counts as reached (half a metre short), and no further.
  EXPECT_NEAR(person->transform().position().x, 100.5f, 0.1f);
  EXPECT_FLOAT_EQ(person->transform().position().y, 0.15f) << "still on the pavement";
  EXPECT_TRUE(wait->waiting());
  PutVehicle({101, 0, 111});  // 11 m: near enough for it to walk, far enough to cross
  h.StepSeconds(1);
  EXPECT_FALSE(wait->waiting());
  EXPECT_GT(person->transform().position().x, 101.5f) << "on the road";
}
