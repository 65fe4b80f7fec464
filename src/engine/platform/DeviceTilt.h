// The tilt input from a phone's motion sensor: browsers report the acceleration including gravity in m/s^2 along
// the device's own axes (x to the right of the natural portrait screen, y to its top, z out of the screen; a
// phone lying face up reads z = +9.81). The game's input wants it in units of g, along the axes of the screen as
// it is turned (x to the screen's right as the player sees it), pointing the way gravity pulls: face up reads
// (0, 0, -1) and a phone held upright in portrait (0, -1, 0).
#pragma once

#include "engine/core/Math.h"

namespace engine {

// `screenAngle`: the screen's orientation angle in degrees (0 portrait, 90 turned to landscape counterclockwise,
// 180, 270), as the browser reports it.
Vec3 TiltFromDeviceMotion(Vec3 accelerationIncludingGravity, int screenAngle);

}  // namespace engine
