// Every shipped level, environment and vehicle file loads cleanly; each level starts its vehicle on solid ground
// in its mode's environment, with a "ParkingPoint" goal trigger that the vehicle can reach.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Validate.h"
#include "game/gameplay/LevelInfo.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

TEST(ContentFiles, AllOfThemLoadWithoutProblems) {
  engine::Resources resources(testing_support::AssetsDir());
  const engine::ValidationReport report = engine::ValidateAllAssets(resources);
  const char* ours[] = {"assets/Vehicles/", "assets/Environment/", "assets/Levels/", "assets/Models/",
                        "assets/Materials/", "assets/scenes/ContentPreview"};
  int mine = 0;
  for (const std::string& problem : report.problems) {
    for (const char* prefix : ours) {
      if (problem.rfind(prefix, 0) == 0) {
        ADD_FAILURE() << problem;
        ++mine;
      }
    }
  }
  EXPECT_EQ(mine, 0);
  EXPECT_GT(report.filesChecked, 100);
}

struct LevelCase {
  const char* level;
  const char* environment;
  int levelNumber;
  bool useTimer;
};

class ShippedLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, SpawnsOverItsEnvironmentsGroundWithAGoalTrigger) {
  const LevelCase& c = GetParam();
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  engine::SceneObject* level = engine::Instantiate(h.world(), c.level);
  engine::SceneObject* environment = engine::Instantiate(h.world(), c.environment);
  ASSERT_TRUE(level && environment);
  auto* info = level->GetComponent<parkwell::LevelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->levelNumber, c.levelNumber);
  EXPECT_EQ(info->useTimer, c.useTimer);
  ASSERT_TRUE(info->spawnPosition);
  EXPECT_EQ(info->spawnPosition->sceneObject().name(), "SpawnPoint");
  h.Step(3);  // a fixed step or two, so the colliders are in the physics world

  auto& physics = engine::PhysicsSystem::Of(h.world());
  const Vec3 spawn = info->spawnPosition->position();
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(spawn + Vec3(0, 5, 0), {0, -1, 0}, hit, 20, engine::kDefaultRaycastLayers,
                              engine::QueryTriggers::Ignore));
  const std::string& tag = hit.collider->sceneObject().tag();
  EXPECT_TRUE(tag == "Ground" || tag == "Road") << "the vehicle starts on " << hit.collider->sceneObject().path();
  EXPECT_NEAR(hit.point.y, spawn.y, 0.1f) << "starts on the surface, not in it or above it";
  // Room for the longest vehicle: nothing solid within a few metres of the spawn, above the ground.
  for (const Vec3 offset : {Vec3(0, 1, 0), Vec3(0, 1, 3), Vec3(0, 1, -3), Vec3(1.2f, 1, 0), Vec3(-1.2f, 1, 0)}) {
    const Vec3 p = spawn + info->spawnPosition->rotation() * offset;
    EXPECT_FALSE(physics.Raycast(p + Vec3(0, 2, 0), {0, -1, 0}, hit, 2.5f, engine::kDefaultRaycastLayers,
                                 engine::QueryTriggers::Ignore) && hit.point.y > 0.2f)
        << "something solid at the spawn: " << hit.collider->sceneObject().path();
  }

  int goals = 0;
  for (auto* collider : level->GetComponentsInChildren<engine::Collider>()) {
    if (!collider->CompareTag("ParkingPoint")) continue;
    ++goals;
    EXPECT_TRUE(collider->isTrigger);
    const Vec3 at = collider->transform().position();
    ASSERT_TRUE(physics.Raycast(at + Vec3(0, 4, 0), {0, -1, 0}, hit, 10, engine::kDefaultRaycastLayers,
                                engine::QueryTriggers::Ignore));
    EXPECT_LT(hit.point.y, 0.2f) << "the goal lies on the ground, not under a prop";
  }
  EXPECT_EQ(goals, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Content, ShippedLevel,
    ::testing::Values(LevelCase{"Levels/EasyParking/Level_1", "Environment/ParkingEnvironment", 1, false},
                      LevelCase{"Levels/HardParking/Level_1", "Environment/ParkingEnvironment", 1, true},
                      LevelCase{"Levels/CityCargo/Level_1", "Environment/EuroCityEnvironment", 1, false},
                      LevelCase{"Levels/CityCargo/Level_2", "Environment/EuroCityEnvironment", 2, false}),
    [](const auto& info) {
      std::string name = std::string(info.param.level).substr(7);
      for (char& ch : name) {
        if (ch == '/') ch = '_';
      }
      return name;
    });

}  // namespace
