// Every tuning value the game's data sets is a registered field with its documented default, so a scene file
// that names it is read and a typo in a name is caught here rather than as a silent default in a level.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/vehicle/Vehicle.h"

using engine::VehicleController;

TEST(VehicleSceneFields, TuningValuesAreRegisteredWithTheirDefaults) {
  const VehicleController fresh;
  // Each row ties a field's scene-file name to the C++ member and its expected default. The member
  // pointer type admits float fields only, so fields of other types are checked by name further
  // down.
  const struct {
    const char* name;
    float VehicleController::*member;
    float value;
  } table[] = {
      {"gearShiftingDelay", &VehicleController::gearShiftingDelay, 0.35f},
      {"gearShiftingThreshold", &VehicleController::gearShiftingThreshold, 0.75f},
      {"clutchInertia", &VehicleController::clutchInertia, 0.25f},
      {"maxEngineTorque", &VehicleController::maxEngineTorque, 250},
      {"maxEngineTorqueAtRPM", &VehicleController::maxEngineTorqueAtRPM, 4500},
      {"brakeTorque", &VehicleController::brakeTorque, 2000},
      {"maxspeed", &VehicleController::maxspeed, 240},
      {"downForce", &VehicleController::downForce, 25},
      {"minEngineRPM", &VehicleController::minEngineRPM, 1000},
      {"maxEngineRPM", &VehicleController::maxEngineRPM, 7000},
      {"steerAngle", &VehicleController::steerAngle, 40},
      {"highspeedsteerAngle", &VehicleController::highspeedsteerAngle, 5},
      {"highspeedsteerAngleAtspeed", &VehicleController::highspeedsteerAngleAtspeed, 200},
      {"antiRollFrontHorizontal", &VehicleController::antiRollFrontHorizontal, 1000},
      {"antiRollRearHorizontal", &VehicleController::antiRollRearHorizontal, 1000},
      {"antiRollVertical", &VehicleController::antiRollVertical, 0},
  };
  const engine::TypeInfo* type = engine::TypeRegistry::Find("VehicleController");
  // The loops below dereference type, so a missing registration has to end the test here.
  ASSERT_NE(type, nullptr);
  for (const auto& row : table) {
    EXPECT_NE(type->FindField(row.name), nullptr) << row.name;
    // The default is read from a freshly built controller through the member pointer, not through
    // the registry. The name and the value are therefore two separate checks, and renaming a field
    // means changing both columns of its row.
    EXPECT_EQ(fresh.*row.member, row.value) << row.name;
  }
  // Only the presence of these names is checked. A changed default in this group does not fail the
  // test.
  for (const char* flag : {"engineRunning", "canControl", "manualReverse", "useNOS", "useFuelConsumption", "fuelTank",
                           "fuelTankCapacity", "idleEngineSoundVolume", "minEngineSoundVolume",
                           "maxEngineSoundVolume", "brakeInput"}) {
    EXPECT_NE(type->FindField(flag), nullptr) << flag;
  }
  for (const char* component : {"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                                "WheelCollider", "Trailer", "VehicleCamera", "WaypointDriver"}) {
    const engine::TypeInfo* t = engine::TypeRegistry::Find(component);
    // The assertion guards the dereference below and also ends the whole test, so names after the
    // first missing one are not reported in that run.
    ASSERT_NE(t, nullptr) << component;
    EXPECT_TRUE(t->create) << component;  // scene files can create it
  }
}

TEST(VehicleSceneFields, EngineTorqueCurvePeaksWhereItIsTold) {
  engine::DrivetrainTuning t;
  float best = 0, bestRpm = 0;
  // The sweep stops short of maxEngineRPM because torque is zero there. With samples 50 rpm apart,
  // one falls within 50 of the peak, which is where the tolerance on bestRpm comes from. A
  // narrower peak would need a finer step.
  for (float rpm = t.minEngineRPM; rpm < t.maxEngineRPM; rpm += 50) {
    const float torque = engine::Drivetrain::TorqueAt(t, rpm);
    // The strict comparison keeps the lowest rpm when several samples share the best torque.
    if (torque > best) {
      best = torque;
      bestRpm = rpm;
    }
  }
  EXPECT_NEAR(bestRpm, t.maxEngineTorqueAtRPM, 50);
  EXPECT_NEAR(best, t.maxEngineTorque, 1);
  EXPECT_EQ(engine::Drivetrain::TorqueAt(t, t.maxEngineRPM), 0);  // the limiter
}
