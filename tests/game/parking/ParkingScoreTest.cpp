// The parking score: poses measured against the bay, the stars they earn, the best stars kept per level, and the
// screens that show them, down to an old save without any stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/resources/Resources.h"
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
  ParkingRun kerb = Parked(0.05f, 0, 1), kerbs = Parked(0.05f, 0, 1), coneAndKerbs = Parked(0.05f, 0, 1);
  kerb.kerbTouches = 1;
  kerbs.kerbTouches = 2;
  coneAndKerbs.conesKnocked = 1;
  coneAndKerbs.kerbTouches = 3;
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
      {"one kerb touch is forgiven", kerb, 3},
      {"a second kerb touch costs a star", kerbs, 2},
      {"cones and kerbs cost one star together", coneAndKerbs, 2},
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
  run.kerbTouches = 3;
  EXPECT_EQ(Grade(run).verdict, "Lost a star: knocked a cone, on the kerb 3 times");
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

namespace {

// The first easy level, won by the autopilot after `setUp` changed the way out (the car stands ready, a step in);
// returns its won panel once it opens after the parked car's cut scene, or null.
parkwell::ParkingStars* WonPanel(testing_support::Harness& h,
                                 const std::function<void(const engine::Transform& car)>& setUp) {
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 0);
  h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 0);
  if (!h.scenes().LoadSceneNow("GameplayScene")) return nullptr;
  parkwell::GameManager* gm = parkwell::GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return nullptr;
  auto* pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
  h.Step();
  setUp(gm->selectedVehicle->transform());
  while (!pilot->finished() && h.time().time < 300) h.Step();
  if (!pilot->outcome().won) return nullptr;
  for (const double end = h.time().time + 30; h.time().time < end; h.Step()) {
    if (auto panels = h.world().FindObjectsOfType<parkwell::ParkingStars>(); !panels.empty()) return panels.front();
  }
  return nullptr;
}

// The stars the run would have earned had it touched no cone and no kerb.
int CleanStars() {
  ParkingRun clean = parkwell::CurrentRun(*parkwell::GameManager::Instance());
  clean.conesKnocked = clean.kerbTouches = 0;
  return Grade(clean).stars;
}

}  // namespace

// The bay has a cone at each far corner; one is set a few metres ahead of the car, which pushes through it.
TEST(ParkingScore, AConeKnockedOnTheWayCostsAStarOnTheWonPanel) {
  testing_support::Harness h;
  parkwell::ParkingStars* panel = WonPanel(h, [&](const engine::Transform& car) {
    for (auto* body : h.world().FindObjectsOfType<engine::RigidBody>()) {
      if (body->sceneObject().name() == "Cone_L") {
        body->MovePosition(car.position() + car.forward() * 6.0f - engine::Vec3(0, car.position().y, 0));
      }
    }
  });
  ASSERT_NE(panel, nullptr) << "won, and the panel opened";
  EXPECT_EQ(parkwell::GameManager::Instance()->conesKnocked.size(), 1u) << "one cone, however often it was nudged";
  EXPECT_EQ(panel->earned(), std::max(CleanStars() - 1, 1));
  EXPECT_NE(panel->verdictText->text.find("knocked a cone"), std::string::npos) << panel->verdictText->text;
}

// A kerb segment laid across the way out: the front wheels ride over it, then the rear ones, two touches.
TEST(ParkingScore, DrivingOverAKerbCostsAStarOnTheWonPanel) {
  testing_support::Harness h;
  parkwell::ParkingStars* panel = WonPanel(h, [&](const engine::Transform& car) {
    engine::SceneObject* kerb = engine::Instantiate(h.world(), "Props/Kerb");
    if (kerb) kerb->transform().SetPositionAndRotation(car.position() + car.forward() * 6.0f -
                                                 engine::Vec3(0, car.position().y, 0), car.rotation());
  });
  ASSERT_NE(panel, nullptr) << "won, and the panel opened";
  EXPECT_EQ(parkwell::GameManager::Instance()->kerbTouches, 2);
  EXPECT_EQ(panel->earned(), std::max(CleanStars() - 1, 1));
  EXPECT_NE(panel->verdictText->text.find("on the kerb 2 times"), std::string::npos) << panel->verdictText->text;
}
