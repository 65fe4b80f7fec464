// The vehicle package's face: include this to drive vehicles.
#pragma once

#include "engine/vehicle/Drivetrain.h"
#include "engine/vehicle/ICameraDistanceProvider.h"
#include "engine/vehicle/Trailer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehiclePackage.h"
#include "engine/vehicle/WaypointDriver.h"
#include "engine/vehicle/WheelCollider.h"
