// A moving figure or car turns to face the way it goes, at its turning rate, about the upright axis only, and
// keeps its heading while it stands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/rules/npc/FaceTravelDirection.h"
#include "support/Harness.h"

using engine::Vec3;

namespace {

float Yaw(const engine::Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

TEST(FaceTravelDirection, TurnsTowardsTheWayItMovesAtItsRateAndHoldsWhenStanding) {
  struct Case {
    const char* name;
    Vec3 step;        // moved each frame
    int frames;
    float expected;   // yaw in degrees, starting from 0 (facing +z)
  };
  // 180 degrees per second at 60 frames a second: 3 degrees a frame.
  const Case cases[] = {
      {"moving along +x turns right, 3 degrees a frame", {0.1f, 0, 0}, 10, 30},
      {"and comes round to face +x", {0.1f, 0, 0}, 60, 90},
      {"moving along -x turns left", {-0.1f, 0, 0}, 60, -90},
      {"going straight back takes the short way, no further than its rate", {0, 0, -0.1f}, 20, 60},
      {"climbing straight up is no turn", {0, 0.1f, 0}, 30, 0},
      {"standing keeps the heading", {0, 0, 0}, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness h;
    auto* car = h.Create("Car");
    auto* face = car->AddComponent<parkwell::FaceTravelDirection>();
    face->turnSpeed = 180;
    h.Step();  // its first frame: where it stands now is where it starts from
    for (int i = 0; i < c.frames; ++i) {
      car->transform().SetPosition(car->transform().position() + c.step);
      h.Step();
    }
    EXPECT_NEAR(std::abs(Yaw(car->transform())), std::abs(c.expected), 0.01f);
    if (c.expected != 0 && std::abs(c.expected) != 180) {
      EXPECT_EQ(Yaw(car->transform()) > 0, c.expected > 0);
    }
    EXPECT_NEAR(car->transform().up().y, 1, 1e-5f) << "stays upright";
  }
}

}  // namespace
