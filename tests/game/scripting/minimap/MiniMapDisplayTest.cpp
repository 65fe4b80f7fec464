// The heads-up map's set-up: the vehicle's marker and the targets' markers wired from the world's area, the
// picture at the area's proportions, and a broken area, a half-wired map or too few markers logged, not fatal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefsTestSupport.h"
#include "game/scripting/minimap/MiniMapDisplay.h"
#include "game/support/GameplayFixture.h"

namespace {

using engine::Vec3;
using parkwell::MiniMapDisplay;
using parkwell::MiniMapTarget;

class MiniMapSetUp : public game_tests::GameplayFixture {
 protected:
  // A world area from the origin to `end`, two goals in it and a map with one goal marker.
  MiniMapDisplay* Build(Vec3 end, bool withPicture) {
    Start(0);
    auto* area = h.Create("Area")->AddComponent<parkwell::MiniMapArea>();
    area->corner = h.Create("Corner", &area->sceneObject());
    area->end = h.Create("End", &area->sceneObject());
    area->end->transform().SetPosition(end);
    for (float x : {20.0f, 40.0f}) {
      auto* goal = h.Create("Goal");
      goal->transform().SetPosition({x, 0, 20});
      goals.push_back(goal->AddComponent<MiniMapTarget>());
    }
    auto* map = h.Create("Map");
    map->SetActive(false);
    auto* display = map->AddComponent<MiniMapDisplay>();
    auto* picture = h.Create("Picture", map);
    picture->AddComponent<engine::RectTransform>()->sizeDelta = {180, 180};
    if (withPicture) display->picture = picture->AddComponent<engine::Image>();
    display->playerMarker = h.Create("Player", picture)->AddComponent<engine::RectTransform>();
    display->mapEnd = h.Create("End", picture)->AddComponent<engine::RectTransform>();
    auto* marker = h.Create("Goal_0", picture);
    marker->SetActive(false);
    display->goalMarkers = {marker->AddComponent<engine::RectTransform>()};
    map->SetActive(true);
    h.Step(2);
    return display;
  }
  bool Logged(const std::string& words) const {
    for (const auto& line : log.Lines()) {
      if (line.find(words) != std::string::npos) return true;
    }
    return false;
  }

  prefs_test::LogCapture log;
  std::vector<MiniMapTarget*> goals;
};

TEST_F(MiniMapSetUp, WiresTheVehicleAndTheTargetsAndShapesThePictureToTheArea) {
  MiniMapDisplay* display = Build({200, 0, 100}, true);
  ASSERT_TRUE(display->sceneObject().activeSelf());
  auto* map = gm->selectedVehicle->GetComponent<parkwell::MiniMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->playerInMap.get(), display->playerMarker.get());
  EXPECT_EQ(map->map3dParent.get(), display->area()->corner.get());
  const auto* shape = display->picture->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(shape->sizeDelta.y, 90);  // 180 wide, half as high as the area is deep
  EXPECT_FLOAT_EQ(display->mapEnd->anchoredPosition.x, 180);
  EXPECT_FLOAT_EQ(display->mapEnd->anchoredPosition.y, 90);
  // One marker for two goals: the first gets it (shown, in place), the second is told about.
  ASSERT_TRUE(goals[0]->target);
  EXPECT_TRUE(goals[0]->target->sceneObject().activeSelf());
  EXPECT_NEAR(goals[0]->target->anchoredPosition.x, 18, 1e-3f);
  EXPECT_NEAR(goals[0]->target->anchoredPosition.y, 18, 1e-3f);
  EXPECT_FALSE(goals[1]->target);
  EXPECT_TRUE(Logged("no marker left for 'Goal'"));
  // A target that goes takes its marker off the map.
  goals[0]->sceneObject().SetActive(false);
  h.Step(1);
  EXPECT_FALSE(display->goalMarkers[0]->sceneObject().activeSelf());
}

struct Broken {
  const char* what;
  Vec3 end;
  bool withPicture;
  const char* message;
};

void PrintTo(const Broken& b, std::ostream* out) { *out << b.what; }

class BrokenMiniMap : public MiniMapSetUp, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenMiniMap, HidesTheMapWithAMessage) {
  const Broken& c = GetParam();
  MiniMapDisplay* display = Build(c.end, c.withPicture);
  EXPECT_FALSE(display->sceneObject().activeSelf());
  EXPECT_EQ(gm->selectedVehicle->GetComponent<parkwell::MiniMap>(), nullptr);
  EXPECT_TRUE(Logged(c.message));
}

INSTANTIATE_TEST_SUITE_P(MiniMapSetUp, BrokenMiniMap,
                         ::testing::Values(Broken{"corners level in z", {200, 0, 0}, true,
                                                  "needs two corners that differ in x and in z"},
                                           Broken{"no picture", {200, 0, 100}, false, "lacks its picture"}));

}  // namespace
