// Traffic lights: the endless red, yellow, green cycle and what leaving the crossing on red costs; and how a
// level's template carries each traffic rule.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/rules/RoadSigns.h"
#include "game/rules/RulesFixture.h"
#include "game/rules/TrafficLights.h"
#include "game/rules/WrongWayAndSpeed.h"

using game_tests::RulesFixture;
using TrafficLightsTest = RulesFixture;

namespace {

// Pairs a light with its own clock zero, because the phase times in the tests are seconds after
// that crossing's first red and not after the start of the game. The world owns the light, so the
// pointer dies with its object.
struct Crossing {
  parkwell::TrafficLights* light;
  double start;  // game time of the first red
};

Crossing MakeCrossing(testing_support::Harness& h) {
  auto* o = h.Create("Crossing");
  auto* light = o->AddComponent<parkwell::TrafficLights>();
  light->redLight = h.Create("Red", o);
  light->yellowLight = h.Create("Yellow", o);
  light->greenLight = h.Create("Green", o);
  light->trafficBarrier = h.Create("Barrier", o);
  light->trafficLightCamera = h.Create("CloseUpCamera", o);
  // Read before the step that starts the cycle, so the cycle may lag this value by up to a frame.
  // The tests therefore look well inside a phase, such as 2.5 or 4 seconds, and not at the change
  // between two.
  const double start = h.time().time;
  h.Step();  // its first frame: the cycle begins red
  return {light, start};
}

}  // namespace

// The second crossing starts a frame after the first, yet both are compared at times counted from
// the first one's start. Samples in the middle of a phase absorb that small lag.
TEST_F(TrafficLightsTest, CyclesRedYellowGreenInStepAndShowsTheCloseUpOnlyWhileThePlayerIsInside) {
  Crossing a = MakeCrossing(h);
  Crossing b = MakeCrossing(h);
  // Objects are created active, so the crossing itself must have hidden its close-up during its
  // first frame.
  EXPECT_FALSE(a.light->trafficLightCamera->activeSelf());
  struct Phase {
    double at;
    bool red, yellow, green, barrier, hasEntered;
  };
  // The barrier stays up through yellow and drops only on green. The mark is clear in red, when an
  // exit can still cost something, and set in yellow and green. The sample at 10.5 seconds lands
  // in the second red and shows that the cycle wraps round and clears the mark.
  for (const Phase& p : {Phase{1.5, true, false, false, true, false}, Phase{4.5, false, true, false, true, true},
                         Phase{7.5, false, false, true, false, true}, Phase{10.5, true, false, false, true, false}}) {
    StepTo(a.start, p.at);
    for (parkwell::TrafficLights* light : {a.light, b.light}) {
      SCOPED_TRACE(p.at);
      EXPECT_EQ(light->redLight->activeSelf(), p.red);
      EXPECT_EQ(light->yellowLight->activeSelf(), p.yellow);
      EXPECT_EQ(light->greenLight->activeSelf(), p.green);
      EXPECT_EQ(light->trafficBarrier->activeSelf(), p.barrier);
      EXPECT_EQ(light->hasEntered, p.hasEntered);
    }
  }
  a.light->OnTriggerEnter(*stranger);
  EXPECT_FALSE(a.light->trafficLightCamera->activeSelf()) << "only the player's vehicle";
  a.light->OnTriggerEnter(*player);
  EXPECT_TRUE(a.light->trafficLightCamera->activeSelf());
  EXPECT_TRUE(gm->rawImageContainer->activeSelf());
  // The clock still stands at 10.5 seconds, in red, so at this speed the stranger's exit would
  // cost health if the light did not check who is leaving.
  SetSpeed(40);
  a.light->OnTriggerExit(*stranger);
  EXPECT_TRUE(a.light->trafficLightCamera->activeSelf());
  EXPECT_FLOAT_EQ(health().chances, 3) << "a stranger leaving on red costs nothing";
  a.light->OnTriggerExit(*player);
  EXPECT_FALSE(a.light->trafficLightCamera->activeSelf());
  EXPECT_FALSE(gm->rawImageContainer->activeSelf());
}

// Entering stores nothing that a later exit depends on: the exit handler looks at the light and
// the speed of that moment.
TEST_F(TrafficLightsTest, OnlyTheLightAtTheMomentOfLeavingCounts) {
  struct Case {
    const char* name;
    double enterAt, leaveAt;
    float speed, cost;
  };
  // The first row enters on green at 7.5 seconds and leaves on red at 10.5 at speed 30, which
  // costs 0.2. The last row leaves on red at 2 seconds but at speed 0, so it is free.
  const Case cases[] = {
      {"in on green, out on red while moving", 7.5, 10.5, 30, 0.2f},
      {"in on red, stop, out on yellow", 1, 4, 5, 0},
      {"in on red, stop, out on green", 1, 7, 5, 0},
      {"out on red standing still", 0.5, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new crossing, so its times count from a first red of its own and no mark
    // carries over from the row before.
    Crossing x = MakeCrossing(h);
    StepTo(x.start, c.enterAt);
    x.light->OnTriggerEnter(*player);
    SetSpeed(0);
    StepTo(x.start, c.leaveAt);
    SetSpeed(c.speed);
    // Health is not reset between rows. Measuring the difference keeps the 0.2 lost in the first
    // row out of the later ones.
    EXPECT_NEAR(Cost([&] { x.light->OnTriggerExit(*player); }), c.cost, 1e-5);
    h.world().Destroy(&x.light->sceneObject());
    h.Step();
  }
}

// Four exits are traced: at 0.5 seconds invincible and free, at 1 second for 0.2, at 2.5 seconds
// free because the phase is marked, and at 9.5 seconds for 0.2 again in the next red.
TEST_F(TrafficLightsTest, PunishesOncePerRedPhaseAndInvincibilityDoesNotMarkIt) {
  Crossing x = MakeCrossing(h);
  SetSpeed(25);
  StepTo(x.start, 0.5);
  health().isInvincible = true;
  // No entry comes before this exit or the next one: an exit is judged without the light having
  // seen the vehicle come in.
  EXPECT_NEAR(Cost([&] { x.light->OnTriggerExit(*player); }), 0, 1e-5);
  EXPECT_FALSE(x.light->hasEntered) << "the phase is not marked";
  health().isInvincible = false;
  // Still the same red, so this exit can only cost something because the invincible one left the
  // phase unmarked.
  StepTo(x.start, 1);
  EXPECT_NEAR(Cost([&] { x.light->OnTriggerExit(*player); }), 0.2f, 1e-5);
  EXPECT_TRUE(gm->damage->activeSelf());
  x.light->OnTriggerEnter(*player);
  StepTo(x.start, 2.5);
  EXPECT_FALSE(gm->damage->activeSelf()) << "the overlay goes after a second";
  EXPECT_NEAR(Cost([&] { x.light->OnTriggerExit(*player); }), 0, 1e-5) << "second exit in the same red";
  StepTo(x.start, 9.5);
  EXPECT_NEAR(Cost([&] { x.light->OnTriggerExit(*player); }), 0.2f, 1e-5) << "the next red punishes again";
}

// The check for used-up health does not wait for a punishable exit: standing still takes no health
// and sets no mark, but the level fails all the same.
TEST_F(TrafficLightsTest, AStandingExitOnRedStillFailsALevelWhoseHealthIsUsedUp) {
  Crossing x = MakeCrossing(h);
  health().chances = 0;
  SetSpeed(0);
  StepTo(x.start, 1);
  x.light->OnTriggerExit(*player);
  EXPECT_FLOAT_EQ(health().chances, 0);
  EXPECT_FALSE(x.light->hasEntered);
  EXPECT_TRUE(LevelFailed());
}

// The other tests call the trigger handlers directly. Here physics has to deliver both calls as
// the vehicle is moved into the volume and out of it.
TEST_F(TrafficLightsTest, TheCrossingVolumeHearsTheVehicleDriveInAndOut) {
  Crossing x = MakeCrossing(h);
  auto* volume = x.light->sceneObject().AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {8, 12, 8};
  x.light->transform().SetPosition({-40, 1, -40});
  auto* inside = h.Create("Inside");
  inside->transform().SetPosition({-40, 0, -40});
  auto* beyond = h.Create("Beyond");
  beyond->transform().SetPosition({-40, 0, 40});
  gm->ResetPlayerTransform(&inside->transform());
  // Physics needs steps to notice the overlap after the move, so the result can't be read straight
  // away.
  h.Step(3);
  EXPECT_TRUE(x.light->trafficLightCamera->activeSelf());
  StepTo(x.start, 1);
  // Set before the move, because the exit handler reads the speed when physics reports the exit.
  // The new position is 80 units away along z, far outside the volume.
  SetSpeed(20);
  gm->ResetPlayerTransform(&beyond->transform());
  h.Step(3);
  EXPECT_FALSE(x.light->trafficLightCamera->activeSelf());
  EXPECT_NEAR(health().chances, 3 - 0.2f, 1e-5);
}

// How a level carries the rules: every field a scene sets, by its name.
TEST(TrafficRules, AreSetUpFromATemplateByTheirFieldNames) {
  testing_support::TempAssets assets;
  // References are plain text in a template: a child's name for an object or label, a resource
  // path for a sprite.
  assets.Write("Props/Crossing.json", R"({"name": "Crossing", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [8, 6, 8]},
      {"type": "TrafficLights", "redLight": "Red", "yellowLight": "Yellow", "greenLight": "Green",
       "trafficLightCamera": "CloseUp", "trafficBarrier": "Barrier"},
      {"type": "StopSignBehaviour", "stopSprite": "Sprites/Button"},
      {"type": "YieldSignBehaviour", "yieldSprite": "Sprites/Button"},
      {"type": "ShowSignImage", "sprite": "Sprites/Button"},
      {"type": "PlayAlertSound", "audioClipIndex": 2, "playOneShot": false},
      {"type": "DoubleWayBehaviour", "doubleWaySprite": "Sprites/Button"},
      {"type": "SpeedTest", "speedText": "Target", "rewardtext": "Reward"},
      {"type": "Speed"}],
    "children": [{"name": "Red"}, {"name": "Yellow"}, {"name": "Green"}, {"name": "CloseUp"}, {"name": "Barrier"},
                 {"name": "Target", "components": [{"type": "Text"}]},
                 {"name": "Reward", "components": [{"type": "Text"}]}]})");
  testing_support::Harness h;
  h.UseAssets(assets.root());
  engine::SceneObject* crossing = engine::Instantiate(h.world(), "Props/Crossing");
  ASSERT_TRUE(crossing);
  const auto* light = crossing->GetComponent<parkwell::TrafficLights>();
  EXPECT_EQ(light->redLight->name(), "Red");
  EXPECT_EQ(light->yellowLight->name(), "Yellow");
  EXPECT_EQ(light->greenLight->name(), "Green");
  EXPECT_EQ(light->trafficLightCamera->name(), "CloseUp");
  EXPECT_EQ(light->trafficBarrier->name(), "Barrier");
  EXPECT_TRUE(crossing->GetComponent<parkwell::StopSignBehaviour>()->stopSprite);
  EXPECT_TRUE(crossing->GetComponent<parkwell::YieldSignBehaviour>()->yieldSprite);
  EXPECT_TRUE(crossing->GetComponent<parkwell::ShowSignImage>()->sprite);
  EXPECT_TRUE(crossing->GetComponent<parkwell::DoubleWayBehaviour>()->doubleWaySprite);
  const auto* alert = crossing->GetComponent<parkwell::PlayAlertSound>();
  EXPECT_EQ(alert->audioClipIndex, 2);
  EXPECT_FALSE(alert->playOneShot);
  const auto* camera = crossing->GetComponent<parkwell::SpeedTest>();
  // The labels are filled in by the first frame. The template gives no target or reward, so 60 and
  // 50 are the component's own starting values, as is the interval of 3 below.
  h.Step();
  EXPECT_EQ(camera->speedText->text, "60");
  EXPECT_EQ(camera->rewardtext->text, "50");
  EXPECT_EQ(crossing->GetComponent<parkwell::Speed>()->interval, 3);
  EXPECT_FALSE(light->trafficLightCamera->activeSelf());
  EXPECT_TRUE(light->redLight->activeSelf());
  EXPECT_FALSE(light->greenLight->activeSelf());
}
