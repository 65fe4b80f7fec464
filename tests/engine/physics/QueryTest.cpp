// Ray casts and overlap tests: nearest and all hits, layer masks, triggers, moved statics, mesh colliders.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vec3;
using physics_test::PhysicsWorld;

namespace {

// Three walls along +z at 5, 10 and 15: a plain one, a trigger and one on layer 8.
struct Walls {
  explicit Walls(PhysicsWorld& w) {
    plain = w.Trigger("Plain", {0, 0, 5}, {4, 4, 0.2f});
    plain->GetComponent<engine::BoxCollider>()->isTrigger = false;
    trigger = w.Trigger("Trigger", {0, 0, 10}, {4, 4, 0.2f});
    layered = w.Trigger("Layered", {0, 0, 15}, {4, 4, 0.2f});
    layered->GetComponent<engine::BoxCollider>()->isTrigger = false;
    layered->SetLayer(8);
    w.Steps(1);
  }
  engine::SceneObject *plain, *trigger, *layered;
};

}  // namespace

TEST(Queries, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
  PhysicsWorld w;
  Walls walls(w);
  RaycastHit hit;
  ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Plain");
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_FALSE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));  // out of reach
  EXPECT_FALSE(w.physics.Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST(Queries, LayerMasksAndTheTriggerOptionFilterHits) {
  PhysicsWorld w;
  Walls walls(w);
  struct Case {
    int mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {engine::kDefaultRaycastLayers, QueryTriggers::Collide, {"Plain", "Trigger", "Layered"}},
      {engine::kDefaultRaycastLayers, QueryTriggers::Ignore, {"Plain", "Layered"}},
      {1 << 8, QueryTriggers::Collide, {"Layered"}},
      {~(1 << 8), QueryTriggers::Ignore, {"Plain"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const RaycastHit& h : w.physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)) {
      names.push_back(h.collider->sceneObject().name());
    }
    EXPECT_EQ(names, c.expected) << "mask " << c.mask;
  }
}

TEST(Queries, RaysSeeStaticCollidersWhereTheirTransformMovedThem) {
  PhysicsWorld w;
  Walls walls(w);
  walls.plain->transform().SetPosition({0, 0, 2});
  w.Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
  walls.plain->GetComponent<engine::BoxCollider>()->enabled = false;
  w.Steps(1);
  ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Trigger");
}

// A wall that has stood still for a while is read from the physics world's own copy; every kind of change to
// it or to any object above it must still reach that copy at the next step.
TEST(Queries, StandingWallPicksUpEveryChangeToItsChainAfterStandingStill) {
  struct Case {
    const char* what;
    std::function<void(engine::SceneObject& wall, engine::SceneObject& parent, engine::SceneObject& other)> change;
    float distance;  // of the ray from the origin along +z; negative: no hit
  };
  const std::vector<Case> cases = {
      {"own local position", [](auto& wall, auto&, auto&) { wall.transform().SetLocalPosition({0, 0, 3}); }, 5.9f},
      {"parent position", [](auto&, auto& parent, auto&) { parent.transform().SetPosition({0, 0, 6}); }, 6.9f},
      {"parent turned away",
       [](auto&, auto& parent, auto&) { parent.transform().Rotate({0, 90, 0}); }, -1},
      {"parent scale", [](auto&, auto& parent, auto&) { parent.transform().SetLocalScale({1, 1, 2}); }, 4.8f},
      {"re-parented under a moved object",
       [](auto& wall, auto&, auto& other) { wall.transform().SetParent(&other.transform(), false); }, 21.9f},
      {"size", [](auto& wall, auto&, auto&) { wall.template GetComponent<engine::BoxCollider>()->size = Vec3(4, 4, 2); }, 3.0f},
      {"made a trigger",
       [](auto& wall, auto&, auto&) { wall.template GetComponent<engine::BoxCollider>()->isTrigger = true; }, -1},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    auto* parent = w.h.Create("Parent");
    parent->transform().SetPosition({0, 0, 3});
    auto* wall = w.h.Create("Wall", parent);
    wall->transform().SetLocalPosition({0, 0, 1});
    wall->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.2f};
    auto* other = w.h.Create("Other");
    other->transform().SetPosition({0, 0, 21});
    w.Steps(5);
    RaycastHit hit;
    ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, engine::kAllLayers, QueryTriggers::Ignore));
    ASSERT_NEAR(hit.distance, 3.9f, 1e-3f);
    c.change(*wall, *parent, *other);
    w.Steps(1);
    const bool found = w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, engine::kAllLayers, QueryTriggers::Ignore);
    if (c.distance < 0) {
      EXPECT_FALSE(found) << c.what;
    } else {
      ASSERT_TRUE(found) << c.what;
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    }
  }
}

// Walls moved one by one in the same frame, a few (re-read one by one) or many (compared all at once), while a
// spinning post next to them changes every step: each wall is found where it was moved to.
TEST(Queries, WallsMovedTogetherAllFollowWhateverTheirNumber) {
  for (const int count : {5, 100}) {
    PhysicsWorld w;
    std::vector<engine::SceneObject*> walls;
    for (int i = 0; i < count; ++i) {
      auto* wall = w.Trigger("Wall", {static_cast<float>(i) * 3, 0, 5}, {1, 1, 0.2f});
      wall->GetComponent<engine::BoxCollider>()->isTrigger = false;
      walls.push_back(wall);
    }
    auto* post = w.Trigger("Post", {-10, 0, 0}, {0.5f, 2, 0.5f});
    for (int step = 0; step < 5; ++step) {
      post->transform().Rotate({0, 10, 0});
      w.Steps(1);
    }
    for (auto* wall : walls) wall->transform().Translate({0, 0, 2});
    post->transform().Rotate({0, 10, 0});
    w.Steps(1);
    for (int i = 0; i < count; ++i) {
      RaycastHit hit;
      const Vec3 from(static_cast<float>(i) * 3, 0, 0);
      ASSERT_TRUE(w.physics.Raycast(from, {0, 0, 1}, hit)) << count << " walls, wall " << i;
      EXPECT_NEAR(hit.distance, 6.9f, 1e-3f) << count << " walls, wall " << i;
    }
  }
}

TEST(Queries, RayHitOnACompoundBodyNamesThePartThatWasHit) {
  PhysicsWorld w;
  auto* car = w.h.Create("Car");
  auto* rb = car->AddComponent<engine::RigidBody>();
  rb->isKinematic = true;
  for (float x : {-2.0f, 2.0f}) {
    auto* part = w.h.Create(x < 0 ? "Left" : "Right", car);
    part->transform().SetLocalPosition({x, 0, 0});
    part->AddComponent<engine::BoxCollider>();
  }
  w.Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(w.physics.Raycast({2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Right");
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST(Queries, OverlapSphereAndBoxReturnTheCollidersInside) {
  PhysicsWorld w;
  Walls walls(w);
  auto names = [](const std::vector<engine::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->sceneObject().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(w.physics.OverlapSphere({0, 0, 7.5f}, 3)), (std::vector<std::string>{"Plain", "Trigger"}));
  EXPECT_EQ(names(w.physics.OverlapSphere({0, 0, 7.5f}, 3, engine::kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Plain"}));
  EXPECT_EQ(names(w.physics.OverlapBox({0, 0, 12.5f}, {1, 1, 3}, engine::Quat(1, 0, 0, 0))),
            (std::vector<std::string>{"Layered", "Trigger"}));
  EXPECT_TRUE(w.physics.OverlapSphere({0, 0, 30}, 1).empty());
}

TEST(Queries, MeshCollidersHoldBodiesAndAnswerRays) {
  PhysicsWorld w;
  // A 20 m square ramp rising along +z, as a static triangle mesh.
  auto* ramp = w.h.Create("Ramp");
  auto* mesh = ramp->AddComponent<engine::MeshCollider>();
  mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 2, 10}, {-10, 2, 10}}, {0, 2, 1, 0, 3, 2});
  // A convex hull body (a small pyramid) dropped on it.
  auto* rock = w.h.Create("Rock");
  rock->transform().SetPosition({0, 3, 0});
  auto* hull = rock->AddComponent<engine::MeshCollider>();
  hull->convex = true;
  hull->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.7f, 0}}, {});
  rock->AddComponent<engine::RigidBody>()->mass = 5;
  w.Steps(60);
  RaycastHit hit;
  ASSERT_TRUE(w.physics.Raycast({5, 10, 5}, {0, -1, 0}, hit, 100, engine::kDefaultRaycastLayers,
                                QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_GT(rock->transform().position().y, 0.8f);  // resting on the ramp, not fallen through
  EXPECT_LT(rock->transform().position().y, 1.3f);
  // A bad index is skipped with a message, not a crash.
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  w.Steps(1);
}
