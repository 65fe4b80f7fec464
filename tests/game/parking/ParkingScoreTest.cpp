// The parking score: poses measured against the bay, the stars they earn, the best stars kept per level, and the
// screens that show them, down to an old save without any stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/ui/Text.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/ParkingScore.h"
#include "game/parking/ParkingStars.h"
#include "support/Harness.h"

using parkwell::Grade;
using parkwell::MeasurePose;
using parkwell::ParkingRun;
using parkwell::Track;

namespace {

// A car `across` metres off the centre line, `along` metres up the bay, turned `yaw` degrees from the bay's
// heading, in a bay at (5, 0, -3) that faces 30 degrees off +z.
ParkingRun Parked(float across, float along, float yaw, bool eitherWay = false) {
  testing_support::Harness h;
  engine::Transform& bay = h.Create("Bay")->transform();
  bay.SetPositionAndRotation({5, 0, -3}, glm::angleAxis(glm::radians(30.0f), engine::Vec3(0, 1, 0)));
  const engine::Vec3 ahead = bay.forward(), side = glm::normalize(glm::cross(engine::Vec3(0, 1, 0), ahead));
  const engine::Vec3 car = bay.position() + side * across + ahead * along + engine::Vec3(0, 0.4f, 0);
  const engine::Vec3 facing = glm::angleAxis(glm::radians(yaw), engine::Vec3(0, 1, 0)) * ahead;
  ParkingRun run;
  run.measured = true;
  run.pose = MeasurePose(bay, car, facing, eitherWay);
  run.secondsAllowed = 60;
  run.secondsTaken = 20;
  return run;
}

}  // namespace

TEST(ParkingScore, PosesEarnTheirStars) {
  struct Case {
    const char* name;
    ParkingRun run;
    int stars;
  };
  ParkingRun damaged = Parked(0.05f, 0, 1), slow = Parked(0.05f, 0, 1), both = Parked(0.5f, 0, 1);
  ParkingRun cone = Parked(0.05f, 0, 1), cones = Parked(0.05f, 0, 1), coneAndDamage = Parked(0.05f, 0, 1);
  cone.conesKnocked = 1;
  cones.conesKnocked = 4;
  coneAndDamage.conesKnocked = 1;
  coneAndDamage.healthLost = 0.2f;
  damaged.healthLost = 0.2f;
  slow.secondsTaken = 50;
  both.healthLost = 0.4f;
  both.secondsTaken = 59;
  const Case cases[] = {
      {"centred and straight", Parked(0.05f, 0.3f, 2), 3},
      {"deep or shallow is the bay's business", Parked(0.1f, 1.8f, 0), 3},
      {"offset half a metre", Parked(-0.5f, 0, 0), 2},
      {"a little crooked", Parked(0, 0, 8), 2},
      {"crooked", Parked(0, 0, -20), 1},
      {"far off the line", Parked(0.9f, 0, 0), 1},
      {"backwards in a bay that takes either way", Parked(0.1f, 0, 178, true), 3},
      {"backwards in a bay that takes one way", Parked(0.1f, 0, 178, false), 1},
      {"neat but damaged", damaged, 2},
      {"neat but slow", slow, 2},
      {"neat but a cone knocked", cone, 2},
      {"many cones cost one star, not one each", cones, 2},
      {"a cone and the damage it did", coneAndDamage, 1},
      {"everything wrong still parks", both, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Grade(c.run).stars, c.stars) << c.name;
}

TEST(ParkingScore, ThePanelLineSaysHowTheCarWasParkedAndWhatCostAStar) {
  const auto offset = Grade(Parked(0.12f, 0, 2));
  EXPECT_EQ(offset.line, "Centred to 12 cm, straight to 2 degrees");
  EXPECT_EQ(offset.verdict, "Perfect parking!");
  ParkingRun run = Parked(0.4f, 0, 0);
  run.healthLost = 0.2f;
  EXPECT_EQ(Grade(run).verdict, "Lost stars: not quite in line, damage taken");
  run.conesKnocked = 2;
  EXPECT_EQ(Grade(run).verdict, "Lost stars: not quite in line, damage taken, knocked 2 cones");
  run = Parked(0.1f, 0, 0);
  run.conesKnocked = 1;
  EXPECT_EQ(Grade(run).verdict, "Lost a star: knocked a cone");
  // A win without an arrival (a cut scene's) is graded on time and damage alone, with no pose to write.
  ParkingRun unmeasured;
  EXPECT_EQ(Grade(unmeasured).stars, 3);
  EXPECT_TRUE(Grade(unmeasured).line.empty());
}

TEST(ParkingScore, TheBestStarsAreKeptAndAWorseRunNeverLowersThem) {
  engine::MemorySettingsStore store;
  EXPECT_EQ(parkwell::BestStars(store, Track::HardParking, 4), 0) << "never won";
  EXPECT_EQ(parkwell::RecordStars(store, Track::HardParking, 4, 2), 2);
  EXPECT_EQ(parkwell::RecordStars(store, Track::HardParking, 4, 1), 2);
  EXPECT_EQ(parkwell::RecordStars(store, Track::HardParking, 4, 3), 3);
  EXPECT_EQ(store.GetInt("BestStars.HardParking.4"), 3);
  EXPECT_EQ(parkwell::BestStars(store, Track::EasyParking, 4), 0) << "each track keeps its own";
  // Edited or damaged values read as what they can mean.
  store.SetInt("BestStars.CityCargo.0", 99);
  store.SetInt("BestStars.CityCargo.1", -7);
  EXPECT_EQ(parkwell::BestStars(store, Track::CityCargo, 0), 3);
  EXPECT_EQ(parkwell::BestStars(store, Track::CityCargo, 1), 0);
  EXPECT_EQ(parkwell::TotalStars(store, Track::CityCargo, 2), 3);
}

// An old save has none of the star keys: the level buttons show no stars and the mode cards count from nothing.
TEST(ParkingScore, AnOldSaveShowsNoStarsAndTheMenuStillCounts) {
  testing_support::Harness h;
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  h.prefs().SetInt(parkwell::keys::kModeOneLevelsForm, 5);
  auto* button = h.Create("Stars1");
  auto* row = h.Create("Row", button);
  button->SetActive(false);
  auto* stars = button->AddComponent<parkwell::LevelStars>();
  stars->row = row;
  auto* card = h.Create("Mode3");
  card->SetActive(false);
  auto* total = card->AddComponent<parkwell::ModeStars>();
  total->mode = 3;
  total->levelCounts = {10, 10};
  total->label = h.Create("Count")->AddComponent<engine::Text>();
  button->SetActive(true);
  card->SetActive(true);
  EXPECT_FALSE(row->activeSelf());
  EXPECT_EQ(total->label->text, "0/60");

  h.prefs().SetInt("BestStars.EasyParking.0", 2);
  h.prefs().SetInt("BestStars.ParkingLot.9", 3);
  h.prefs().SetInt("BestStars.Career.10", 3);  // past the last challenge: not counted
  button->SetActive(false);
  button->SetActive(true);
  card->SetActive(false);
  card->SetActive(true);
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(total->label->text, "3/60");
}

// The first easy level's bay has a cone at each far corner. One of them is set on the car's way out, a few metres
// ahead of where it starts: the car pushes through it, parks, and the won panel counts the cone against the score.
TEST(ParkingScore, AConeKnockedOnTheWayCostsAStarOnTheWonPanel) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 0);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  ASSERT_TRUE(gm && gm->selectedVehicle);
  engine::RigidBody* cone = nullptr;
  for (auto* body : h.world().FindObjectsOfType<engine::RigidBody>()) {
    if (body->sceneObject().name() == "Cone_L") cone = body;
  }
  ASSERT_NE(cone, nullptr) << "the level's bay has its cones";
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.Step();
  const engine::Transform& car = gm->selectedVehicle->transform();
  cone->MovePosition(car.position() + car.forward() * 6.0f - engine::Vec3(0, car.position().y, 0));
  while (!pilot->finished() && h.time().time < 300) h.Step();
  ASSERT_TRUE(pilot->outcome().won);
  EXPECT_EQ(gm->conesKnocked.size(), 1u) << "one cone, however often it was nudged";

  // The panel opens after the parked car's cut scene.
  std::vector<parkwell::ParkingStars*> panels;
  for (const double end = h.time().time + 30; panels.empty() && h.time().time < end; h.Step()) {
    panels = h.world().FindObjectsOfType<parkwell::ParkingStars>();
  }
  ASSERT_EQ(panels.size(), 1u) << "the won panel is open";
  ParkingRun clean = parkwell::CurrentRun(*gm);
  clean.conesKnocked = 0;
  EXPECT_EQ(panels.front()->earned(), std::max(Grade(clean).stars - 1, 1));
  EXPECT_NE(panels.front()->verdictText->text.find("knocked a cone"), std::string::npos)
      << panels.front()->verdictText->text;
}
