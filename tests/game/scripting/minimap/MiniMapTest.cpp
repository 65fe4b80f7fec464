// The mini-map's markers: the corners map onto the map's corners, nothing is clamped, the player marker turns.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/scripting/minimap/MiniMap.h"
#include "support/Harness.h"

using engine::Vec3;

namespace {

// A 200 x 100 m world area from (-50, 0, 20) mapped onto a 300 x 150 map.
struct Map {
  testing_support::Harness h;
  engine::SceneObject* corner = h.Create("Corner");
  engine::SceneObject* end = h.Create("End");
  engine::RectTransform* mapEnd = h.CreateWith<engine::RectTransform>("MapEnd");
  engine::RectTransform* marker = h.CreateWith<engine::RectTransform>("Marker");
  engine::SceneObject* car = h.Create("Car");
  parkwell::MiniMap* map = car->AddComponent<parkwell::MiniMap>();

  Map() {
    corner->transform().SetPosition({-50, 0, 20});
    end->transform().SetPosition({150, 5, 120});
    mapEnd->anchoredPosition = {300, 150};
    map->playerInMap = marker;
    map->map2dEnd = mapEnd;
    map->map3dParent = corner;
    map->map3dEnd = end;
  }
  engine::Vec2 At(Vec3 position, float heading = 0) {
    car->transform().SetPosition(position);
    car->transform().SetEulerAngles({0, heading, 0});
    h.Step(1);
    return marker->anchoredPosition;
  }
};

}  // namespace

TEST(MiniMap, CornersMapOntoTheMapAndOutsidePointsFallOutside) {
  struct Case {
    Vec3 world;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {{-50, 0, 20}, {0, 0}},         // the first corner: the map's origin
      {{150, 7, 120}, {300, 150}},    // the far corner (height does not matter)
      {{50, 0, 70}, {150, 75}},       // the middle
      {{250, 0, -30}, {450, -75}},    // outside: nothing clamps it
  };
  for (const Case& c : cases) {
    Map m;
    const engine::Vec2 got = m.At(c.world);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.world.x << "," << c.world.z;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.world.x << "," << c.world.z;
  }
}

TEST(MiniMap, PlayerMarkerTurnsClockwiseWithTheHeadingAndATargetDoesNotTurn) {
  Map m;
  m.At({0, 0, 50}, 90);
  EXPECT_NEAR(m.marker->transform().localEulerAngles().z, 270, 1e-2f);
  auto* goalMarker = m.h.CreateWith<engine::RectTransform>("GoalMarker");
  auto* goal = m.h.Create("Goal");
  goal->transform().SetPosition({150, 0, 20});
  goal->transform().SetEulerAngles({0, 45, 0});
  auto* target = goal->AddComponent<parkwell::MiniMapTarget>();
  target->target = goalMarker;
  target->target2dEnd = m.mapEnd;
  target->target3dParent = m.corner;
  target->map3dEnd = m.end;
  m.h.Step(1);
  EXPECT_NEAR(goalMarker->anchoredPosition.x, 300, 1e-3f);
  EXPECT_NEAR(goalMarker->anchoredPosition.y, 0, 1e-3f);
  EXPECT_NEAR(goalMarker->transform().localEulerAngles().z, 0, 1e-3f);
}
