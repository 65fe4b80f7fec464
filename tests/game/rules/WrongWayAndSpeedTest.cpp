// Wrong-way volumes, the speed camera's coins and the speed display.
#include <gtest/gtest.h>

#include "game/rules/RulesFixture.h"
#include "game/rules/WrongWayAndSpeed.h"

using game_tests::RulesFixture;
using WrongWayAndSpeed = RulesFixture;

// The picture stays up for about 2.5 seconds, and each entry schedules its own hide without
// cancelling an earlier one. Entries at 0 and 1 second thus bring hides near 2.5 and 3.5, and the
// first of these already removes the picture.
TEST_F(WrongWayAndSpeed, TheFirstWrongWayEntryCostsAndEveryEntryShowsThePictureForItsOwnWhile) {
  auto* lane = h.Create("OneWay")->AddComponent<parkwell::DoubleWayBehaviour>();
  lane->doubleWaySprite = Picture();
  const double start = h.time().time;
  EXPECT_NEAR(Cost([&] { lane->OnCollect(); }), 0.2f, 1e-5);
  EXPECT_TRUE(lane->hasEntered);
  EXPECT_TRUE(gm->damage->activeSelf());
  EXPECT_TRUE(WarningShown());
  EXPECT_EQ(gm->warningImage->sprite, lane->doubleWaySprite);
  StepTo(start, 1);
  EXPECT_NEAR(Cost([&] { lane->OnCollect(); }), 0, 1e-5) << "once per level";
  StepTo(start, 2.6);
  EXPECT_FALSE(WarningShown()) << "the first entry's hide takes down the second's picture";
  // By now the second entry's hide has passed too, so nothing left over can cut the third picture
  // short. It is still up 2.4 seconds after its entry and gone after 2.6.
  StepTo(start, 4);
  lane->OnCollect();
  StepTo(start, 6.4);
  EXPECT_TRUE(WarningShown());
  StepTo(start, 6.6);
  EXPECT_FALSE(WarningShown());
  EXPECT_NEAR(health().chances, 3 - 0.2f, 1e-5);
}

// Covers the path from physics through the collector on the vehicle to the volume, where the other
// tests call the volume's handler directly.
TEST_F(WrongWayAndSpeed, TheVehiclesCollectorCollectsAWrongWayVolume) {
  gm->selectedVehicle->AddComponent<parkwell::Collector>();
  auto* o = h.Create("OneWay");
  o->transform().SetPosition({-40, 1, -40});
  auto* volume = o->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {8, 12, 8};
  auto* lane = o->AddComponent<parkwell::DoubleWayBehaviour>();
  auto* inside = h.Create("Inside");
  inside->transform().SetPosition({-40, 0, -40});
  gm->ResetPlayerTransform(&inside->transform());
  h.Step(3);
  EXPECT_TRUE(lane->hasEntered);
  EXPECT_NEAR(health().chances, 3 - 0.2f, 1e-5);
  EXPECT_TRUE(WarningShown());
}

// Used-up health is tested before invincibility and before the entry is marked, so the level
// fails, no mark is set and health does not drop below zero.
TEST_F(WrongWayAndSpeed, AWrongWayEntryWithTheHealthUsedUpFailsEvenWhileInvincible) {
  auto* lane = h.Create("OneWay")->AddComponent<parkwell::DoubleWayBehaviour>();
  health().chances = 0;
  health().isInvincible = true;
  lane->OnCollect();
  EXPECT_TRUE(LevelFailed());
  EXPECT_FALSE(lane->hasEntered);
  EXPECT_FLOAT_EQ(health().chances, 0);
}

// Each payout raises the target by 60 and the reward by 100: 60 for 50 coins, 120 for 150, then
// 180 for 250. The total goes from 1000 to 1050 to 1200.
TEST_F(WrongWayAndSpeed, TheSpeedCameraPaysForReachingItsTargetThenRaisesItAndIsDeafForAWhile) {
  h.prefs().SetInt(parkwell::keys::kTotalCoins, 1000);
  h.prefs().SetInt(parkwell::keys::kLevelCoins, 7);
  auto* o = h.Create("SpeedCamera");
  auto* camera = o->AddComponent<parkwell::SpeedTest>();
  camera->speedText = h.Create("Target", o)->AddComponent<engine::Text>();
  camera->rewardtext = h.Create("Reward", o)->AddComponent<engine::Text>();
  h.Step();
  EXPECT_EQ(camera->speedText->text, "60");
  EXPECT_EQ(camera->rewardtext->text, "50");
  auto pass = [&](float speed) {
    SetSpeed(speed);
    camera->OnTriggerEnter(*player);
  };
  double start = h.time().time;
  // A pass that is too slow still sets off the flash and starts the deaf time; only the payout and
  // the raise depend on the speed.
  pass(59.9f);
  EXPECT_TRUE(gm->flashImage->sceneObject().activeSelf());
  EXPECT_FALSE(camera->checkSpeed);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins), 1000) << "too slow: no coins";
  StepTo(start, 0.3);
  EXPECT_FALSE(gm->flashImage->sceneObject().activeSelf());
  StepTo(start, 2.6);
  // Fast enough but ignored, and it does not extend the deaf time either: the camera listens again
  // at 2.8 seconds, counted from the first pass.
  pass(60);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins), 1000) << "still deaf";
  StepTo(start, 2.8);
  EXPECT_TRUE(camera->checkSpeed);
  start = h.time().time;
  // Exactly the target speed is enough.
  pass(60);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins), 1050);
  // The reward replaces the level's coins: the 7 set above gives way to 50, not 57.
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kLevelCoins), 50);
  EXPECT_EQ(camera->speedText->text, "120");
  EXPECT_EQ(camera->rewardtext->text, "150");
  StepTo(start, 1);
  pass(300);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins), 1050) << "only the first pass within 2.7 s is judged";
  StepTo(start, 3);
  pass(130);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kTotalCoins), 1200);
  EXPECT_EQ(camera->speedText->text, "180");
  EXPECT_EQ(camera->rewardtext->text, "250");
  // Three seconds after the last pass the camera is listening again, so a stranger who set it off
  // would show as a cleared flag.
  StepTo(start, 6);
  camera->OnTriggerEnter(*stranger);
  EXPECT_TRUE(camera->checkSpeed) << "only the player's vehicle sets it off";
}

TEST_F(WrongWayAndSpeed, TheSpeedDisplayShowsWholeUnitsEveryThirdFrame) {
  auto* display = h.Create("Speedometer")->AddComponent<parkwell::Speed>();
  SetSpeed(45.9f);
  // Where the three-frame count stands is not known here, so this steps at most three frames and
  // stops right on an update. The frame counts below rely on starting from there.
  for (int frame = 0; frame < 3 && gm->speedText->text != "45"; ++frame) h.Step();
  EXPECT_EQ(gm->speedText->text, "45");
  // The getter gives the speed divided by 100 with its fraction kept, while the label cuts the
  // fraction off: 45.9 becomes 0.459 and 45.
  EXPECT_FLOAT_EQ(display->GetPlayerSpeed(), 0.459f);
  // Just after an update, the next two frames leave the label alone and the third writes it.
  SetSpeed(81);
  h.Step();
  EXPECT_EQ(gm->speedText->text, "45");
  h.Step();
  EXPECT_EQ(gm->speedText->text, "45");
  h.Step();
  EXPECT_EQ(gm->speedText->text, "81");
}
