// Every shipped level, environment, prop and vehicle file loads cleanly. Each parking and cargo level starts its
// vehicle on solid ground in the environment it is played in, has one "ParkingPoint" goal that wins with room for the largest
// vehicle, and a guide path from the spawn into the goal that nothing solid stands across, so a careful driver
// can follow it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Validate.h"
#include "game/gadgets/BarrierGates.h"
#include "game/gameplay/LevelInfo.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/parking/PathGuidance.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

// The largest vehicle (the pickup): half its width and length, with a little room.
constexpr float kHalfWidth = 1.08f;
constexpr float kHalfLength = 2.75f;

TEST(ContentFiles, AllOfThemLoadWithoutProblems) {
  engine::Resources resources(testing_support::AssetsDir());
  const engine::ValidationReport report = engine::ValidateAllAssets(resources);
  const char* ours[] = {"assets/Vehicles/", "assets/Environment/", "assets/Levels/", "assets/Models/",
                        "assets/Materials/", "assets/Props/", "assets/scenes/ContentPreview"};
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
  std::string level;
  const char* environment;
  int levelNumber;
  bool useTimer;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.level; }

std::vector<LevelCase> ShippedLevels() {
  std::vector<LevelCase> cases;
  for (int n = 1; n <= 8; ++n) {
    cases.push_back({"Levels/EasyParking/Level_" + std::to_string(n), "Environment/ParkingEnvironment", n, false});
  }
  for (int n = 9; n <= 16; ++n) {
    cases.push_back({"Levels/EasyParking/Level_" + std::to_string(n), "Environment/FarmEnvironment", n, false});
  }
  for (int n = 1; n <= 8; ++n) {
    cases.push_back({"Levels/HardParking/Level_" + std::to_string(n), "Environment/ParkingEnvironment", n, true});
  }
  for (int n = 9; n <= 16; ++n) {
    cases.push_back({"Levels/HardParking/Level_" + std::to_string(n), "Environment/MultiStoreyCarPark", n, true});
  }
  // City cargo runs against the clock from level 5 on.
  for (int n = 1; n <= 8; ++n) {
    cases.push_back({"Levels/CityCargo/Level_" + std::to_string(n), "Environment/EuroCityEnvironment", n, n >= 5});
  }
  // The harbour's cargo runs: against the clock from level 11 on.
  for (int n = 9; n <= 16; ++n) {
    cases.push_back({"Levels/CityCargo/Level_" + std::to_string(n), "Environment/HarbourEnvironment", n, n >= 11});
  }
  return cases;
}

// The solid colliders (not triggers, not the ground the cars drive on) in a box.
std::string SolidsIn(engine::PhysicsSystem& physics, const Vec3& centre, const Vec3& half, const engine::Quat& turn) {
  std::string found;
  for (engine::Collider* c : physics.OverlapBox(centre, half, turn, engine::kDefaultRaycastLayers,
                                                engine::QueryTriggers::Ignore)) {
    const std::string& tag = c->sceneObject().tag();
    if (tag == "Ground" || tag == "Road") continue;
    if (c->GetComponent<parkwell::BarrierAnimatorController>()) continue;  // gives way when driven into
    found += " " + c->sceneObject().path();
  }
  return found;
}

class ShippedLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, SpawnsOnTheGroundWithAClearGuidePathIntoOneRoomyGoal) {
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
  EXPECT_FALSE(info->startObjectiveText.empty()) << "the objective tells the player what to do";
  if (c.useTimer) {
    EXPECT_GE(info->levelTime, 1.5f) << "minutes: time enough for a careful driver";
  }
  ASSERT_TRUE(info->spawnPosition);
  EXPECT_EQ(info->spawnPosition->sceneObject().name(), "SpawnPoint");
  h.Step(3);  // a fixed step or two, so the colliders are in the physics world

  auto& physics = engine::PhysicsSystem::Of(h.world());
  const Vec3 spawn = info->spawnPosition->position();
  engine::RaycastHit hit;
  // From below any deck over the spawn.
  ASSERT_TRUE(physics.Raycast(spawn + Vec3(0, 1.5f, 0), {0, -1, 0}, hit, 20, engine::kDefaultRaycastLayers,
                              engine::QueryTriggers::Ignore));
  const std::string& tag = hit.collider->sceneObject().tag();
  EXPECT_TRUE(tag == "Ground" || tag == "Road") << "the vehicle starts on " << hit.collider->sceneObject().path();
  EXPECT_NEAR(hit.point.y, spawn.y, 0.1f) << "starts on the surface, not in it or above it";
  EXPECT_EQ(SolidsIn(physics, spawn + Vec3(0, 1, 0), {kHalfWidth, 0.6f, kHalfLength + 0.5f},
                     info->spawnPosition->rotation()),
            "")
      << "room for the longest vehicle at the spawn";

  // The goal that wins; a bay that plays a middle cut scene on the way does not count, and the goal may be
  // hidden until that scene shows it.
  engine::Collider* goal = nullptr;
  int goals = 0;
  for (auto* collider : level->GetComponentsInChildren<engine::Collider>(true)) {
    if (!collider->CompareTag("ParkingPoint")) continue;
    if (auto* p = collider->GetComponent<parkwell::ParkingPointBehaviour>(); p && !p->canWin) continue;
    ++goals;
    goal = collider;
  }
  ASSERT_EQ(goals, 1);
  EXPECT_TRUE(goal->isTrigger);
  const engine::Transform& bay = goal->transform();
  const Vec3 centre = bay.position();
  // From just above the goal, so that a bay under a deck finds its own floor.
  ASSERT_TRUE(physics.Raycast(centre + Vec3(0, 1.5f, 0), {0, -1, 0}, hit, 20, engine::kDefaultRaycastLayers,
                              engine::QueryTriggers::Ignore));
  const float floor = hit.point.y;
  EXPECT_TRUE(centre.y > floor && centre.y < floor + 1.5f)
      << "the goal lies on the surface under it: " << hit.collider->sceneObject().path();
  EXPECT_EQ(SolidsIn(physics, Vec3(centre.x, floor + 1.05f, centre.z), {kHalfWidth, 0.7f, kHalfLength},
                     bay.rotation()),
            "")
      << "the bay has room for the largest vehicle";

  // The guide path: from the spawn to the middle of the bay, nothing solid across any leg.
  engine::Transform* path = level->transform().Find("GuidePath");
  ASSERT_NE(path, nullptr);
  auto* draw = path->sceneObject().GetComponent<parkwell::DrawPath>();
  ASSERT_NE(draw, nullptr);
  ASSERT_GE(draw->points.size(), 2u);
  std::vector<Vec3> markers;
  for (const auto& p : draw->points) {
    ASSERT_TRUE(p);
    markers.push_back(p->position());
  }
  EXPECT_LT(glm::distance(markers.front(), spawn), 1.0f) << "the path starts at the vehicle";
  const Vec3 last = markers.back();
  EXPECT_LT(glm::distance(Vec3(last.x, 0, last.z), Vec3(centre.x, 0, centre.z)), 0.3f)
      << "the last marker is the middle of the bay";
  for (std::size_t i = 0; i + 1 < markers.size(); ++i) {
    const Vec3 a = markers[i], b = markers[i + 1];
    const Vec3 flat(b.x - a.x, 0, b.z - a.z);
    const float length = glm::length(flat);
    if (length < 0.01f) continue;
    const engine::Quat along = engine::LookRotation(flat / length);
    const int steps = static_cast<int>(length) + 1;
    for (int k = 0; k <= steps; ++k) {
      const Vec3 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
      const std::string solids = SolidsIn(physics, at + Vec3(0, 1.0f, 0), {kHalfWidth, 0.6f, 0.5f}, along);
      EXPECT_EQ(solids, "") << "leg " << i << " of the guide path is blocked near (" << at.x << ", " << at.z << ")";
      if (!solids.empty()) break;
    }
  }
}

// The deck ramp's slope is a turned box collider under a ramp mesh: a car must drive on the surface it sees,
// from the ground at the low end to the full rise at the high end.
TEST(DeckRamp, ItsColliderFollowsTheRampSurfaceFromTheGroundToTheTop) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  engine::SceneObject* ramp = engine::Instantiate(h.world(), "Props/DeckRamp");
  ASSERT_NE(ramp, nullptr);
  h.Step(3);
  auto& physics = engine::PhysicsSystem::Of(h.world());
  constexpr float kRise = 2.4f, kRun = 15.0f;  // the ramp's size in the generator
  for (const float t : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
    engine::RaycastHit hit;
    const Vec3 above(0, 10, -kRun / 2 + t * kRun);
    ASSERT_TRUE(physics.Raycast(above, {0, -1, 0}, hit, 20, engine::kDefaultRaycastLayers,
                                engine::QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.y, t * kRise, 0.05f) << "at " << t * 100 << "% of the way up";
  }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  std::string name = info.param.level.substr(7);
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  return name;
});

}  // namespace
