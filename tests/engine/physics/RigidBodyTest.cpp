// Rigid bodies: gravity and resting, force modes, axis locks, sleeping, kinematic moves, activation and
// re-parenting.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::ForceMode;
using engine::RigidBody;
using engine::Vec3;
using physics_test::PhysicsWorld;

// Steps a physics world and reads the outcome back from transforms and RigidBody components. Each
// test builds its own PhysicsWorld, places boxes in it and advances time only through Steps, so a
// change made between two calls has to be picked up by the next step. The expected heights come
// from geometry: the ground's top is at y 0, so a box one unit high comes to rest with its centre
// at 0.5. The step counts leave time to fall and settle, and most comparisons allow a small
// tolerance for contact.
TEST(RigidBody, FallsUnderGravityAndRestsOnTheGroundWithoutSliding) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 3, 0});
  w.Steps(200);
  const Vec3 p = box->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
  // A height within tolerance could still belong to a body that bounces or jitters, so the speed
  // must have died down as well.
  EXPECT_LT(glm::length(box->GetComponent<RigidBody>()->velocity()), 0.05f);
}

TEST(RigidBody, ForceModesChangeVelocityByTheirOwnRule) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for a 2 kg body pushed with 10 along x, over one 0.02 s step
  };
  // Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the
  // step. For the push of 10 on 2 kg this gives 0.1, 0.2, 5 and 10, so no two modes can be
  // mistaken for each other.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    PhysicsWorld w;
    auto* box = w.Box("Box", {0, 10, 0}, 2);
    auto* rb = box->GetComponent<RigidBody>();
    rb->useGravity = false;
    w.Steps(1);
    // Pushed once, with exactly one step before the reading; a second step would double the
    // expected change for a force that was wrongly kept.
    rb->AddForce({10, 0, 0}, c.mode);
    w.Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST(RigidBody, FrozenAxesStayFrozenUnderForces) {
  struct Case {
    int constraints;
    Vec3 positionMoves;  // 1 where the position may change
    bool rotationMay;
  };
  // The flags combine by bitwise or. The first row freezes x and z and leaves y free, and since it
  // sets no rotation flag the body may still turn.
  const Case cases[] = {
      {engine::kFreezePositionX | engine::kFreezePositionZ, {0, 1, 0}, true},
      {engine::kFreezePositionY, {1, 0, 1}, true},
      {engine::kFreezeRotation, {1, 1, 1}, false},
      {engine::kFreezeAll, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    auto* box = w.Box("Box", {0, 5, 0});
    auto* rb = box->GetComponent<RigidBody>();
    rb->constraints = c.constraints;
    const engine::Quat startRot = box->transform().rotation();
    // Force and torque are applied again before each step, with a part along all three axes, so a
    // frozen axis is under load for the whole run.
    for (int i = 0; i < 50; ++i) {
      rb->AddForce({30, 20, -25});
      rb->AddTorque({5, 7, 3});
      w.Steps(1);
    }
    const Vec3 p = box->transform().position();
    const Vec3 start{0, 5, 0};
    for (int axis = 0; axis < 3; ++axis) {
      if (c.positionMoves[axis] == 0) {
        // Compared exactly: a frozen axis must not drift even by a rounding error, while a free
        // one only has to differ from its start.
        EXPECT_EQ(p[axis], start[axis]) << "constraints " << c.constraints << " axis " << axis;
      } else {
        EXPECT_NE(p[axis], start[axis]) << "constraints " << c.constraints << " axis " << axis;
      }
    }
    // The inverse of the start rotation times the current one leaves just the turn made since the
    // start, and its angle is 0 when nothing turned.
    const float turned = glm::angle(glm::inverse(startRot) * box->transform().rotation());
    if (c.rotationMay) {
      EXPECT_GT(turned, 0.1f);
    } else {
      EXPECT_EQ(turned, 0.0f) << "constraints " << c.constraints;
    }
  }
}

TEST(RigidBody, FreezingAMovingBodyStopsItOnTheFrozenAxes) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 0.5f, 0});
  auto* body = box->GetComponent<RigidBody>();
  w.Steps(20);
  body->SetVelocity({6, 0, 3});
  w.Steps(2);
  body->constraints = engine::kFreezePositionX | engine::kFreezePositionZ;
  // One step lets the new constraints take effect before the reference position is read. In the 50
  // steps after it, one second, a body that kept its speed of 6 would glide metres away, far past
  // the 1e-3 tolerance.
  w.Steps(1);
  const Vec3 frozenAt = box->transform().position();
  w.Steps(50);
  EXPECT_NEAR(box->transform().position().x, frozenAt.x, 1e-3f) << "a car paused at speed must not glide on";
  EXPECT_NEAR(box->transform().position().z, frozenAt.z, 1e-3f);
}

TEST(RigidBody, SleepingBodyStaysPutUntilWoken) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 4, 0});
  auto* rb = box->GetComponent<RigidBody>();
  // Put to sleep in mid-air before the first step, so the request must hold when the simulation
  // starts; otherwise gravity would pull the box down from y 4.
  rb->Sleep();
  w.Steps(100);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(box->transform().position(), Vec3(0, 4, 0));
  rb->WakeUp();
  // Checked before another step runs: WakeUp must show at once.
  EXPECT_FALSE(rb->IsSleeping());
  w.Steps(100);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

TEST(RigidBody, RestingBodiesFallAsleepAndAreWokenByAHit) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 0.5f, 0});
  w.Steps(200);
  // An assertion that ends the test, because a box still awake here would prove nothing about
  // being woken.
  ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
  auto* ball = w.Box("Ball", {-5, 0.5f, 0});
  ball->GetComponent<RigidBody>()->SetVelocity({10, 0, 0});
  w.Steps(50);
  // Nothing calls WakeUp, so the box can only have moved because the hit reached it while asleep.
  EXPECT_GT(box->transform().position().x, 0.5f);
}

TEST(RigidBody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  PhysicsWorld w;
  w.Ground();
  auto* pusher = w.Box("Pusher", {-3, 0.5f, 0}, 1, {1, 1, 3});
  pusher->GetComponent<RigidBody>()->isKinematic = true;
  auto* box = w.Box("Box", {0, 0.5f, 0});
  w.Steps(5);
  for (int i = 0; i < 100; ++i) {
    // Moves 0.05 per step, 2.5 units per second. The last i is 99, which gives -3 + 4.95 = 1.95.
    // Both boxes are one unit wide along x, so they touch once the pusher's centre reaches -1, and
    // the box is driven ahead of it from there.
    pusher->transform().SetPosition({-3 + 0.05f * static_cast<float>(i), 0.5f, 0});
    w.Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.95f, 1e-5f);
  EXPECT_GT(box->transform().position().x, 2.2f);
  // MovePosition takes the same route.
  pusher->GetComponent<RigidBody>()->MovePosition({-10, 0.5f, 0});
  w.Steps(1);
  EXPECT_EQ(pusher->transform().position(), Vec3(-10, 0.5f, 0));
}

TEST(RigidBody, TeleportingADynamicBodyByItsTransformMovesIt) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 0.5f, 0});
  w.Steps(10);
  // Sets a new place on a body that is already simulated. If the step wrote its own old pose back
  // over the transform, the box would return to x 0.
  box->transform().SetPosition({20, 0.5f, 5});
  w.Steps(10);
  EXPECT_NEAR(box->transform().position().x, 20, 1e-3f);
  EXPECT_NEAR(box->transform().position().z, 5, 1e-3f);
}

// A body asleep for a while is not re-read by the step; the game moving an object above it, or resizing its
// collider, must still reach the simulation.
TEST(RigidBody, SleepingBodyFollowsAMovedParentAndAResizedCollider) {
  PhysicsWorld w;
  w.Ground();
  auto* rack = w.h.Create("Rack");
  auto* box = w.Box("Box", {0, 0.5f, 0});
  box->transform().SetParent(&rack->transform());
  w.Steps(200);
  ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
  // Only the parent moves; neither the box nor its body is touched, so the step has to notice the
  // new world position by itself.
  rack->transform().SetPosition({10, 0, 0});
  w.Steps(5);
  EXPECT_NEAR(box->transform().position().x, 10, 1e-3f);
  // Three units high around a centre at 0.5, the collider now reaches from -1 to 2 and is sunk
  // into the ground. The body must wake and be pushed up until its centre is at 1.5.
  box->GetComponent<engine::BoxCollider>()->size = Vec3(1, 3, 1);
  w.Steps(100);
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);  // stands on its new, taller shape
}

TEST(RigidBody, DeactivatedObjectLeavesTheSimulationAndComesBack) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 5, 0});
  w.Steps(5);
  box->SetActive(false);
  w.Steps(50);
  const float heldAt = box->transform().position().y;
  // Five steps of falling cost little height, but the 50 inactive ones would have carried the box
  // well below 4.5 had it stayed in the simulation.
  EXPECT_GT(heldAt, 4.5f);
  EXPECT_FALSE(box->GetComponent<RigidBody>()->isSimulated());
  engine::RaycastHit hit;
  // The ray starts at y 10 and ends at 4.5, so it would meet the box near y 5 but stops far short
  // of the ground, which could otherwise give a hit.
  EXPECT_FALSE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 5.5f));  // nothing left to hit up there
  box->SetActive(true);
  w.Steps(150);
  EXPECT_TRUE(box->GetComponent<RigidBody>()->isSimulated());
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

TEST(RigidBody, ChildCollidersMakeOneCompoundBody) {
  PhysicsWorld w;
  w.Ground();
  auto* car = w.h.Create("Car");
  car->transform().SetPosition({0, 2, 0});
  // The car has a body but no collider of its own; its shape comes only from the parts added below
  // it afterwards.
  car->AddComponent<RigidBody>()->mass = 100;
  for (float x : {-1.0f, 1.0f}) {
    auto* part = w.h.Create("Part", car);
    part->transform().SetLocalPosition({x, 0, 0});
    part->AddComponent<engine::BoxCollider>()->size = {1, 0.5f, 2};
  }
  w.Steps(150);
  // The parts are 0.5 high and level with the car's origin, so it rests at 0.25. With one part
  // missing from the body it would have support on one side only and tip over, which the angle
  // check would catch.
  EXPECT_NEAR(car->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(glm::angle(car->transform().rotation()), 0, 0.01f);
}

TEST(RigidBody, BodyReparentedOntoAMovingLiftKeepsWorking) {
  PhysicsWorld w;
  w.Ground();
  auto* lift = w.Box("Lift", {0, 0.25f, 0}, 1, {6, 0.5f, 6});
  lift->GetComponent<RigidBody>()->isKinematic = true;
  auto* car = w.Box("Car", {0, 1.0f, 0}, 1000, {2, 1, 4});
  w.Steps(50);
  car->transform().SetParent(&lift->transform());
  for (int i = 0; i < 100; ++i) {
    // Ends at 0.25 + 2 = 2.25, with the lift's top at 2.5 and the car's centre half a unit higher,
    // at 3. The car is both a child of the lift and standing on it, and must be carried up once,
    // not twice.
    lift->transform().SetPosition({0, 0.25f + 0.02f * static_cast<float>(i + 1), 0});
    w.Steps(1);
  }
  const Vec3 p = car->transform().position();
  EXPECT_NEAR(p.y, 3.0f, 0.1f);  // carried up by two metres
  EXPECT_NEAR(p.x, 0, 0.05f);
  // Back off the lift, the car still simulates and falls to the ground.
  car->transform().SetParent(nullptr);
  // At x 10 the car is clear of the lift, whose edge is at x 3, so only the ground can stop its
  // fall.
  car->transform().SetPosition({10, 3, 0});
  w.Steps(150);
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.05f);
}
