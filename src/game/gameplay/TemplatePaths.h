// Where the game finds its levels and vehicles: the resource path of each track's templates, to which the
// 1-based number is appended ("Levels/EasyParking/Level_" + "1"). The gameplay manager loads them and the command
// line checks a chosen level against them, so both read them here.
#pragma once

namespace parkwell {

inline constexpr const char* kEasyParkingPrefix = "Levels/EasyParking/Level_";
inline constexpr const char* kHardParkingPrefix = "Levels/HardParking/Level_";
inline constexpr const char* kCityCargoPrefix = "Levels/CityCargo/Level_";
inline constexpr const char* kCareerPrefix = "Levels/CareerLevels/Level_";
inline constexpr const char* kParkingLotPrefix = "Levels/ParkingLotLevels/Level_";
inline constexpr const char* kVehiclePrefix = "Vehicles/Vehicle_";

// The level templates of modes 0 to 2; nullptr for any other mode (the traffic mode's are its challenges).
inline const char* TrackPrefix(int mode) {
  switch (mode) {
    case 0: return kEasyParkingPrefix;
    case 1: return kHardParkingPrefix;
    case 2: return kCityCargoPrefix;
    default: return nullptr;
  }
}

}  // namespace parkwell
