// The city's edge: every street that runs out of the city, and the asphalt south of it, ends at a wall that a car
// cannot pass, near where the houses end.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

TEST(CityEdge, EveryWayOutOfTheCityEndsAtAWall) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  ASSERT_NE(engine::Instantiate(h.world(), "Environment/EuroCityEnvironment"), nullptr);
  h.Step(2);
  auto& physics = engine::PhysicsSystem::Of(h.world());
  struct Way {
    engine::Vec3 from, direction;
  };
  // Down the streets' ends (x = -60, 0, 60 north and south; z = 0 and 70 west and east) and across the apron.
  const Way ways[] = {{{-60, 0.5f, 110}, {0, 0, 1}},  {{0, 0.5f, 110}, {0, 0, 1}},   {{60, 0.5f, 110}, {0, 0, 1}},
                      {{-60, 0.5f, -60}, {0, 0, -1}}, {{0, 0.5f, -60}, {0, 0, -1}},  {{60, 0.5f, -60}, {0, 0, -1}},
                      {{-100, 0.5f, 0}, {-1, 0, 0}},  {{-100, 0.5f, 70}, {-1, 0, 0}}, {{100, 0.5f, 0}, {1, 0, 0}},
                      {{100, 0.5f, 70}, {1, 0, 0}},   {{-100, 0.5f, -80}, {-1, 0, 0}}, {{100, 0.5f, -80}, {1, 0, 0}}};
  for (const Way& w : ways) {
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(w.from, w.direction, hit, 60, engine::kDefaultRaycastLayers,
                                engine::QueryTriggers::Ignore))
        << "open from (" << w.from.x << ", " << w.from.z << ")";
    ASSERT_NE(hit.transform, nullptr);
    EXPECT_EQ(hit.transform->sceneObject().name(), "CityEdge") << "from (" << w.from.x << ", " << w.from.z << ")";
  }
}
