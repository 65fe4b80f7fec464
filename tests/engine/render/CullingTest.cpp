// Frustum culling and box maths: what decides that an object is skipped.
#include "engine/render/Bounds.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// A camera at the origin looking along +Z (left-handed, like ours): 90 degrees, near 1, far 100.
Frustum ForwardView() {
  // The NO variant maps depth to -1..1, as OpenGL does. With 90 degrees and a square view, the
  // sides lie as far out as the depth: at z = 10 they are at x = -10 and x = 10.
  return Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
}

TEST(Frustum, KeepsWhatIsInFrontOrCrossingAnEdgeAndDropsTheRest) {
  struct Case {
    const char* what;
    Vec3 centre;
    // Half the box's edge and also the sphere's radius, so one expected answer has to hold for
    // both shapes.
    float half;
    bool visible;
  } cases[] = {
      {"straight ahead", {0, 0, 10}, 1, true},
      {"behind the camera", {0, 0, -10}, 1, false},
      {"beyond the far plane", {0, 0, 110}, 1, false},
      {"crossing the far plane", {0, 0, 100.5f}, 1, true},
      {"closer than the near plane", {0, 0, 0.2f}, 0.1f, false},
      {"far out to the right", {30, 0, 10}, 1, false},
      {"straddling the right edge", {10.5f, 0, 10}, 1, true},
      {"above the view", {0, 30, 10}, 1, false},
      {"a huge box around the camera", {0, 0, 0}, 500, true},
  };
  const Frustum f = ForwardView();
  for (const Case& c : cases) {
    // For the right edge case the box runs from x = 9.5 to 11.5 around z = 10, so the edge at x =
    // 10 cuts through it. Beyond the far plane, 110 - 1 = 109 is still past 100.
    const Aabb box{c.centre - Vec3(c.half), c.centre + Vec3(c.half)};
    EXPECT_EQ(f.Intersects(box), c.visible) << c.what;
    EXPECT_EQ(f.Intersects(c.centre, c.half), c.visible) << c.what << " (sphere)";
  }
}

TEST(Frustum, AnEmptyBoxIsNeverVisible) { EXPECT_FALSE(ForwardView().Intersects(Aabb::Empty())); }

TEST(Bounds, ATransformedBoxEnclosesTheRotatedCorners) {
  const Aabb unit{{-1, -1, -1}, {1, 1, 1}};
  // Applied from right to left: the box is stretched to 2 along X, then turned, then moved to x =
  // 5.
  const Mat4 m = glm::translate(Mat4(1), Vec3(5, 0, 0)) * glm::rotate(Mat4(1), glm::radians(45.0f), Vec3(0, 1, 0)) *
                 glm::scale(Mat4(1), Vec3(2, 1, 1));
  const Aabb t = unit.Transformed(m);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        const Vec3 p = Vec3(m * Vec4(x, y, z, 1));
        // The small margin allows for rounding, as some corners lie exactly on the new box's
        // faces.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(t.min, p + 1e-4f)) && glm::all(glm::lessThanEqual(p, t.max + 1e-4f)));
      }
  // Tight: the rotated 2x1 footprint spans (2 + 1) * sqrt(0.5) each side.
  EXPECT_NEAR(t.max.x - 5, 3 * std::sqrt(0.5f), 1e-4f);
  // Turning about Y leaves heights alone, so the top stays at 1.
  EXPECT_NEAR(t.max.y, 1, 1e-5f);
}

TEST(Bounds, GrowingAnEmptyBoxTakesThePointItself) {
  Aabb b = Aabb::Empty();
  EXPECT_TRUE(b.empty());
  // Both corners must land on the point. A box that began as a zero-sized one at the origin would
  // keep min at 0, 0, 0.
  b.Encapsulate(Vec3(2, 3, 4));
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(b.min, Vec3(2, 3, 4));
  EXPECT_EQ(b.max, Vec3(2, 3, 4));
}

}  // namespace
}  // namespace engine
