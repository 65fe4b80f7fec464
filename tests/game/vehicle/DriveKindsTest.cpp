// Every control kind drives the shipped gameplay scene with every desktop input: keys and a gamepad arrive as SDL
// events through the platform's event pump, as in the windowed game. Under tilt a desktop has no accelerometer,
// so the steering keys and the pad's stick tip the virtual device.
#include <gtest/gtest.h>
#include <SDL.h>

#include <ostream>

#include "engine/platform/EventPump.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/vehicle/MobileDriveButtons.h"
#include "support/Harness.h"

using parkwell::GameManager;
using testing_support::Harness;

namespace {

enum class Device { Keyboard, Gamepad };

struct Case {
  int controls;  // the stored kind: 0 wheel, 1 arrows, 2 tilt, 3 joystick
  Device device;
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << "controls " << c.controls << (c.device == Device::Keyboard ? " with keys" : " with a gamepad");
}

class DriveKinds : public ::testing::TestWithParam<Case> {};

SDL_Event Steer(Device device, bool held) {
  SDL_Event e{};
  if (device == Device::Keyboard) {
    e.type = held ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  } else {
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = held ? 32767 : 0;
  }
  return e;
}

}  // namespace

TEST_P(DriveKinds, SteersRightWhileHeldAndStraightensWhenLetGo) {
  const Case c = GetParam();
  Harness h;
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kControls, c.controls);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  engine::EventPump pump(h.world());
  // A pad is opened when SDL reports it plugged in; this machine has none to report.
  if (c.device == Device::Gamepad) h.world().input().SetGamepadConnected(true);
  auto frames = [&](double seconds) {
    for (double t = 0; t < seconds; t += Harness::kFrameTime) {
      pump.Pump(nullptr);
      h.Step();
    }
  };
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  frames(0.1);
  const parkwell::LevelInfo* info = gm->levelInfo ? gm->levelInfo.get() : nullptr;
  if (info && info->showLevelStartObjective) {
    ASSERT_TRUE(engine::ClickObject(h.world(), "GameplayCanvas/ObjectiveContainer/Card/Ok"));
    frames(0.1);
  }
  auto* controls = parkwell::MobileDriveButtons::Instance();
  ASSERT_NE(controls, nullptr);

  pump.Handle(Steer(c.device, true), nullptr);
  frames(1.5);
  EXPECT_GT(controls->inputs.steerInput, 0.6f) << "steering right";
  EXPECT_LE(controls->inputs.steerInput, 1.01f);
  pump.Handle(Steer(c.device, false), nullptr);
  frames(1.5);
  EXPECT_NEAR(controls->inputs.steerInput, 0, 0.05f) << "straight again";
}

INSTANTIATE_TEST_SUITE_P(EachKindAndInput, DriveKinds,
                         ::testing::Values(Case{0, Device::Keyboard}, Case{1, Device::Keyboard},
                                           Case{2, Device::Keyboard}, Case{3, Device::Keyboard},
                                           Case{0, Device::Gamepad}, Case{1, Device::Gamepad},
                                           Case{2, Device::Gamepad}, Case{3, Device::Gamepad}));

// Boost is a vehicle's own: its button shows in play only for the shipped vehicle that has it.
TEST(DriveBoost, OnlyTheVehicleWithBoostShowsTheBoostButton) {
  for (int vehicle = 0; vehicle < 4; ++vehicle) {
    SCOPED_TRACE(vehicle);
    Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, vehicle);
    h.prefs().SetInt(parkwell::keys::kControls, 1);  // arrows
    ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
    h.Step(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->selectedVehicleController);
    engine::SceneObject* nos = h.Find("DriveCanvas/Controls/NOS");
    ASSERT_NE(nos, nullptr);
    EXPECT_EQ(nos->activeSelf(), gm->selectedVehicleController->useNOS);
    EXPECT_EQ(gm->selectedVehicleController->useNOS, vehicle == 1) << "the sedan has boost";
  }
}
