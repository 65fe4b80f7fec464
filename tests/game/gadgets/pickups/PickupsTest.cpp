// Coin and time-freeze pickups: what taking one does (once, and only for the player's vehicle), the spin, and
// how freezes overlap and stand still while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/gadgets/pickups/Pickups.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::CoinBehaviour;
using parkwell::FreezeTimePickup;
using parkwell::SpinningPickup;

namespace {

class PickupWorld : public GameplayFixture {
 protected:
  PickupWorld() {
    sound->coinPickupAudioClip = engine::SynthesizeClip("CoinPickup");
    Start(0, 0);
    gm->levelCoinsText = h.Create("LevelCoinsText")->AddComponent<engine::Text>();
    h.Step();
  }

  // A pickup as the prop templates build it, far from the vehicle: trigger sphere, mesh, idle particle.
  template <class T>
  T& Make(engine::Vec3 at = {100, 1, 100}) {
    auto* object = h.Create("Pickup");
    object->transform().SetPosition(at);
    object->AddComponent<engine::MeshRenderer>();
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    auto* particle = h.Create("Sparkle", object);
    T* pickup = object->AddComponent<T>();
    pickup->normalParticle = particle;
    return *pickup;
  }

  engine::Collider& Body(const char* tag) {
    auto* object = h.Create(std::string("Body ") + tag);
    object->SetTag(tag);
    return *object->AddComponent<engine::BoxCollider>();
  }

  static bool Hidden(const SpinningPickup& p) {
    return !p.meshRenderer->enabled() && !p.sphereCollider->enabled && !p.normalParticle->activeSelf();
  }

  int CoinSounds() const {
    const auto& played = recorder->playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "CoinPickup"));
  }

  void FreezeOn() {
    gm->UseTimer = true;
    gm->timeRunning = true;
  }
};

TEST_F(PickupWorld, ACoinAddsItsRewardOnceHidesAndChimesEvenWhenItIsWorthNothing) {
  for (int reward : {0, 5, 10}) {
    gm->levelCoins = 7;
    gm->levelCoinsText->text = "stale";
    recorder->Clear();
    CoinBehaviour& coin = Make<CoinBehaviour>();
    coin.pickupReward = reward;
    engine::Collider& player = Body("Player");
    coin.OnTriggerEnter(player);
    coin.OnTriggerEnter(player);  // the vehicle's second collider, in the same step
    h.Step();
    EXPECT_EQ(gm->levelCoins, 7 + reward) << "reward " << reward;
    EXPECT_EQ(gm->levelCoinsText->text, std::to_string(7 + reward)) << "reward " << reward;
    EXPECT_TRUE(Hidden(coin)) << "reward " << reward;
    EXPECT_EQ(CoinSounds(), 1) << "reward " << reward;
  }
}

TEST_F(PickupWorld, BodiesNotTaggedPlayerTakeNothing) {
  FreezeOn();
  CoinBehaviour& coin = Make<CoinBehaviour>();
  coin.pickupReward = 10;
  FreezeTimePickup& freeze = Make<FreezeTimePickup>();
  for (const char* tag : {"Untagged", "Hurdle", "Road"}) {
    coin.OnTriggerEnter(Body(tag));
    freeze.OnTriggerEnter(Body(tag));
  }
  h.Step();
  EXPECT_EQ(gm->levelCoins, 0);
  EXPECT_FALSE(Hidden(coin));
  EXPECT_FALSE(Hidden(freeze));
  EXPECT_TRUE(gm->timeRunning);
  EXPECT_EQ(CoinSounds(), 0);
}

TEST_F(PickupWorld, TheSpawnedVehicleDrivingIntoACoinTakesItOnceWithAllItsColliders) {
  gm->selectedVehicle->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.6f, 2};  // a cabin over the body
  CoinBehaviour& coin = Make<CoinBehaviour>(gm->selectedVehicle->transform().position());
  coin.pickupReward = 5;
  h.Step(5);
  EXPECT_EQ(gm->levelCoins, 5);
  EXPECT_TRUE(Hidden(coin));
  EXPECT_EQ(CoinSounds(), 1);
}

TEST_F(PickupWorld, FreezeStopsTheClockForFiveSecondsAndQuietensTheEngine) {
  FreezeOn();
  FreezeTimePickup& freeze = Make<FreezeTimePickup>();
  freeze.OnTriggerEnter(Body("Player"));
  EXPECT_FALSE(gm->timeRunning);
  EXPECT_TRUE(Hidden(freeze));
  EXPECT_FLOAT_EQ(gm->selectedVehicleController->idleEngineSoundVolume, 0.125f);
  EXPECT_FLOAT_EQ(gm->selectedVehicleController->minEngineSoundVolume, 0.0125f);
  EXPECT_FLOAT_EQ(gm->selectedVehicleController->maxEngineSoundVolume, 0.125f);
  h.StepSeconds(4.9);
  EXPECT_FALSE(gm->timeRunning);
  h.StepSeconds(0.2);
  EXPECT_TRUE(gm->timeRunning);
  EXPECT_FLOAT_EQ(gm->selectedVehicleController->idleEngineSoundVolume, 0.125f) << "volumes are not restored";
}

TEST_F(PickupWorld, ALevelWithoutAClockKeepsItsFlagThroughAFreeze) {
  gm->UseTimer = false;
  for (bool running : {false, true}) {
    gm->timeRunning = running;
    Make<FreezeTimePickup>().OnTriggerEnter(Body("Player"));
    EXPECT_EQ(gm->timeRunning, running);
    h.StepSeconds(5.1);
    EXPECT_EQ(gm->timeRunning, running);
  }
}

TEST_F(PickupWorld, TwoFreezesTwoSecondsApartEachRestartTheClockFiveSecondsAfterTheirOwn) {
  FreezeOn();
  Make<FreezeTimePickup>().OnTriggerEnter(Body("Player"));
  h.StepSeconds(2);
  Make<FreezeTimePickup>().OnTriggerEnter(Body("Player"));
  h.StepSeconds(3.1);
  EXPECT_TRUE(gm->timeRunning) << "the first freeze ends while the second still waits";
  gm->timeRunning = false;  // something else stops the clock in between
  h.StepSeconds(1.8);
  EXPECT_FALSE(gm->timeRunning);
  h.StepSeconds(0.2);
  EXPECT_TRUE(gm->timeRunning) << "the second freeze sets it again seven seconds after the first";
}

TEST_F(PickupWorld, AFreezeLastsFiveSecondsOfGameTimeWhenTheGameStandsStillMeanwhile) {
  FreezeOn();
  Make<FreezeTimePickup>().OnTriggerEnter(Body("Player"));
  h.StepSeconds(2);
  h.time().timeScale = 0;
  h.StepSeconds(10);
  EXPECT_FALSE(gm->timeRunning);
  h.time().timeScale = 1;
  h.StepSeconds(2.9);
  EXPECT_FALSE(gm->timeRunning);
  h.StepSeconds(0.2);
  EXPECT_TRUE(gm->timeRunning);
}

TEST_F(PickupWorld, SpinTurnsAboutTheFirstChosenAxisInTheChosenSenseAndOnlyWithBoth) {
  struct Case {
    const char* what;
    bool xx, yy, zz, forword, reverse;
    engine::Vec3 degreesPerSecond;
  };
  for (const Case c : {Case{"y forwards", false, true, false, true, false, {0, -50, 0}},
                       Case{"x before y, reverse", true, true, false, false, true, {50, 0, 0}},
                       Case{"z, forwards wins over reverse", false, false, true, true, true, {0, 0, -50}},
                       Case{"axis without a sense", false, true, false, false, false, {0, 0, 0}},
                       Case{"sense without an axis", false, false, false, true, false, {0, 0, 0}}}) {
    CoinBehaviour& coin = Make<CoinBehaviour>();
    coin.xx = c.xx;
    coin.yy = c.yy;
    coin.zz = c.zz;
    coin.forword = c.forword;
    coin.reverse = c.reverse;
    const double before = h.time().fixedTime;
    h.StepSeconds(0.4);
    const auto spun = static_cast<float>(h.time().fixedTime - before);  // the physics steps' time
    const engine::Quat expected = engine::EulerToQuat(c.degreesPerSecond * spun);
    EXPECT_NEAR(std::abs(glm::dot(coin.transform().rotation(), expected)), 1.0f, 1e-4f) << c.what;
  }
}

}  // namespace
