// The mini-map on the shipped heads-up display: shown in the city modes and hidden in the parking lot, the
// vehicle's marker over the street the vehicle is on, the entrances' and goals' markers where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/UiSystem.h"
#include "game/gameplay/LevelInfo.h"
#include "game/scripting/minimap/MiniMapDisplay.h"
#include "game/scripting/minimap/ShippedDrive.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The colours the map pictures are drawn in (tools/content/minimap.py).
const int kStreet[3] = {74, 77, 84};
const int kApron[3] = {92, 95, 102};

struct Shipped {
  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
  parkwell::MiniMapDisplay* display = nullptr;

  bool Load(int mode, int level = 0) {
    h.UseAssets(testing_support::AssetsDir());
    gm = game_tests::StartShippedLevel(h, mode, level);
    display = h.world().FindObjectOfType<parkwell::MiniMapDisplay>(true);
    return gm && display;
  }
  bool mapShown() const { return display->sceneObject().activeInHierarchy(); }

  void Place(Vec3 at, float heading) { game_tests::PlaceVehicle(h, *gm, at, heading); }

  // The picture's pixel under a marker, as a distance from a colour (0 when it is that colour).
  int ColourDistance(const engine::RectTransform& marker, const int (&rgb)[3]) const {
    const engine::Texture& t = *display->picture->sprite->texture;
    const Vec2 size = display->mapEnd->anchoredPosition;
    const int px = static_cast<int>(marker.anchoredPosition.x / size.x * t.width());
    const int py = static_cast<int>((1 - marker.anchoredPosition.y / size.y) * t.height());
    if (px < 0 || py < 0 || px >= t.width() || py >= t.height()) return 999;
    const auto* p = &t.pixels()[(static_cast<std::size_t>(py) * t.width() + px) * 4];
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(p[k] - rgb[k]));
    return d;
  }
};

}  // namespace

TEST(MiniMapScene, IsShownInTheCityModesAndHiddenInTheParkingLot) {
  struct Case {
    int mode;
    bool shown;
    const char* firstTarget;  // the pool a shown target's marker comes from
  };
  const Case cases[] = {{0, false, ""}, {1, false, ""}, {2, true, "Goal_"}, {3, true, "Career_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Shipped s;
    ASSERT_TRUE(s.Load(c.mode));
    EXPECT_EQ(s.mapShown(), c.shown);
    if (!c.shown) continue;
    ASSERT_NE(s.display->area(), nullptr);
    EXPECT_TRUE(s.display->playerMarker->sceneObject().activeInHierarchy());
    bool found = false;
    for (auto* t : s.h.world().FindObjectsOfType<parkwell::MiniMapTarget>()) {
      ASSERT_TRUE(t->target) << t->sceneObject().name() << " has no marker";
      EXPECT_TRUE(t->target->sceneObject().activeInHierarchy());
      found = found || t->target->sceneObject().name().rfind(c.firstTarget, 0) == 0;
    }
    EXPECT_TRUE(found);
  }
}

TEST(MiniMapScene, TheVehicleMarkerFollowsTheVehicleOverTheStreetItIsOnAndTurnsWithIt) {
  Shipped s;
  ASSERT_TRUE(s.Load(3));
  ASSERT_TRUE(s.mapShown());
  struct Case {
    const char* where;
    Vec3 at;
    float heading;
    const int (&colour)[3];
  };
  const Case cases[] = {
      {"the middle street, going south", {2.5f, 0.05f, -22}, 180, kStreet},
      {"the main street, going east", {-30, 0.05f, -2.5f}, 90, kStreet},
      {"the north street, going west", {30, 0.05f, 72.5f}, -90, kStreet},
      {"the west street, going north", {-57.5f, 0.05f, 40}, 0, kStreet},
      {"the apron", {-80, 0.05f, -62}, 90, kApron},
  };
  const engine::RectTransform& marker = *s.display->playerMarker;
  Vec2 last{-1, -1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    s.Place(c.at, c.heading);
    EXPECT_NE(marker.anchoredPosition, last);
    last = marker.anchoredPosition;
    EXPECT_LE(s.ColourDistance(marker, c.colour), 8);
    EXPECT_NEAR(std::fmod(marker.transform().localEulerAngles().z + 720.0f, 360.0f),
                std::fmod(360.0f - c.heading + 720.0f, 360.0f), 1.0f);
  }
}

TEST(MiniMapScene, EntranceMarkersStandAtTheEntrancesAndGiveWayToTheChallengesGoal) {
  Shipped s;
  ASSERT_TRUE(s.Load(3));
  const parkwell::MiniMapArea& area = *s.display->area();
  const Vec3 corner = area.corner->transform().position();
  const Vec3 span = area.end->transform().position() - corner;
  const Vec2 size = s.display->mapEnd->anchoredPosition;
  engine::SceneObject* parking = nullptr;
  for (const auto& e : s.gm->openWorldinfo->openWorldLevels) {
    ASSERT_TRUE(e);
    auto* t = e->GetComponent<parkwell::MiniMapTarget>();
    ASSERT_TRUE(t && t->target) << e->name();
    const engine::RectTransform& m = *t->target;
    const Vec3 p = e->transform().position();
    EXPECT_NEAR(m.anchoredPosition.x, (p.x - corner.x) / span.x * size.x, 0.5f) << e->name();
    EXPECT_NEAR(m.anchoredPosition.y, (p.z - corner.z) / span.z * size.y, 0.5f) << e->name();
    EXPECT_EQ(m.sceneObject().name().rfind(e->CompareTag("Career") ? "Career_" : "Parking_", 0), 0u);
    EXPECT_LE(s.ColourDistance(m, kApron), 8) << e->name() << " stands on the apron where the streets end";
    if (e->CompareTag("Parking")) parking = e.get();
  }
  // Into the parking entrance and play: the entrances go from the map, the challenge's goal comes on.
  ASSERT_NE(parking, nullptr);
  s.Place(parking->transform().position() + Vec3(0, 0.05f, 1.5f), 180);
  s.h.StepSeconds(0.5);
  ASSERT_TRUE(engine::ClickObject(s.h.world(), "GameplayCanvas/LevelPlayScreen/Card/Play"));
  s.h.Step(3);
  ASSERT_TRUE(s.gm->selectedLevel);
  for (const auto& e : s.gm->openWorldinfo->openWorldLevels) {
    EXPECT_FALSE(e->GetComponent<parkwell::MiniMapTarget>()->target->sceneObject().activeSelf()) << e->name();
  }
  auto goals = s.gm->selectedLevel->GetComponentsInChildren<parkwell::MiniMapTarget>();
  ASSERT_EQ(goals.size(), 1u);
  ASSERT_TRUE(goals[0]->target);
  EXPECT_TRUE(goals[0]->target->sceneObject().activeInHierarchy());
  EXPECT_EQ(goals[0]->target->sceneObject().name().rfind("Goal_", 0), 0u);
}

// A vehicle off the pictured area: its arrow is cut at the map's frame, never drawn over the screen beside it.
TEST(MiniMapScene, MarkersOutsideThePictureAreClippedToTheFrame) {
  Shipped s;
  ASSERT_TRUE(s.Load(3));
  s.h.Step(2);
  const engine::UiRect frame = s.display->sceneObject().GetComponent<engine::RectTransform>()->screenRect();
  // Beyond the left edge of the screen, where nothing else of the heads-up display is drawn.
  s.display->playerMarker->anchoredPosition = {-400, 40};
  std::vector<engine::UiBatch> batches;
  engine::UiSystem::Of(s.h.world()).BuildBatches(batches);
  float left = 1e9f;
  for (const auto& b : batches) {
    for (const auto& v : b.vertices) {
      if (v.position.y >= frame.min.y && v.position.y <= frame.max.y) left = std::min(left, v.position.x);
    }
  }
  EXPECT_GE(left, frame.min.x - 0.5f) << "the arrow is drawn outside the map's frame";
}
