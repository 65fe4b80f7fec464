// The package settings and scene manager: events fire on real changes only, the mobile control kind is only
// stored, the player vehicle reads the registered source or, on the desktop type, the keyboard.
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleTestSupport.h"

using engine::VehicleControllerType;
using engine::VehiclePackage;
using testing_support::Harness;

TEST(VehiclePackage, EventsFireOnlyWhenTheValueChanges) {
  Harness h;
  auto& package = VehiclePackage::Of(h.world());
  int typeEvents = 0, vehicleEvents = 0;
  const auto typeId = package.OnControllerTypeChanged([&] { ++typeEvents; });
  package.OnPlayerVehicleChanged([&] { ++vehicleEvents; });
  auto* car = vehicle_test::Car(h);
  package.SetControllerType(VehicleControllerType::Mobile);  // already mobile
  package.SetControllerType(VehicleControllerType::Desktop);
  package.SetPlayerVehicle(car);
  package.SetPlayerVehicle(car);
  package.SetPlayerVehicle(nullptr);
  EXPECT_EQ(typeEvents, 1);
  EXPECT_EQ(vehicleEvents, 2);
  package.RemoveListener(typeId);
  package.SetControllerType(VehicleControllerType::Mobile);
  EXPECT_EQ(typeEvents, 1);
  // The mobile control kind is stored, clamped, and raises nothing.
  package.SetMobileControlKind(2);
  EXPECT_EQ(package.mobileControlKind(), 2);
  package.SetMobileControlKind(9);
  EXPECT_EQ(package.mobileControlKind(), 3);
  EXPECT_EQ(typeEvents, 1);
}

TEST(VehiclePackage, PlayerVehicleRefReadsEmptyOnceTheVehicleIsDestroyed) {
  Harness h;
  auto& package = VehiclePackage::Of(h.world());
  auto* car = vehicle_test::Car(h);
  package.SetPlayerVehicle(car);
  h.world().Destroy(&car->sceneObject());
  h.Step();
  EXPECT_EQ(package.playerVehicle(), nullptr);
}

TEST(VehiclePackage, PlayerVehicleDrivesFromTheRegisteredSourceOrTheKeyboard) {
  Harness h;
  vehicle_test::Ground(h);
  auto& package = VehiclePackage::Of(h.world());
  auto* car = vehicle_test::Car(h);
  package.SetPlayerVehicle(car);
  engine::VehicleInput touch;
  touch.throttleInput = 1;
  package.SetPlayerInputSource([&] { return touch; });
  h.Step(100, vehicle_test::kStep);
  EXPECT_GT(car->forwardSpeed(), 3);  // mobile: the on-screen controls' input
  touch = {};
  package.SetControllerType(VehicleControllerType::Desktop);
  h.PressKey(engine::Key::S);  // back: brakes, then reverses once stopped
  h.Step(250, vehicle_test::kStep);
  EXPECT_LT(car->forwardSpeed(), -1);
  EXPECT_TRUE(car->inReverse());
  h.ReleaseKey(engine::Key::S);
  h.PressKey(engine::Key::W);
  h.Step(250, vehicle_test::kStep);
  EXPECT_GT(car->forwardSpeed(), 1);
  EXPECT_FALSE(car->inReverse());
}
