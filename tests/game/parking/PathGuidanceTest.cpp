// Path guidance: the guide line pulls reached markers onto the vehicle (never the destination) on every third
// frame; markers recolour near the vehicle; arrows run in turn; the ground arrow keeps its look between thresholds.
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "game/parking/PathGuidance.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using Guidance = GameplayFixture;

// The guidance components are put on inactive objects, given their references and settings, and
// only then activated, so that they start with everything in place. The tests then step a few
// frames and compare positions, colours or texture scale. Several of the components do not act on
// every frame, so the step counts matter: too few and the old state would still be seen.
TEST_F(Guidance, TheGuideLineShrinksIntoTheVehicleButTheDestinationStays) {
  parkwell::GameManager& g = Start(0);
  auto* path = h.Create("Path");
  path->SetActive(false);
  auto* line = path->AddComponent<engine::LineRenderer>();
  auto* draw = path->AddComponent<parkwell::DrawPath>();
  draw->lineRenderer = line;
  // The vehicle spawns near (10, 0.5, 5). The first marker is about 1 away over the ground and the
  // second 25. The last is only about 1.8 away, near on purpose, so that nothing but its place at
  // the end of the list keeps it still.
  std::vector<engine::Vec3> at = {{10, 0, 6}, {10, 0, 30}, {11, 0, 6.5f}};
  for (std::size_t i = 0; i < at.size(); ++i) {
    auto* m = h.Create("Marker" + std::to_string(i));
    m->transform().SetPosition(at[i]);
    draw->points.emplace_back(&m->transform());
  }
  path->SetActive(true);
  h.Step(4);
  ASSERT_EQ(line->positionCount(), 3);
  const engine::Vec3 car = g.selectedVehicle->transform().position();
  // The line is drawn 1.25 above the points, while the markers themselves are moved to the
  // vehicle's own position, which is why the last check of this test adds no height.
  EXPECT_NEAR(glm::distance(line->GetPosition(0), car + engine::Vec3(0, 1.25f, 0)), 0, 0.05f)
      << "the first marker is within reach: it is pulled onto the vehicle";
  EXPECT_NEAR(glm::distance(line->GetPosition(1), engine::Vec3(10, 1.25f, 30)), 0, 1e-3);
  EXPECT_NEAR(glm::distance(draw->points[2]->position(), at[2]), 0, 1e-6) << "the destination never moves";
  // The pulled marker keeps following the vehicle as it drives on.
  auto* ahead = h.Create("Ahead");
  ahead->transform().SetPosition(car + engine::Vec3(0, 0, 1.5f));
  g.SetVehicleTransform(&ahead->transform());
  // Three frames are enough to include one update, whichever frame the last one fell on.
  h.Step(3);
  EXPECT_NEAR(glm::distance(draw->points[0]->position(), g.selectedVehicle->transform().position()), 0, 0.05f);
}

TEST_F(Guidance, MarkersRecolourNearTheVehicleAndArrowsRunInTurn) {
  Start(0);
  auto* marker = h.Create("Marker");
  marker->SetActive(false);
  // About 3 from the spawned vehicle, so already within range when activated; the first frame
  // still shows the start colour, and the change is expected by the fourth.
  marker->transform().SetPosition({10, 0, 8});
  auto* renderer = marker->AddComponent<engine::MeshRenderer>();
  renderer->sharedMaterials = {std::make_shared<engine::Material>()};
  auto* changer = marker->AddComponent<parkwell::PathColorChanger>();
  changer->Renderer = parkwell::RendererDropDown::MeshRenderer;
  changer->startColor = {1, 0, 0, 1};
  changer->changeToColor = {0, 1, 0, 1};
  marker->SetActive(true);
  h.Step(1);
  EXPECT_EQ(renderer->material()->color(), (engine::Color{1, 0, 0, 1}));
  h.Step(3);
  EXPECT_EQ(renderer->material()->color(), (engine::Color{0, 1, 0, 1})) << "the vehicle is within 6";

  auto* arrows = h.Create("Arrows");
  arrows->SetActive(false);
  auto* moving = arrows->AddComponent<parkwell::MovingArrows>();
  moving->one = h.Create("One", arrows);
  moving->two = h.Create("Two", arrows);
  moving->three = h.Create("Three", arrows);
  moving->speed = 0.5f;
  arrows->SetActive(true);
  h.Step();
  std::string seen;
  for (int i = 0; i < 7; ++i) {
    // Each sample is half a second apart, matching `speed`, so it catches one arrow per turn.
    // Seven samples make two full rounds and the start of a third.
    seen += moving->one->activeSelf() ? '1' : moving->two->activeSelf() ? '2' : '3';
    h.StepSeconds(0.5);
  }
  EXPECT_EQ(seen, "1231231");
}

TEST_F(Guidance, TheGroundArrowTurnsAboutByTheTargetsDistance) {
  Start(0);
  auto* target = h.Create("Target");
  auto* arrow = h.Create("Arrow");
  arrow->SetActive(false);
  auto* ground = arrow->AddComponent<parkwell::GroundDirectionArrow>();
  ground->targetTrans = &target->transform();
  ground->material = std::make_shared<engine::Material>();
  // The first value is the far threshold and the second the near one. Targets at 30, 2 and 10
  // along x are beyond 20, under 5 and between the two; the last keeps the look of the near state
  // before it.
  ground->distance = {20, 5};
  arrow->SetActive(true);
  target->transform().SetPosition({30, 0, 0});
  h.Step(3);
  EXPECT_GT(ground->material->mainTextureScale.x, 0.4f) << "far: b = 1";
  target->transform().SetPosition({2, 0, 0});
  h.Step(3);
  EXPECT_LT(ground->material->mainTextureScale.x, -0.4f) << "near: b = -1, the arrow turns about";
  const engine::Vec2 kept = ground->material->mainTextureScale;
  target->transform().SetPosition({10, 0, 0});
  h.Step(3);
  EXPECT_EQ(ground->material->mainTextureScale, kept) << "between the thresholds nothing changes";
}
