// Registration of the physics preset record.
#include "game/gameplay/DriveSettings.h"

namespace parkwell {

// Binds the preset's fields to names in the engine's reflection. It sets no values, so a field
// that nothing fills keeps the initialiser from the struct.
ENGINE_REGISTER_TYPE(DriveSettings) {
  // Mass and the two drags start at 0, unlike the torque, RPM and steering values, so a preset has
  // to supply them itself.
  type.Field("mass", &DriveSettings::mass);
  type.Field("drag", &DriveSettings::drag);
  type.Field("angularDrag", &DriveSettings::angularDrag);
  type.Field("gearShiftingDelay", &DriveSettings::gearShiftingDelay);
  type.Field("gearShiftingThreshold", &DriveSettings::gearShiftingThreshold);
  type.Field("clutchInertia", &DriveSettings::clutchInertia);
  type.Field("maxEngineTorque", &DriveSettings::maxEngineTorque);
  type.Field("maxEngineTorqueAtRPM", &DriveSettings::maxEngineTorqueAtRPM);
  type.Field("brakeTorque", &DriveSettings::brakeTorque);
  // The string matches the member's spelling, lower-case s included; whatever refers to the field
  // by name has to use the same form.
  type.Field("maxspeed", &DriveSettings::maxspeed);
  type.Field("downForce", &DriveSettings::downForce);
  type.Field("minEngineRPM", &DriveSettings::minEngineRPM);
  type.Field("maxEngineRPM", &DriveSettings::maxEngineRPM);
  type.Field("steerAngle", &DriveSettings::steerAngle);
  type.Field("highspeedsteerAngle", &DriveSettings::highspeedsteerAngle);
  type.Field("highspeedsteerAngleAtspeed", &DriveSettings::highspeedsteerAngleAtspeed);
  type.Field("antiRollFrontHorizontal", &DriveSettings::antiRollFrontHorizontal);
  type.Field("antiRollRearHorizontal", &DriveSettings::antiRollRearHorizontal);
  type.Field("antiRollVertical", &DriveSettings::antiRollVertical);
}

}  // namespace parkwell
