// The phone's motion reading turned into the tilt input: units of g along the screen's axes as it is turned,
// pointing the way gravity pulls.
#include <gtest/gtest.h>

#include "engine/platform/DeviceTilt.h"

namespace engine {
namespace {

struct TiltCase {
  const char* what;
  Vec3 reading;  // the browser's acceleration including gravity, m/s^2, device axes
  int angle;     // the screen's orientation angle
  Vec3 tilt;     // what the game's input gets
};

TEST(DeviceTiltTest, ReadingsTurnedToTheScreenInUnitsOfG) {
  constexpr float g = 9.80665f;
  const TiltCase cases[] = {
      {"lying face up", {0, 0, g}, 0, {0, 0, -1}},
      {"held upright in portrait", {0, g, 0}, 0, {0, -1, 0}},
      {"portrait, right edge lowered", {-g, 0, 0}, 0, {1, 0, 0}},
      // Landscape with the phone's top to the left: lowering the screen's right edge lowers the phone's bottom.
      {"landscape 90, screen's right edge lowered", {0, g, 0}, 90, {1, 0, 0}},
      {"landscape 90, held upright", {g, 0, 0}, 90, {0, -1, 0}},
      {"landscape 270, screen's right edge lowered", {0, -g, 0}, 270, {1, 0, 0}},
      {"upside down portrait, right edge lowered", {g, 0, 0}, 180, {1, 0, 0}},
      {"an angle given as -90 is 270", {0, -g, 0}, -90, {1, 0, 0}},
      {"a half tilt stays a half", {-g / 2, 0, g * 0.866f}, 0, {0.5f, 0, -0.866f}},
  };
  for (const TiltCase& c : cases) {
    const Vec3 t = TiltFromDeviceMotion(c.reading, c.angle);
    EXPECT_NEAR(t.x, c.tilt.x, 1e-4f) << c.what;
    EXPECT_NEAR(t.y, c.tilt.y, 1e-4f) << c.what;
    EXPECT_NEAR(t.z, c.tilt.z, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace engine
