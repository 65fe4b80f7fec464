// The open world's challenge entrances: driving in offers the challenge on the play screen, play loads it into
// the running world and drops the vehicle at its start, cancel and driving away withdraw the offer; the
// entrances count their numbers, the bases follow the challenge index, and the level pickup makes its level.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/openworld/LevelEntrances.h"
#include "game/gameplay/openworld/LevelSpawner.h"
#include "game/rules/ObsticleBehaviour.h"
#include "game/support/GameplayFixture.h"

namespace {

using parkwell::GameManager;

// An open world with a career entrance at x = 40 and a parking-lot entrance at x = -40, each a tall trigger
// (the vehicle is dropped into it from above) with its number and reward labels, and two career bases.
const char* kOpenWorld = R"({"name": "OpenWorld",
  "components": [{"type": "LevelInfo", "useLevelNumber": false, "spawnPosition": "Spawn",
                  "useOpenWorldLevels": true, "openWorldLevels": ["CareerGate", "ParkingGate"]},
                 {"type": "BaseHandler", "careerBases": ["Base_0", "Base_1"]}],
  "children": [
    {"name": "Spawn", "position": [0, 0, 0]},
    {"name": "CareerGate", "tag": "Career", "position": [40, 0, 0],
     "components": [{"type": "BoxCollider", "size": [6, 8, 6], "center": [0, 3, 0], "isTrigger": true},
                    {"type": "LevelPlay0", "levelDataSO": {"totalLevels": 3}, "levelNumberText": "CareerGate/Number",
                     "rewardText": "CareerGate/Reward"}],
     "children": [{"name": "Number", "components": [{"type": "Text"}]},
                  {"name": "Reward", "components": [{"type": "Text"}]}]},
    {"name": "ParkingGate", "tag": "Parking", "position": [-40, 0, 0],
     "components": [{"type": "BoxCollider", "size": [6, 8, 6], "center": [0, 3, 0], "isTrigger": true},
                    {"type": "LevelPlay1", "levelDataSO": {"selectedLevelType": 1, "totalLevels": 2},
                     "levelNumberText": "ParkingGate/Number"}],
     "children": [{"name": "Number", "components": [{"type": "Text"}]}]},
    {"name": "Base_0"}, {"name": "Base_1"}]})";

class Challenges : public game_tests::GameplayFixture {
 protected:
  Challenges() {
    assets.Write("Levels/TrafficMode/OpenWorld.json", kOpenWorld);
    // Challenge numbers tell the templates apart: 10 + n for career, 20 + n for parking lot.
    for (int n = 1; n <= 4; ++n) {
      WriteChallenge("CareerLevels", n, 10 + n);
      WriteChallenge("ParkingLotLevels", n, 20 + n);
    }
  }

  void WriteChallenge(const std::string& folder, int n, int shown) {
    WriteLevel(folder, n, R"("spawnPosition": "Spawn", "useTimer": true, "levelTime": 90, "levelNumber": )" +
                              std::to_string(shown));
  }

  // The open world with the play screen and the heads-up layout objects the challenge start uses.
  GameManager& StartOpenWorld(int level = 0) {
    GameManager& g = Start(3, level);
    auto* canvas = h.Create("PlayScreenCanvas", manager);
    g.levelPlayScreen = h.Create("LevelPlayScreen", canvas);
    g.levelPlayScreen->SetActive(false);
    g.titleText = h.Create("Title", g.levelPlayScreen.get())->AddComponent<engine::Text>();
    auto layout = [&](const char* name, engine::Vec2 at) {
      auto* r = h.Create(name, canvas)->AddComponent<engine::RectTransform>();
      r->anchoredPosition = at;
      return r;
    };
    g.levelBGTransform = layout("LevelNumber", {0, 0});
    g.levelNumberBGTransform = layout("LevelNumberSlot", {20, -46});
    g.livesTransform = layout("Lives", {20, -46});
    g.livesBGTransform = layout("LivesSlot", {20, -116});
    g.selectedVehicle->AddComponent<parkwell::ObsticleBehaviour>();
    h.Step(2);
    return g;
  }

  engine::SceneObject* Child(const char* path) {
    engine::Transform* t = gm->freeMode->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  engine::SceneObject* Entrance(const char* name) { return Child(name); }
  std::string Label(const char* path) { return Child(path)->GetComponent<engine::Text>()->text; }

  // Drops the vehicle into the entrance's volume (or anywhere else) and lets physics notice.
  void DriveTo(engine::SceneObject* target) {
    gm->ResetPlayerTransform(&target->transform());
    gm->selectedVehicleRigidbody->WakeUp();
    h.StepSeconds(0.1);
  }
  void DriveAway() { DriveTo(Child("Spawn")); }

  bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o && o->activeSelf(); }
};

TEST_F(Challenges, AnEntranceOffersItsKindAndPlayStartsItAtTheStoredIndex) {
  struct Case {
    const char* entrance;
    int kind;  // stored "LevelType"
    const char* title;
    int shownNumber;  // of the template at "SelectedLevel" 2, i.e. number 3
    float maxSpeed, torque;
  };
  const Case cases[] = {{"CareerGate", 0, "Career Challenge", 13, 100, -1},
                        {"ParkingGate", 1, "Parking Challenge", 23, 20, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entrance);
    h.prefs().SetInt(parkwell::keys::kLevelType, 1 - c.kind);
    GameManager& g = StartOpenWorld(2);
    const float torqueBefore = g.selectedVehicleController->maxEngineTorque;
    EXPECT_FALSE(g.levelInfo) << "no challenge before play";
    DriveTo(Entrance(c.entrance));
    EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kLevelType), c.kind);
    EXPECT_EQ(g.titleText->text, c.title);
    EXPECT_TRUE(Shown(g.levelPlayScreen));
    EXPECT_EQ(g.useCareer, c.kind == 0);
    EXPECT_EQ(g.useParking, c.kind == 1);
    EXPECT_EQ(g.selectedVehicleLastTransform.get(), &Entrance(c.entrance)->transform()) << "reset comes back here";

    g.OnLevelPlayButton();
    EXPECT_FALSE(Shown(g.levelPlayScreen));
    EXPECT_FALSE(Entrance("CareerGate")->activeSelf());
    EXPECT_FALSE(Entrance("ParkingGate")->activeSelf());
    ASSERT_TRUE(g.levelInfo);
    EXPECT_EQ(g.levelInfo->levelNumber, c.shownNumber) << "both kinds load index + 1";
    EXPECT_EQ(g.levelNumberText->text, std::to_string(c.shownNumber));
    EXPECT_TRUE(Shown(g.levelNumberContainer));
    EXPECT_TRUE(Shown(g.timerContainer)) << "a timed challenge shows its clock";
    EXPECT_EQ(g.levelBGTransform->anchoredPosition, (engine::Vec2{20, -46}));
    EXPECT_EQ(g.livesTransform->anchoredPosition, (engine::Vec2{20, -116}));
    EXPECT_EQ(g.selectedVehicleController->brakeInput, 1);
    const engine::Vec3 spawn = g.levelInfo->spawnPosition->position();
    EXPECT_EQ(g.selectedVehicle->transform().position(), spawn + engine::Vec3(0, 2.5f, 0));
    EXPECT_EQ(g.selectedVehicleController->maxspeed, c.maxSpeed);
    EXPECT_EQ(g.selectedVehicleController->maxEngineTorque, c.torque < 0 ? torqueBefore : c.torque);
    // The vehicle left the entrance only after it was hidden: no withdrawal follows.
    h.StepSeconds(3);
    EXPECT_EQ(g.useCareer, c.kind == 0);
    EXPECT_EQ(g.useParking, c.kind == 1);

    h.world().Destroy(manager);
    h.world().Destroy(g.selectedVehicle.get());
    h.world().Destroy(g.freeMode.get());
    h.world().Destroy(g.selectedLevel.get());
    h.Step();
  }
}

TEST_F(Challenges, CancelAndLeavingWithdrawTheOfferAndPlayThenDoesNothing) {
  GameManager& g = StartOpenWorld();
  DriveTo(Entrance("CareerGate"));
  ASSERT_TRUE(Shown(g.levelPlayScreen));
  g.OnLevelCancelButton();
  EXPECT_FALSE(Shown(g.levelPlayScreen));
  EXPECT_FALSE(g.useCareer);
  EXPECT_FALSE(g.useParking);
  g.OnLevelPlayButton();
  EXPECT_FALSE(g.selectedLevel) << "no offer, no challenge";
  EXPECT_TRUE(Entrance("CareerGate")->activeSelf());

  // Out and back in within the 2.5 s: the withdrawal of the first exit still comes, after the re-entry.
  DriveTo(Entrance("ParkingGate"));
  DriveAway();
  h.StepSeconds(1.0);
  DriveTo(Entrance("ParkingGate"));
  EXPECT_TRUE(Shown(g.levelPlayScreen));
  EXPECT_TRUE(g.useParking);
  h.StepSeconds(1.5);
  EXPECT_FALSE(Shown(g.levelPlayScreen)) << "withdrawn although the vehicle is back inside";
  EXPECT_FALSE(g.useParking);
}

TEST_F(Challenges, WithoutOpenWorldLevelsTheButtonsAreInert) {
  GameManager& g = StartOpenWorld();
  g.openWorldinfo->useOpenWorldLevels = false;
  DriveTo(Entrance("CareerGate"));
  ASSERT_TRUE(g.useCareer);
  g.OnLevelCancelButton();
  EXPECT_TRUE(g.useCareer);
  EXPECT_TRUE(Shown(g.levelPlayScreen));
  g.OnLevelPlayButton();
  EXPECT_FALSE(g.selectedLevel);
  EXPECT_TRUE(Entrance("CareerGate")->activeSelf());
  // With the open world's challenges on, both kinds at once is no offer either.
  g.openWorldinfo->useOpenWorldLevels = true;
  g.useParking = true;
  g.OnLevelPlayButton();
  EXPECT_FALSE(g.selectedLevel);
}

TEST_F(Challenges, EntranceNumbersStartAtOneAndCountUpToTheTotalAfterAWin) {
  h.prefs().SetInt(parkwell::keys::kLevelType, 0);
  GameManager& g = StartOpenWorld(1);
  auto label = [&](const std::string& entrance) { return Label((entrance + "/Number").c_str()); };
  EXPECT_EQ(label("CareerGate"), "1");
  EXPECT_EQ(label("ParkingGate"), "1");
  EXPECT_EQ(Label("CareerGate/Reward"), "50");
  // The bases: only the one of the current challenge index.
  EXPECT_FALSE(Child("Base_0")->activeSelf());
  EXPECT_TRUE(Child("Base_1")->activeSelf());

  g.onWon = true;  // as a won challenge leaves it; the entrances are shown again here to watch them
  h.Step(3);
  EXPECT_EQ(label("CareerGate"), "2");
  EXPECT_EQ(label("ParkingGate"), "2");
  h.Step(3);
  EXPECT_EQ(label("CareerGate"), "3");
  EXPECT_EQ(label("ParkingGate"), "2") << "held at its total";
  h.Step(9);
  EXPECT_EQ(label("CareerGate"), "3");
}

TEST_F(Challenges, TheCombinedLabelShowsItsKindsNumberAndTitlesThePlayScreen) {
  GameManager& g = StartOpenWorld();
  struct Case {
    int type;
    const char* title;  // empty: a kind it does not know leaves the title alone
  };
  for (const Case& c : {Case{0, "Career Challenge"}, Case{1, "Parking Challenge"}, Case{2, ""}}) {
    SCOPED_TRACE(c.type);
    g.titleText->text.clear();
    auto* o = h.Create("Label");
    o->SetActive(false);
    auto* label = o->AddComponent<parkwell::LevelPlay>();
    label->levelDataSO.selectedLevelType = c.type;
    label->levelNumberText = h.Create("Number", o)->AddComponent<engine::Text>();
    label->rewardText = h.Create("Reward", o)->AddComponent<engine::Text>();
    o->SetActive(true);
    h.Step();
    EXPECT_EQ(label->rewardText->text, "50");
    EXPECT_EQ(label->levelNumberText->text, *c.title ? "1" : "");
    EXPECT_EQ(g.titleText->text, c.title);
    h.world().Destroy(o);
  }
}

TEST_F(Challenges, AWonCareerChallengeUnlocksTheNextAndNextStoresTheFollowingIndex) {
  h.prefs().SetInt(parkwell::keys::kLevelType, 0);
  GameManager& g = StartOpenWorld(2);
  h.prefs().SetInt(parkwell::keys::kModeForthLevelsForm, 2);
  DriveTo(Entrance("CareerGate"));
  g.OnLevelPlayButton();
  g.LevelWin();
  EXPECT_TRUE(g.onWon);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kModeForthLevelsForm), 3);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kModeFifthLevelsForm), 0);
  g.OnNextLevelButton();
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kSelectedLevel), 3) << "template 4 is next, of either kind";
}

TEST_F(Challenges, AMissingChallengeTemplateLeavesThePlayerInTheOpenWorld) {
  GameManager& g = StartOpenWorld(7);  // no template 8 of either kind
  DriveTo(Entrance("ParkingGate"));
  g.OnLevelPlayButton();
  EXPECT_FALSE(g.levelInfo);
  EXPECT_TRUE(Entrance("ParkingGate")->activeSelf()) << "the entrances come back";
  EXPECT_FALSE(h.resources().errors().empty()) << "and the missing template is reported";
}

TEST_F(Challenges, TheLevelPickupMakesTheNextLevelOnceAndDropsTheVehicleAtItsStart) {
  assets.Write("Levels/Level_2.json", R"({"name": "Level", "components": [{"type": "LevelInfo",
    "spawnPosition": "Spawn", "levelNumber": 42}], "children": [{"name": "Spawn", "position": [30, 0, 30]}]})");
  GameManager& g = StartOpenWorld(1);
  int raised = 0;
  auto subscription = parkwell::LevelSpawner::OnLevelCollect.Subscribe([&] { ++raised; });
  auto* spawner = h.Create("LevelPickup")->AddComponent<parkwell::LevelSpawner>();
  spawner->OnCollect();
  spawner->OnCollect();  // the second chassis collider in the same step
  EXPECT_EQ(raised, 1);
  ASSERT_TRUE(g.levelInfo);
  EXPECT_EQ(g.levelInfo->levelNumber, 42);
  EXPECT_EQ(g.selectedVehicle->transform().position(), engine::Vec3(30, 2.5f, 30));
}

}  // namespace
