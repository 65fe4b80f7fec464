// The farm's mechanisms as a player meets them in the shipped easy levels played there: the autopilot drives
// the level through the player's controls, and each test watches what the mechanism does to the run: mud and
// water on the car, the driving test's gates in order and its respawn markers, the fuel can and the gauge that
// shows it, the snowy look and the snowman knocked apart in it, the storm's lightning, the cow that moos as the
// car passes, the chime at the finish, the pond a car is fished out of and the tractor whose wheels pick up mud.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AnimalSoundController.h"
#include "game/audio/SoundManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/checkpoints/Checkpoints.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/lighting/WeatherLooks.h"
#include "game/vehicle/FuelGauge.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

class FarmLevel : public ::testing::Test {
 protected:
  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
  parkwell::Autopilot* pilot = nullptr;

  // Loads easy level `number` (as the level list counts, from 1) with the hatchback; with `drive` the autopilot
  // plays it.
  void Load(int number, bool drive = true) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
    h.prefs().SetInt(parkwell::keys::kSelectedLevel, number - 1);
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, 0);
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    gm = parkwell::GameManager::Instance();
    ASSERT_TRUE(gm && gm->selectedLevel && gm->selectedEnvironment);
    ASSERT_EQ(gm->selectedEnvironment->name(), "FarmEnvironment");
    if (drive) pilot = h.Create("Autopilot")->AddComponent<parkwell::Autopilot>();
    h.Step();
  }

  // Steps until `done` holds or the run ends or `seconds` pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds = 90) {
    const double until = h.time().time + seconds;
    while (h.time().time < until) {
      if (done()) return true;
      if (pilot && pilot->finished()) return done();
      h.Step();
    }
    return done();
  }

  engine::SceneObject* InLevel(const std::string& path) const {
    engine::Transform* t = gm->selectedLevel->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  engine::SceneObject* InFarm(const std::string& path) const {
    engine::Transform* t = gm->selectedEnvironment->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  Vec3 Car() const { return gm->selectedVehicle->transform().position(); }
  parkwell::VehicleMisc& Misc() const { return *gm->selectedVehicleMisc; }
  bool Won() const { return pilot && pilot->outcome().won; }
};

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

TEST_F(FarmLevel, MudSpraysAndTrailsInThePatchCoatsTheTyresAfterAMomentAndClearsAfterLeaving) {
  Load(9);
  engine::SceneObject* patch = InFarm("Mud/Mud_0");
  ASSERT_NE(patch, nullptr);
  engine::SceneObject* splatter = InFarm("Mud/Mud_0/Splatter");
  ASSERT_FALSE(Misc().mudParticles.empty());
  ASSERT_FALSE(Misc().tyreMuds.empty());
  ASSERT_FALSE(Misc().mudWheelTrailRenderers.empty());
  EXPECT_FALSE(Shown(Misc().mudParticles[0]));
  EXPECT_FALSE(splatter->activeSelf());

  ASSERT_TRUE(StepUntil([&] { return Shown(Misc().mudParticles[0]); })) << "the car sprays mud in the patch";
  const double entered = h.time().time;
  EXPECT_NEAR(Car().z, patch->transform().position().z, 9.0f) << "the spray starts at the patch";
  EXPECT_TRUE(Misc().mudWheelTrailRenderers[0]->emitting);
  EXPECT_TRUE(splatter->activeSelf()) << "the patch's own splatter flies while the car churns through it";
  EXPECT_FALSE(Shown(Misc().tyreMuds[0])) << "the tyres are not coated at once";
  ASSERT_TRUE(StepUntil([&] { return Shown(Misc().tyreMuds[0]); }, 2.0));
  EXPECT_NEAR(h.time().time - entered, 0.5, 0.1) << "the tyre mud shows half a second in";

  ASSERT_TRUE(StepUntil([&] { return !Shown(Misc().mudParticles[0]); })) << "the spray stops on leaving";
  const double left = h.time().time;
  EXPECT_FALSE(Misc().mudWheelTrailRenderers[0]->emitting);
  EXPECT_FALSE(splatter->activeSelf());
  EXPECT_TRUE(Shown(Misc().tyreMuds[0])) << "the tyres stay muddy for a moment after the patch";
  ASSERT_TRUE(StepUntil([&] { return !Shown(Misc().tyreMuds[0]); }, 2.0));
  EXPECT_NEAR(h.time().time - left, 0.5, 0.1);
}

TEST_F(FarmLevel, TheFordSplashesWhileTheCarIsInItOnly) {
  Load(9);
  ASSERT_FALSE(Misc().waterParticles.empty());
  const float ford = InFarm("Water/Ford")->transform().position().z;
  EXPECT_FALSE(Shown(Misc().waterParticles[0]));
  ASSERT_TRUE(StepUntil([&] { return Shown(Misc().waterParticles[0]); }));
  EXPECT_NEAR(Car().z, ford, 6.0f);
  ASSERT_TRUE(StepUntil([&] { return !Shown(Misc().waterParticles[0]); }));
  EXPECT_GT(Car().z, ford) << "the splash stops once the car is through";
  EXPECT_TRUE(StepUntil([&] { return Won(); })) << "and the barn is reached";
}

TEST_F(FarmLevel, TheTestsGatesCountOnlyInOrderAndTheFinishOpensAfterTheLast) {
  Load(11, false);
  auto* manager = InLevel("DrivingTest")->GetComponent<parkwell::CheckpointManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->checkpoints.size(), 3u);
  engine::SceneObject* finish = InLevel("Finish");
  EXPECT_TRUE(manager->checkpoints[0]->activeSelf());
  EXPECT_FALSE(manager->checkpoints[1]->activeSelf());
  EXPECT_FALSE(finish->activeSelf());
  const auto driveThrough = [&](int gate) {
    gm->ResetPlayerTransform(&manager->checkpoints[static_cast<std::size_t>(gate)]->transform());
    h.StepSeconds(1.5);
  };
  // Out of order: through the second and the last gate first. They are not there yet, so nothing counts.
  driveThrough(1);
  driveThrough(2);
  EXPECT_EQ(manager->currentCheckpointCount, 0);
  EXPECT_FALSE(finish->activeSelf());
  EXPECT_FALSE(manager->checkpoints[1]->activeSelf());
  // In order, each shows the next one, and the last opens the finish.
  for (int gate = 0; gate < 3; ++gate) {
    EXPECT_FALSE(finish->activeSelf()) << "closed before gate " << gate;
    driveThrough(gate);
    EXPECT_EQ(manager->currentCheckpointCount, gate + 1);
    EXPECT_FALSE(manager->checkpoints[static_cast<std::size_t>(gate)]->activeSelf());
    if (gate < 2) {
      EXPECT_TRUE(manager->checkpoints[static_cast<std::size_t>(gate) + 1]->activeSelf());
    }
  }
  EXPECT_TRUE(finish->activeSelf());
  EXPECT_TRUE(InLevel("Finish/RainbowArch")->activeInHierarchy()) << "the rainbow stands over the open finish";
}

TEST_F(FarmLevel, TheAutopilotTakesTheGatesInOrderAndOnlyThenParksAtTheFinish) {
  Load(11);
  auto* manager = InLevel("DrivingTest")->GetComponent<parkwell::CheckpointManager>();
  std::vector<int> order;
  bool finishBeforeLast = false;
  ASSERT_TRUE(StepUntil([&] {
    for (int i = 0; i < 3; ++i) {
      const bool taken = !manager->checkpoints[static_cast<std::size_t>(i)]->activeSelf() &&
                         (i < 2 ? manager->checkpoints[static_cast<std::size_t>(i) + 1]->activeSelf() ||
                                      manager->currentCheckpointCount > i + 1
                                : manager->currentCheckpointCount == 3);
      if (taken && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    }
    finishBeforeLast = finishBeforeLast || (InLevel("Finish")->activeSelf() && order.size() < 3);
    return Won();
  }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(finishBeforeLast);
  EXPECT_EQ(manager->currentCheckpointCount, 3);
}

TEST_F(FarmLevel, ARespawnMarkerThatTheCarPassedIsWhereAResetPutsItBack) {
  Load(15);
  engine::SceneObject* marker = InLevel("RespawnMarkers/Respawn_0");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &gm->selectedVehicle->transform()) << "before any marker";
  ASSERT_TRUE(StepUntil([&] { return gm->selectedVehicleLastTransform.get() == &marker->transform(); }));
  h.StepSeconds(2);  // on down the track
  ASSERT_GT(glm::distance(Car(), marker->transform().position()), 5.0f);
  gm->OnResetVehicleTransform();
  EXPECT_LT(glm::distance(Car(), marker->transform().position() + Vec3(0, 2.5f, 0)), 0.01f);
  const Vec3 forward = gm->selectedVehicle->transform().forward();
  EXPECT_GT(glm::dot(forward, marker->transform().forward()), 0.999f) << "facing on along the track";
}

TEST_F(FarmLevel, TheFuelCanFillsTheNearlyEmptyTank) {
  Load(12);
  engine::VehicleController& car = *gm->selectedVehicleController;
  EXPECT_TRUE(car.useFuelConsumption);
  EXPECT_LE(car.fuelTank, 0.1f);
  ASSERT_TRUE(StepUntil([&] { return InLevel("FuelCan") == nullptr; })) << "the can is taken and goes";
  EXPECT_GT(car.fuelTank, car.fuelTankCapacity - 0.5f);
  EXPECT_TRUE(StepUntil([&] { return Won(); }));
}

TEST_F(FarmLevel, WithoutTheFuelCanTheCarRunsDryBeforeTheShed) {
  Load(12);
  h.world().Destroy(InLevel("FuelCan"));
  engine::VehicleController& car = *gm->selectedVehicleController;
  EXPECT_TRUE(StepUntil([&] { return car.fuelTank <= 0; }, 60)) << "the start's fuel does not reach the shed";
  EXPECT_FALSE(Won());
}

TEST_F(FarmLevel, DrivingIntoTheSnowyZoneTurnsTheFarmWhiteAndLetsItSnow) {
  Load(13);
  auto* tracks = InFarm("Tracks")->GetComponent<engine::MeshRenderer>();
  auto* look = InFarm("Weather/TrackLook")->GetComponent<parkwell::MaterialSwaper>();
  ASSERT_TRUE(tracks && look && look->snowyMaterial);
  EXPECT_EQ(tracks->sharedMaterial(), look->defaultMaterial);
  ASSERT_TRUE(gm->snowParticlesObj);
  EXPECT_FALSE(gm->snowParticlesObj->activeSelf());
  const float zone = InLevel("SnowZone")->transform().position().x;
  ASSERT_TRUE(StepUntil([&] { return Car().x < zone - 3; }));
  EXPECT_EQ(tracks->sharedMaterial(), look->snowyMaterial) << "the dirt tracks lie under snow";
  EXPECT_TRUE(gm->snowParticlesObj->activeSelf());
  EXPECT_TRUE(StepUntil([&] { return Won(); }));
}

TEST_F(FarmLevel, TheStormRainsAndItsLightningDimsAndFlashesTheSun) {
  Load(14);
  ASSERT_TRUE(gm->directionalLight && gm->rainParticlesObj);
  EXPECT_TRUE(gm->rainParticlesObj->activeSelf());
  std::set<float> intensities;
  StepUntil([&] {
    intensities.insert(gm->directionalLight->intensity);
    return intensities.count(2.0f) && intensities.count(0.69f) && h.time().time > 1;
  }, 25);
  EXPECT_TRUE(intensities.count(0.69f)) << "the sky darkens between strikes";
  EXPECT_TRUE(intensities.count(2.0f)) << "a strike lights it up";
  EXPECT_TRUE(StepUntil([&] { return Won(); }));
}

TEST_F(FarmLevel, TheCowByTheLaneMoosOnceTheCarComesNear) {
  Load(10);
  auto* cow = InFarm("Animals/Cow_0")->GetComponent<parkwell::AnimalSoundController>();
  ASSERT_NE(cow, nullptr);
  parkwell::SoundManager* sound = parkwell::SoundManager::Instance();
  ASSERT_TRUE(sound && sound->sfxAudioSource);
  EXPECT_FALSE(cow->isNear);
  ASSERT_TRUE(StepUntil([&] { return cow->isNear; }));
  EXPECT_LE(glm::distance(Car(), cow->transform().position()), cow->distance + 0.5f);
  ASSERT_TRUE(sound->sfxAudioSource->clip());
  EXPECT_EQ(sound->sfxAudioSource->clip()->name(), "Moo");
  EXPECT_FALSE(cow->calculateDistance) << "it calls once and listens no more";
}

// A car that uses fuel shows its tank on the heads-up display: nearly empty (red) at the start of the level
// played short of fuel, filled by the can. A level with a full tank and no fuel use shows no gauge.
TEST_F(FarmLevel, TheFuelGaugeShowsTheTankOnlyWhenTheCarUsesFuel) {
  Load(12);
  auto* gauge = h.world().FindObjectOfType<parkwell::FuelGauge>(true);
  ASSERT_TRUE(gauge && gauge->gauge && gauge->bar);
  ASSERT_TRUE(StepUntil([&] { return gauge->gauge->activeInHierarchy(); }, 5)) << "shown with the driving view";
  EXPECT_LT(gauge->bar->fillAmount, 0.01f);
  EXPECT_EQ(gauge->bar->color, gauge->lowColor);
  ASSERT_TRUE(StepUntil([&] { return InLevel("FuelCan") == nullptr; }));
  h.Step();
  const engine::VehicleController& car = *gm->selectedVehicleController;
  EXPECT_NEAR(gauge->bar->fillAmount, car.fuelTank / car.fuelTankCapacity, 1e-3f);
  EXPECT_GT(gauge->bar->fillAmount, 0.5f);
  EXPECT_EQ(gauge->bar->color, gauge->color);

  Load(9, false);
  gauge = h.world().FindObjectOfType<parkwell::FuelGauge>(true);
  ASSERT_TRUE(gauge && gauge->gauge);
  h.StepSeconds(5);
  EXPECT_FALSE(gauge->gauge->activeInHierarchy()) << "a full tank that is not used";
}

// Parking at the finish under the rainbow arch rings its chime, at its own volume times the effects volume.
TEST_F(FarmLevel, TheFinishUnderTheRainbowArchRingsItsChime) {
  h.world().AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
  h.prefs().SetFloat(parkwell::keys::kSFXVolume, 0.5f);
  Load(11);
  auto* chime = InLevel("Finish/RainbowArch/Chime")->GetComponent<engine::AudioSource>();
  ASSERT_NE(chime, nullptr);
  const float own = chime->volume();
  bool rangBeforeFinish = false;
  ASSERT_TRUE(StepUntil([&] {
    rangBeforeFinish = rangBeforeFinish || (chime->isPlaying() && Car().z > -30);
    return chime->isPlaying();
  }));
  EXPECT_FALSE(rangBeforeFinish);
  EXPECT_LT(glm::distance(Car(), InLevel("Finish/RainbowArch")->transform().position()), 6.0f) << "under the arch";
  EXPECT_FLOAT_EQ(chime->volume(), own * parkwell::SoundManager::Instance()->sfxAudioSource->volume());
  EXPECT_LT(chime->volume(), own);
  EXPECT_TRUE(StepUntil([&] { return Won(); }));
}

// The snowman on the snowy cross track is no obstacle: the car drives through it and knocks it apart.
TEST_F(FarmLevel, TheCarKnocksTheSnowmanApartAndDrivesOn) {
  Load(13);
  ASSERT_NE(InLevel("Snowman"), nullptr);
  const float x = InLevel("Snowman")->transform().position().x;
  ASSERT_TRUE(StepUntil([&] { return Car().x < x + 6; }));
  EXPECT_NE(InLevel("Snowman"), nullptr) << "there until the car comes into it";
  ASSERT_TRUE(StepUntil([&] { return Car().x < x - 4; }));
  h.Step();
  EXPECT_EQ(InLevel("Snowman"), nullptr);
  EXPECT_TRUE(StepUntil([&] { return Won(); }));
  EXPECT_FLOAT_EQ(pilot->outcome().health, 1.0f);
}

// A car driven into the duck pond is fished out a second later: back at its last saved point, here the
// respawn flag it passed on the test track.
TEST_F(FarmLevel, ACarInThePondIsPutBackAtItsLastSavedPoint) {
  Load(15);
  engine::SceneObject* marker = InLevel("RespawnMarkers/Respawn_0");
  engine::SceneObject* pond = InFarm("Water/PondRespawn");
  ASSERT_TRUE(marker && pond);
  ASSERT_TRUE(StepUntil([&] { return gm->selectedVehicleLastTransform.get() == &marker->transform(); }));
  pilot->SetEnabled(false);
  const Vec3 water = pond->transform().position();
  gm->selectedVehicle->transform().SetPosition(water + Vec3(0, 0.3f, 0));
  gm->selectedVehicleRigidbody->SetVelocity({0, 0, 0});
  h.StepSeconds(0.5);
  EXPECT_LT(glm::distance(Car(), water), 3.0f) << "still in the water";
  h.StepSeconds(1.0);
  const Vec3 flag = marker->transform().position();
  EXPECT_LT(glm::distance(Vec3(Car().x, 0, Car().z), Vec3(flag.x, 0, flag.z)), 0.5f) << "back at the flag";
}

// The tractor in the ploughed field runs through its wet patch: each wheel throws mud, trails it and is coated
// while that wheel is in the mud, and is clean again as soon as it is out, one wheel at a time.
TEST_F(FarmLevel, EachTractorWheelIsMuddyWhileItIsInTheWetPatchOnly) {
  Load(9, false);
  engine::SceneObject* mud = InFarm("Field/TractorMud");
  ASSERT_NE(mud, nullptr);
  const float mudX = mud->transform().position().x;
  const float half = 3.0f;  // the patch's trigger reaches 3.25 m either side of its centre along x
  struct Wheel {
    parkwell::WheelBehaviour* behaviour;
    float radius;
  };
  std::vector<Wheel> wheels;
  for (const char* name : {"Wheel_RL", "Wheel_FL"}) {
    engine::SceneObject* w = InFarm(std::string("Field/Tractor/") + name);
    ASSERT_NE(w, nullptr) << name;
    wheels.push_back({w->GetComponent<parkwell::WheelBehaviour>(), name[6] == 'R' ? 0.85f : 0.5f});
    ASSERT_TRUE(wheels.back().behaviour && wheels.back().behaviour->wheelTrailRenderer) << name;
  }
  const auto muddy = [](const parkwell::WheelBehaviour& w) {
    return w.wheelTrailRenderer->emitting && Shown(w.mudParticle) && Shown(w.tyreMuds.at(0));
  };
  const auto clean = [](const parkwell::WheelBehaviour& w) {
    return !w.wheelTrailRenderer->emitting && !Shown(w.mudParticle) && !Shown(w.tyreMuds.at(0));
  };
  int inMud[2] = {0, 0}, oneOnly = 0;
  h.Step(3);  // the first physics steps report what the wheels stand in
  for (int frame = 0; frame < 26 * 60; ++frame) {
    h.Step();
    for (int i = 0; i < 2; ++i) {
      const parkwell::WheelBehaviour& w = *wheels[i].behaviour;
      const float off = std::abs(w.transform().position().x - mudX);
      if (off < half - wheels[i].radius - 0.2f) {
        EXPECT_TRUE(muddy(w)) << "in the patch, frame " << frame;
        ++inMud[i];
      } else if (off > half + wheels[i].radius + 0.3f) {
        EXPECT_TRUE(clean(w)) << "out of the patch, frame " << frame;
      }
    }
    if (muddy(*wheels[0].behaviour) != muddy(*wheels[1].behaviour)) ++oneOnly;
  }
  EXPECT_GT(inMud[0], 30);
  EXPECT_GT(inMud[1], 30);
  EXPECT_GT(oneOnly, 10) << "the wheels go in and out of the mud one after the other";
}

}  // namespace
