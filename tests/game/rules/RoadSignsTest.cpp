// Stop and yield signs, and the signs that only show a picture or sound an alert.
#include <gtest/gtest.h>

#include "game/rules/RoadSigns.h"
#include "game/rules/RulesFixture.h"

using game_tests::RulesFixture;
using RoadSigns = RulesFixture;

namespace {

// The tests create one sign at a time and call its enter and exit handlers by hand, setting the
// vehicle's speed and the clock in between. What a sign does is judged by the health an exit
// costs, by its hasEntered mark and by the warning picture, which all signs share through the game
// manager. Because of that sharing, one sign can change what another has put up. Alert signs are
// judged by the mixer's voices instead.
template <class Sign>
Sign* MakeSign(testing_support::Harness& h, const char* name) {
  return h.Create(name)->AddComponent<Sign>();
}

}  // namespace

TEST_F(RoadSigns, AStopMustLastThreeSecondsInTheVolume) {
  struct Case {
    double leaveAfter;
    float speed, cost;
    bool marked;
  };
  // Leaving at 2 seconds while moving costs 0.2, and leaving at 4 costs nothing because the stop
  // was completed. Leaving at 1 second with speed 0 is neither punished nor marked.
  for (const Case& c : {Case{2, 30, 0.2f, true}, Case{4, 30, 0, true}, Case{1, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "leaving after " << c.leaveAfter << " s at " << c.speed);
    // Every case has a new sign, so the mark left by one case cannot excuse the next.
    auto* sign = MakeSign<parkwell::StopSignBehaviour>(h, "Stop");
    sign->stopSprite = Picture();
    const double start = h.time().time;
    sign->OnTriggerEnter(*player);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(gm->warningImage->sprite, sign->stopSprite);
    StepTo(start, c.leaveAfter);
    SetSpeed(c.speed);
    EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), c.cost, 1e-5);
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(sign->hasEntered, c.marked) << "set by the stop or by the penalty";
    // Once marked, a further exit without a new entry is free, whether the mark came from a full
    // stop or from the penalty.
    if (c.marked) {
      EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), 0, 1e-5) << "judged once per stop";
    }
    h.world().Destroy(&sign->sceneObject());
    h.Step();
  }
}

TEST_F(RoadSigns, AnEarlierEntryStillEndsTheStopThreeSecondsAfterItself) {
  auto* sign = MakeSign<parkwell::StopSignBehaviour>(h, "Stop");
  SetSpeed(20);
  const double start = h.time().time;
  sign->OnTriggerEnter(*player);
  StepTo(start, 2);
  EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), 0.2f, 1e-5);
  StepTo(start, 2.2);
  sign->OnTriggerEnter(*player);
  EXPECT_FALSE(sign->hasEntered) << "a new entry starts a new stop";
  // The second entry is only 1.5 seconds old here, but the countdown begun by the first entry ran
  // on and ended at 3. It sets the mark that the second entry had cleared, so the exit is free.
  StepTo(start, 3.7);
  EXPECT_TRUE(sign->hasEntered) << "the first entry's three seconds are up";
  EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), 0, 1e-5);
}

TEST_F(RoadSigns, ALeftStopSignHidesTheSharedPictureThreeSecondsAfterItsEntryWhateverShowsThen) {
  auto* stop = MakeSign<parkwell::StopSignBehaviour>(h, "Stop");
  auto* info = MakeSign<parkwell::ShowSignImage>(h, "School");
  info->sprite = Picture();
  SetSpeed(10);
  const double start = h.time().time;
  stop->OnTriggerEnter(*player);
  StepTo(start, 1);
  stop->OnTriggerExit(*player);
  info->OnTriggerEnter(*stranger);
  EXPECT_FALSE(WarningShown()) << "signs answer the player's vehicle only";
  info->OnTriggerEnter(*player);
  EXPECT_TRUE(WarningShown());
  EXPECT_EQ(gm->warningImage->sprite, info->sprite);
  // The stop sign was left at 1 second, but its countdown still ends at 3 and hides the shared
  // picture, although the other sign had put its own there by then.
  StepTo(start, 3.2);
  EXPECT_FALSE(WarningShown());
  info->OnTriggerEnter(*player);
  info->OnTriggerExit(*player);
  EXPECT_FALSE(WarningShown());
}

TEST_F(RoadSigns, AYieldSignJudgesTheFirstExitOnlyAndKeepsItsPictureWhenItCannotPunish) {
  struct Case {
    const char* name;
    float speed;
    bool invincible;
    float cost;
    bool marked, pictureStays;
  };
  // The limit is passed only above 80, so 81 costs health and exactly 80 does not. An invincible
  // vehicle leaves the sign unmarked and the picture showing.
  const Case cases[] = {
      {"at 81", 81, false, 0.2f, true, false},
      {"at 80 exactly", 80, false, 0, true, false},
      {"at 100 while invincible", 100, true, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sign = MakeSign<parkwell::YieldSignBehaviour>(h, "Yield");
    sign->yieldSprite = Picture();
    sign->OnTriggerEnter(*player);
    EXPECT_EQ(gm->warningImage->sprite, sign->yieldSprite);
    health().isInvincible = c.invincible;
    SetSpeed(c.speed);
    EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), c.cost, 1e-5);
    EXPECT_EQ(sign->hasEntered, c.marked);
    EXPECT_EQ(WarningShown(), c.pictureStays);
    // Switched off before the second pass; otherwise an exit at 150 would cost nothing for the
    // wrong reason.
    health().isInvincible = false;
    if (c.marked) {
      sign->OnTriggerEnter(*player);
      SetSpeed(150);
      EXPECT_NEAR(Cost([&] { sign->OnTriggerExit(*player); }), 0, 1e-5) << "never judges again";
    }
    h.world().Destroy(&sign->sceneObject());
    // The invincible case leaves the picture on, so it is hidden by hand.
    gm->warningImage->sceneObject().SetActive(false);
    h.Step();
  }
}

TEST_F(RoadSigns, AnAlertSignPlaysItsClipOneShotOrAsTheEffect) {
  auto clip = engine::SynthesizeClip("ThunderClap");
  sound->alertAudioClips = {engine::SynthesizeClip("Impact"), clip};
  engine::Mixer& mixer = h.world().GetSystem<engine::AudioSystem>()->mixer();
  // playOneShot is not set on this sign, so the test relies on its being on by default.
  auto* oneShot = MakeSign<parkwell::PlayAlertSound>(h, "AlertOnce");
  oneShot->audioClipIndex = 1;
  auto* normal = MakeSign<parkwell::PlayAlertSound>(h, "Alert");
  normal->audioClipIndex = 1;
  normal->playOneShot = false;
  auto* broken = MakeSign<parkwell::PlayAlertSound>(h, "Broken");
  // There are only two clips, at 0 and 1, so 7 lies outside them.
  broken->audioClipIndex = 7;
  broken->playOneShot = false;
  oneShot->OnTriggerEnter(*player);
  oneShot->OnTriggerEnter(*player);
  EXPECT_EQ(mixer.PlayingVoices(), 2) << "one-shots overlap";
  EXPECT_EQ(sound->sfxAudioSource->clip(), clip);
  normal->OnTriggerEnter(*stranger);
  normal->OnTriggerEnter(*player);
  normal->OnTriggerEnter(*player);
  broken->OnTriggerEnter(*player);  // an index outside the clips plays nothing
  h.Step();
  // Two voices come from the overlapping one-shots and one from the normal sign, whose second play
  // replaces its first. The crate and the sign with the bad index add none.
  EXPECT_EQ(mixer.PlayingVoices(), 3) << "the second normal play cut off the first";
  EXPECT_EQ(sound->sfxAudioSource->clip(), clip);
}
