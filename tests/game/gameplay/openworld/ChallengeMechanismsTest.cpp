// What the traffic mode's taxi rides, stash hunts and reverse starts do in play, in the shipped challenges: the
// shipped gameplay scene in the open world, a challenge started from its entrance, the car put where a player
// would drive it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "game/gadgets/passengers/PassengerStops.h"
#include "game/rules/npc/Walkers.h"
#include "game/gadgets/pickups/Collectables.h"
#include "game/gadgets/pickups/StashHunt.h"
#include "game/rules/Health.h"
#include "support/Harness.h"

namespace {

using parkwell::GameManager;

class ShippedChallenge : public ::testing::Test {
 protected:
  ShippedChallenge() { h.UseAssets(testing_support::AssetsDir()); }

  // The challenge of `kind` (0 career, 1 parking lot) with index `index`, started from the play screen.
  GameManager& Begin(int kind, int index) {
    gm = game_tests::StartShippedLevel(h, 3, index);
    EXPECT_NE(gm, nullptr);
    gm->useCareer = kind == 0;
    gm->useParking = kind == 1;
    gm->OnLevelPlayButton();
    EXPECT_TRUE(gm->selectedLevel);
    h.StepSeconds(0.5);
    return *gm;
  }

  engine::SceneObject& Find(const std::string& path) {
    engine::Transform* t = gm->selectedLevel->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->sceneObject();
  }

  // Puts the car down standing on the object at `path`, heading `heading`, and lets it settle.
  void StandOn(const std::string& path, float heading, double seconds) {
    const engine::Vec3 at = Find(path).transform().position();
    game_tests::PlaceVehicle(h, *gm, {at.x, 0, at.z}, heading, seconds);
  }

  testing_support::Harness h;
  GameManager* gm = nullptr;
};

// Career challenge 6: the passenger waits at the blue pad for the car to stop, walks to it and rides along; at
// the gold pad it gets out and walks off, and only then does the bay open.
TEST_F(ShippedChallenge, ATaxiPassengerWalksToTheStoppedCarRidesAndGetsOutAtTheDropPad) {
  Begin(0, 5);
  engine::SceneObject& rider = Find("Taxi/Rider");
  engine::SceneObject& goal = Find("ParkingGoal");
  engine::SceneObject& dropOff = Find("Taxi/DropOff");
  ASSERT_FALSE(rider.activeSelf());
  ASSERT_FALSE(goal.activeSelf()) << "no bay before the ride";
  ASSERT_FALSE(dropOff.activeSelf());

  // Rolling over the pad at speed does not count as a stop.
  auto* pickUp = Find("Taxi/PickUp").GetComponent<parkwell::PassengerStop>();
  const engine::Vec3 pad = pickUp->transform().position();
  game_tests::PlaceVehicle(h, *gm, {pad.x - 8, 0, pad.z}, 90, 1.0);
  game_tests::Slide(h, *gm, 40, {10, 0, 0});
  EXPECT_FALSE(pickUp->begun());
  EXPECT_FALSE(rider.activeSelf());

  StandOn("Taxi/PickUp", 90, 0.5);
  EXPECT_TRUE(pickUp->begun());
  EXPECT_TRUE(rider.activeSelf());
  EXPECT_EQ(rider.transform().parent(), &gm->selectedLevel->transform().Find("Taxi")->sceneObject().transform())
      << "still walking";
  h.StepSeconds(5);
  EXPECT_TRUE(pickUp->done());
  EXPECT_EQ(rider.transform().parent(), &gm->selectedVehicle->transform()) << "seated, riding along";
  EXPECT_EQ(rider.GetComponent<parkwell::passenger>(), nullptr);
  EXPECT_TRUE(dropOff.activeSelf()) << "the drop-off pad shows once the passenger is on board";
  EXPECT_FALSE(Find("Taxi/PickUp").activeSelf());
  EXPECT_FALSE(goal.activeSelf());

  // The rider comes along to the drop pad; there it gets out and walks away to the pavement.
  StandOn("Taxi/DropOff", 180, 0.5);
  EXPECT_NEAR(rider.transform().position().z, gm->selectedVehicle->transform().position().z, 2.0);
  engine::SceneObject& leaver = Find("Taxi/Leaver");
  EXPECT_TRUE(leaver.activeSelf());
  EXPECT_FALSE(rider.activeSelf()) << "the rider left the car";
  EXPECT_FALSE(goal.activeSelf()) << "not before the passenger is out";
  h.StepSeconds(7);
  const engine::Vec3 away = Find("Taxi/DropOffAway").transform().position();
  EXPECT_LT(glm::distance(leaver.transform().position(), away), 0.3f) << "stands on the pavement";
  EXPECT_TRUE(goal.activeSelf()) << "the bay opens once the passenger is out";
}

// Career challenge 9: out of the car and on the pavement, the passenger stands on the kerb pad for five seconds,
// then walks on to the end of its way and stays there.
TEST_F(ShippedChallenge, ADroppedPassengerWaitsFiveSecondsOnTheKerbPadThenWalksOn) {
  Begin(0, 8);
  engine::SceneObject& leaver = Find("Taxi/Leaver");
  auto* walker = leaver.GetComponent<parkwell::WaypointFollow>();
  auto* pad = Find("Taxi/KerbPad").GetComponent<parkwell::PadController>();
  ASSERT_TRUE(walker && pad);
  ASSERT_FALSE(walker->enabled());
  StandOn("Taxi/PickUp", 180, 0.5);
  h.StepSeconds(6);
  ASSERT_TRUE(Find("Taxi/DropOff").activeSelf()) << "the passenger is on board";
  StandOn("Taxi/DropOff", 90, 0.5);
  ASSERT_TRUE(leaver.activeSelf());

  double onPad = -1, started = -1;
  for (int frame = 0; frame < 60 * 12 && started < 0; ++frame) {
    h.Step();
    if (onPad < 0 && pad->waypointFollow.get() == walker) onPad = h.time().time;
    if (walker->enabled()) started = h.time().time;
  }
  ASSERT_GE(onPad, 0) << "the pad found the passenger's walker";
  ASSERT_GE(started, 0) << "and started it";
  EXPECT_NEAR(started - onPad, 5.0, 0.05);
  const engine::Vec3 away = Find("Taxi/DropOffAway").transform().position();
  EXPECT_LT(glm::distance(leaver.transform().position(), away), 0.3f) << "it waited where it got out to";
  h.StepSeconds(4);
  const engine::Vec3 home = Find("Taxi/Home").transform().position();
  EXPECT_LT(glm::distance(leaver.transform().position(), home), 0.01f) << "walked on 4 m to the end of its way";
  EXPECT_TRUE(pad->waypointEnabled);
}

// A car that pulls away while its passenger is still walking is followed: the passenger walks to where the car
// stands and gets in there, not at the pad.
TEST_F(ShippedChallenge, APassengerWalksAfterACarThatPulledOnAndGetsInWhereItStands) {
  Begin(0, 5);
  engine::SceneObject& rider = Find("Taxi/Rider");
  StandOn("Taxi/PickUp", 90, 0.6);
  ASSERT_TRUE(rider.activeSelf());
  const engine::Vec3 pad = Find("Taxi/PickUp").transform().position();
  game_tests::PlaceVehicle(h, *gm, {pad.x + 9, 0, pad.z}, 90, 1.0);
  h.StepSeconds(9);
  EXPECT_EQ(rider.transform().parent(), &gm->selectedVehicle->transform()) << "seated";
  EXPECT_LT(glm::distance(rider.transform().position(), gm->selectedVehicle->transform().position()), 1.5f)
      << "in the car where it stands, 9 m on from the pad";
  EXPECT_TRUE(Find("Taxi/DropOff").activeSelf());
}

// Career challenge 7: green bags add to the score on the display, red ones take from it, a bomb costs a fifth of
// the health and the bay opens at the score asked for.
TEST_F(ShippedChallenge, TheStashHuntCountsBagsBombsCostHealthAndTheBayOpensAtTheTarget) {
  Begin(0, 6);
  auto* hunt = Find("StashHunt").GetComponent<parkwell::StashManager>();
  auto* target = Find("StashHunt").GetComponent<parkwell::StashGoal>();
  ASSERT_TRUE(hunt && target);
  engine::Text* score = Find("StashHunt/StashDisplay/Panel/Score").GetComponent<engine::Text>();
  engine::SceneObject& goal = Find("ParkingGoal");
  ASSERT_FALSE(goal.activeSelf());

  StandOn("StashHunt/Stash_0", 90, 1.0);
  StandOn("StashHunt/Counter_0", 90, 1.0);
  StandOn("StashHunt/Stash_1", 90, 1.0);
  EXPECT_EQ(hunt->mainPoints, 100);
  EXPECT_EQ(score->text, "100");
  EXPECT_EQ(gm->selectedLevel->transform().Find("StashHunt/Stash_0"), nullptr) << "a bag goes once collected";

  const float before = gm->selectedVehicleHealth->chances;
  StandOn("StashHunt/Bomb_0", 90, 1.2);
  EXPECT_NEAR(gm->selectedVehicleHealth->chances, before - 0.2f, 1e-4f);

  for (int i = 2; i < 7; ++i) {
    EXPECT_FALSE(goal.activeSelf()) << "at " << hunt->mainPoints;
    StandOn("StashHunt/Stash_" + std::to_string(i), 90, 1.0);
  }
  EXPECT_EQ(hunt->mainPoints, 600);
  EXPECT_TRUE(goal.activeSelf()) << "open at " << target->pointsNeeded;
}

// Career challenge 7's defuse kit: once the car has run over it, a bomb goes off without costing health; the
// same bomb before the kit costs a fifth (the hunt's test above).
TEST_F(ShippedChallenge, AfterTheDefuseKitTheBombsCostNoHealth) {
  Begin(0, 6);
  auto* damage = Find("StashHunt").GetComponent<parkwell::BombDamage>();
  ASSERT_TRUE(damage && damage->defuser) << "the hunt names its kit";
  EXPECT_FALSE(damage->defused());
  StandOn("StashHunt/DefuseKit", -90, 1.0);
  EXPECT_EQ(gm->selectedLevel->transform().Find("StashHunt/DefuseKit"), nullptr) << "the kit is picked up";
  EXPECT_TRUE(damage->defused());
  StandOn("StashHunt/Bomb_0", 90, 1.2);
  EXPECT_EQ(gm->selectedLevel->transform().Find("StashHunt/Bomb_0"), nullptr) << "the bomb went off";
  EXPECT_FLOAT_EQ(gm->selectedVehicleHealth->chances, 1.0f);
}

// Career challenge 10's stash box: an arch on the line that pays 200 on every pass, shown under the score, and
// counted by the goal with the bags. The bags alone (900) are short of the 1000 asked for.
TEST_F(ShippedChallenge, TheStashBoxPaysOnEveryPassAndTheGoalCountsIt) {
  Begin(0, 9);
  auto* target = Find("StashHunt").GetComponent<parkwell::StashGoal>();
  auto* box = Find("StashHunt/StashBox").GetComponent<parkwell::StashBoxBehavior>();
  ASSERT_TRUE(target && box);
  engine::Text* shown = Find("StashHunt/StashDisplay/Panel/Box").GetComponent<engine::Text>();
  engine::SceneObject& goal = Find("ParkingGoal");
  for (int i = 0; i < 9; ++i) StandOn("StashHunt/Stash_" + std::to_string(i), 90, 1.0);
  EXPECT_EQ(target->points(), 900);
  EXPECT_FALSE(goal.activeSelf()) << "the bags alone are not enough";

  // Through the arch (it faces along x) and out the other side, twice.
  const engine::Vec3 arch = box->transform().position();
  for (int pass = 1; pass <= 2; ++pass) {
    game_tests::PlaceVehicle(h, *gm, {arch.x - 8, 0, arch.z}, 90, 0.5);
    game_tests::Slide(h, *gm, 60, {16, 0, 0});
    EXPECT_EQ(box->stashPoints, 200 * pass);
  }
  EXPECT_EQ(shown->text, "400");
  EXPECT_EQ(target->points(), 1300);
  EXPECT_TRUE(goal.activeSelf()) << "open with the box's pay";
}

// The last blast of a used-up health bar ends the hunt, like any broken rule.
TEST_F(ShippedChallenge, ABombThatFindsTheHealthUsedUpFailsTheChallenge) {
  Begin(0, 6);
  gm->selectedVehicleHealth->chances = 0;
  StandOn("StashHunt/Bomb_1", 90, 1.2);
  EXPECT_FALSE(gm->selectedVehicleController->canControl);
}

// Career challenge 8 starts in reverse gear, backing out of its garage; an ordinary challenge keeps the drive
// the car came in with.
TEST_F(ShippedChallenge, AReverseStartPutsTheCarInReverse) {
  Begin(0, 7);
  EXPECT_TRUE(gm->levelInfo->useManualReverseLevelStart);
  EXPECT_TRUE(gm->selectedVehicleController->manualReverse);
}

TEST_F(ShippedChallenge, AnOrdinaryChallengeStartsInDrive) {
  Begin(0, 0);
  EXPECT_FALSE(gm->levelInfo->useManualReverseLevelStart);
  EXPECT_FALSE(gm->selectedVehicleController->manualReverse);
}

// The card over an entrance's ring: seen from the street, it stands over the ring on the screen with the
// challenge number and the reward; from behind the camera it is hidden.
TEST_F(ShippedChallenge, TheCardOverAnEntranceShowsItsNumberAndRewardWhileTheRingIsInView) {
  gm = game_tests::StartShippedLevel(h, 3, 0);
  ASSERT_NE(gm, nullptr);
  engine::SceneObject* gate = nullptr;
  for (const auto& e : gm->openWorldinfo->openWorldLevels) {
    if (e && e->CompareTag("Parking")) gate = e.get();
  }
  ASSERT_NE(gate, nullptr);
  auto* anchor = gate->transform().Find("Label/Anchor")->sceneObject().GetComponent<engine::WorldAnchor>();
  ASSERT_NE(anchor, nullptr);
  engine::SceneObject* card = &gate->transform().Find("Label/Anchor/Card")->sceneObject();
  const engine::Vec3 at = gate->transform().position();
  game_tests::PlaceVehicle(h, *gm, {at.x - 2.5f, 0, at.z + 35}, 180, 1.5);  // coming down the street towards it
  EXPECT_TRUE(anchor->visible());
  EXPECT_TRUE(card->activeSelf());
  EXPECT_NEAR(anchor->screenPoint().x, 640, 200) << "over the ring, ahead";
  EXPECT_GT(anchor->screenPoint().y, 360) << "above the middle of the screen";
  EXPECT_EQ(card->transform().Find("Number")->sceneObject().GetComponent<engine::Text>()->text, "1");
  EXPECT_EQ(card->transform().Find("Reward")->sceneObject().GetComponent<engine::Text>()->text,
            std::to_string(gm->levelWinReward));

  game_tests::PlaceVehicle(h, *gm, {at.x - 2.5f, 0, at.z + 35}, 0, 1.5);  // driving away: the ring behind
  EXPECT_FALSE(anchor->visible());
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
