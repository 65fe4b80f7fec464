// Trigger and collision callbacks: exact enter/stay/exit on both sides, tags, run-time toggles, and callbacks
// that change the world under their feet.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider;
using engine::RigidBody;
using engine::Vec3;
using physics_test::ContactLog;
using physics_test::PhysicsWorld;

namespace {

// A body without gravity sliding along +x at `speed`, its collider on a child object so that the collider's
// object and the body's object are two different receivers.
struct Slider {
  engine::SceneObject* body;
  engine::SceneObject* shape;
};

Slider MakeSlider(PhysicsWorld& w, Vec3 at, float speed) {
  auto* body = w.h.Create("Mover");
  body->transform().SetPosition(at);
  auto* rb = body->AddComponent<RigidBody>();
  rb->useGravity = false;
  rb->SetVelocity({speed, 0, 0});
  auto* shape = w.h.Create("MoverShape", body);
  shape->AddComponent<BoxCollider>()->size = {1, 1, 1};
  return {body, shape};
}

}  // namespace

TEST(Contacts, BodyThroughATriggerGivesOneEnterStaysBetweenAndOneExitOnEverySide) {
  PhysicsWorld w;
  auto* zone = w.Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Slider s = MakeSlider(w, {-5, 0, 0}, 5);  // 0.1 m per step
  auto* bodyLog = s.body->AddComponent<ContactLog>();
  auto* shapeLog = s.shape->AddComponent<ContactLog>();
  w.Steps(120);
  // The box overlaps while its centre is within 1.5 m of the zone's: x in (-1.5, 1.5) is 30 steps of 0.1 m.
  for (ContactLog* log : {bodyLog, shapeLog}) {
    EXPECT_EQ(log->Count("TEnter:Zone"), 1);
    EXPECT_EQ(log->Count("TExit:Zone"), 1);
    EXPECT_NEAR(log->Count("TStay:Zone"), 29, 1);
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front(), "TEnter:Zone");
    EXPECT_EQ(log->entries.back(), "TExit:Zone");
  }
  EXPECT_EQ(zoneLog->Count("TEnter:MoverShape"), 1);
  EXPECT_EQ(zoneLog->Count("TExit:MoverShape"), 1);
  EXPECT_EQ(zoneLog->Count("TStay:MoverShape"), bodyLog->Count("TStay:Zone"));
}

TEST(Contacts, TriggerEnterIsExactNotBoundingBoxEarly) {
  PhysicsWorld w;
  // A sphere trigger: its bounding box corner is well outside the sphere itself.
  auto* zone = w.h.Create("Zone");
  auto* sphere = zone->AddComponent<engine::SphereCollider>();
  sphere->radius = 1;
  sphere->isTrigger = true;
  auto* log = zone->AddComponent<ContactLog>();
  auto* probe = w.Box("Probe", {0.9f, 0.9f, 0}, 1, {0.1f, 0.1f, 0.1f});
  probe->GetComponent<RigidBody>()->useGravity = false;
  w.Steps(3);
  EXPECT_EQ(log->Count("TEnter:Probe"), 0);  // inside the box, outside the sphere
  probe->transform().SetPosition({0.6f, 0.6f, 0});
  w.Steps(1);
  EXPECT_EQ(log->Count("TEnter:Probe"), 1);
}

TEST(Contacts, CollisionEnterReportsTheOtherObjectTagAndContact) {
  PhysicsWorld w;
  w.Ground();
  auto* box = w.Box("Box", {0, 2, 0});
  auto* log = box->AddComponent<ContactLog>();
  Vec3 normal{0, 0, 0};
  float impulse = 0;
  log->onCollisionEnter = [&](const engine::Collision& c) {
    ASSERT_FALSE(c.contacts.empty());
    normal = c.contacts.front().normal;
    impulse = glm::length(c.impulse);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject->name(), "Ground");
    EXPECT_LT(c.relativeVelocity.y, -1);  // falling onto it
  };
  w.Steps(100);
  EXPECT_EQ(log->Count("CEnter:Ground"), 1);
  ASSERT_EQ(log->tags.size(), 1u);
  EXPECT_EQ(log->tags.front(), "Road");
  EXPECT_GT(normal.y, 0.99f);  // pushes the box up
  EXPECT_GT(impulse, 0);
  EXPECT_GT(log->Count("CStay:Ground"), 10);
  EXPECT_EQ(log->Count("CExit:Ground"), 0);
}

TEST(Contacts, TogglingIsTriggerAtRunTimeTurnsACollisionIntoAnOverlap) {
  PhysicsWorld w;
  auto* ground = w.Ground();
  auto* box = w.Box("Box", {0, 0.5f, 0});
  auto* log = box->AddComponent<ContactLog>();
  w.Steps(20);
  ASSERT_EQ(log->Count("CEnter:Ground"), 1);
  ground->GetComponent<BoxCollider>()->isTrigger = true;
  w.Steps(1);
  EXPECT_EQ(log->Count("CExit:Ground"), 1);
  EXPECT_EQ(log->Count("TEnter:Ground"), 1);
  w.Steps(60);
  EXPECT_LT(box->transform().position().y, -1.5f);  // nothing holds it up any more
  EXPECT_EQ(log->Count("TExit:Ground"), 1);
}

TEST(Contacts, DisablingAColliderEndsItsPairsWithAnExitAndReenablingEntersAgain) {
  PhysicsWorld w;
  auto* zone = w.Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* box = w.Box("Box", {0, 0, 0});
  box->GetComponent<RigidBody>()->useGravity = false;
  auto* boxLog = box->AddComponent<ContactLog>();
  w.Steps(3);
  zone->GetComponent<BoxCollider>()->enabled = false;
  w.Steps(3);
  EXPECT_EQ(zoneLog->entries, (std::vector<std::string>{"TEnter:Box", "TStay:Box", "TStay:Box", "TExit:Box"}));
  EXPECT_EQ(boxLog->Count("TExit:Zone"), 1);
  zone->GetComponent<BoxCollider>()->enabled = true;
  w.Steps(1);
  EXPECT_EQ(boxLog->Count("TEnter:Zone"), 2);
}

TEST(Contacts, DeactivatedSideGetsNothingAndTheOtherSideGetsItsExit) {
  PhysicsWorld w;
  auto* zone = w.Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* box = w.Box("Box", {0, 0, 0});
  box->GetComponent<RigidBody>()->useGravity = false;
  auto* boxLog = box->AddComponent<ContactLog>();
  w.Steps(2);
  box->SetActive(false);
  boxLog->Clear();
  w.Steps(2);
  EXPECT_EQ(zoneLog->Count("TExit:Box"), 1);
  EXPECT_TRUE(boxLog->entries.empty());
}

TEST(Contacts, CallbacksMayDestroyDeactivateAndMoveObjects) {
  PhysicsWorld w;
  w.Ground();
  auto* zone = w.Trigger("Zone", {0, 0.3f, 0}, {10, 0.6f, 10});
  // Coins: a coin picked up deactivates itself; a bomb destroys what touched it; a pad throws it away.
  auto* coin = w.Box("Coin", {0, 0.5f, 0}, 1, {0.5f, 0.5f, 0.5f});
  coin->AddComponent<ContactLog>()->onTriggerEnter = [&](engine::Collider&) { coin->SetActive(false); };
  auto* bomb = w.Box("Bomb", {3, 0.5f, 0});
  bomb->AddComponent<ContactLog>()->onCollisionEnter = [&](const engine::Collision& c) {
    if (c.gameObject->name() == "Victim") w.h.world().Destroy(c.gameObject);
  };
  auto* victim = w.Box("Victim", {3, 2.0f, 0});
  auto* pad = w.Box("Pad", {-3, 0.5f, 0});
  pad->AddComponent<ContactLog>()->onTriggerEnter = [&](engine::Collider& other) {
    pad->transform().SetPosition({-3, 0.5f, 40});
    pad->transform().SetParent(&other.transform());
  };
  auto* zoneLog = zone->AddComponent<ContactLog>();
  engine::Ref<engine::SceneObject> victimRef(victim);
  w.Steps(120);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(zoneLog->Count("TExit:Coin"), 1);
  EXPECT_EQ(zoneLog->Count("TExit:Pad"), 1);
  EXPECT_EQ(zoneLog->Count("TExit:Victim"), 0);  // destroyed: nobody left to name
  EXPECT_NEAR(pad->transform().position().z, 40, 0.5f);
}

// Contacts nobody listened to are still tracked: a listener added later hears the ongoing touch at once (a stay,
// since the touch did not begin then), and a listener removed again hears nothing more.
TEST(Contacts, ListenerAddedToARestingBodyHearsItsOngoingTouchAtOnce) {
  PhysicsWorld w;
  auto* ground = w.Ground();
  auto* crate = w.Box("Crate", {0, 0.5f, 0});
  w.Steps(30);
  auto* log = crate->AddComponent<ContactLog>();
  w.Steps(1);
  EXPECT_EQ(log->entries, std::vector<std::string>{"CStay:Ground"});
  auto* groundLog = ground->AddComponent<ContactLog>();
  w.Steps(1);
  EXPECT_EQ(groundLog->entries, std::vector<std::string>{"CStay:Crate"});
  w.h.world().Destroy(log);
  log = nullptr;
  w.Steps(1);
  crate->transform().SetPosition({0, 5, 0});
  w.Steps(2);
  EXPECT_EQ(groundLog->entries, (std::vector<std::string>{"CStay:Crate", "CStay:Crate", "CExit:Crate"}));
}

TEST(Contacts, TriggerCarriedByABodyOverlapsStandingColliders) {
  PhysicsWorld w;
  auto* post = w.Trigger("Post", {0, 0, 0}, {1, 2, 1});
  post->GetComponent<BoxCollider>()->isTrigger = false;  // a plain standing collider
  auto* postLog = post->AddComponent<ContactLog>();
  Slider s = MakeSlider(w, {-5, 0, 0}, 5);
  s.shape->GetComponent<BoxCollider>()->isTrigger = true;  // a sensor riding on the moving body
  auto* bodyLog = s.body->AddComponent<ContactLog>();
  w.Steps(120);
  EXPECT_EQ(bodyLog->Count("TEnter:Post"), 1);
  EXPECT_EQ(bodyLog->Count("TExit:Post"), 1);
  EXPECT_GT(bodyLog->Count("TStay:Post"), 5);
  EXPECT_EQ(postLog->Count("TEnter:MoverShape"), 1);
  EXPECT_EQ(postLog->Count("TExit:MoverShape"), 1);
  EXPECT_GT(s.body->transform().position().x, 4);  // a trigger pushes nothing
}

// Standing triggers hear every kind of visitor: a body asleep where the trigger appears or is moved to, a
// kinematic body moved by its transform, and a sensor riding on a body.
TEST(Contacts, StandingTriggerMeetsSleepingKinematicAndRidingVisitors) {
  struct Case {
    const char* what;
    std::function<void(PhysicsWorld& w, engine::SceneObject*& zone)> play;
    std::vector<std::string> expected;  // the zone's log, counted as enters and exits
  };
  auto sleepingCrate = [](PhysicsWorld& w) {
    w.Ground();
    auto* crate = w.Box("Crate", {0, 0.5f, 0});
    w.Steps(200);
    EXPECT_TRUE(crate->GetComponent<RigidBody>()->IsSleeping());
  };
  const std::vector<Case> cases = {
      {"appears around a sleeping body",
       [&](PhysicsWorld& w, engine::SceneObject*& zone) {
         sleepingCrate(w);
         zone = w.Trigger("Zone", {0, 0.5f, 0}, {3, 3, 3});
         zone->AddComponent<ContactLog>();
         w.Steps(3);
       },
       {"TEnter:Crate"}},
      {"is moved onto a sleeping body",
       [&](PhysicsWorld& w, engine::SceneObject*& zone) {
         sleepingCrate(w);
         zone = w.Trigger("Zone", {20, 0.5f, 0}, {3, 3, 3});
         zone->AddComponent<ContactLog>();
         w.Steps(3);
         zone->transform().SetPosition({0, 0.5f, 0});
         w.Steps(3);
         zone->transform().SetPosition({20, 0.5f, 0});
         w.Steps(3);
       },
       {"TEnter:Crate", "TExit:Crate"}},
      {"a kinematic body passes",
       [&](PhysicsWorld& w, engine::SceneObject*& zone) {
         zone = w.Trigger("Zone", {0, 0, 0}, {2, 2, 2});
         zone->AddComponent<ContactLog>();
         auto* lift = w.Box("Lift", {-5, 0, 0});
         lift->GetComponent<RigidBody>()->isKinematic = true;
         for (int i = 0; i <= 50; ++i) {
           lift->transform().SetPosition({-5.0f + 0.2f * static_cast<float>(i), 0, 0});
           w.Steps(1);
         }
       },
       {"TEnter:Lift", "TExit:Lift"}},
      {"a riding sensor passes",
       [&](PhysicsWorld& w, engine::SceneObject*& zone) {
         zone = w.Trigger("Zone", {0, 0, 0}, {2, 2, 2});
         zone->AddComponent<ContactLog>();
         Slider s = MakeSlider(w, {-5, 0, 0}, 5);
         s.shape->GetComponent<BoxCollider>()->isTrigger = true;
         w.Steps(120);
       },
       {"TEnter:MoverShape", "TExit:MoverShape"}},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    engine::SceneObject* zone = nullptr;
    c.play(w, zone);
    ASSERT_TRUE(zone) << c.what;
    std::vector<std::string> seen;
    for (const std::string& e : zone->GetComponent<ContactLog>()->entries) {
      if (e.rfind("TStay", 0) != 0) seen.push_back(e);
    }
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

// A trigger narrowed to some layers is a probe for scenery: carried over a scene it meets the solid colliders of
// its layers, standing ones included, and nothing else; no trigger and no body hears of it.
TEST(Contacts, ALayerProbeMeetsOnlyTheSolidSceneryOfItsLayers) {
  constexpr int kScenery = 8;
  PhysicsWorld w;
  auto solid = [&](const char* name, float x, int layer) {
    auto* o = w.Trigger(name, {x, 0, 0}, {1, 1, 1});
    o->GetComponent<BoxCollider>()->isTrigger = false;
    o->SetLayer(layer);
    return o->AddComponent<ContactLog>();
  };
  ContactLog* wall = solid("Wall", 0, kScenery);       // scenery of the probe's layer: seen
  ContactLog* kerb = solid("Kerb", 4, 0);               // another layer: not seen
  auto* gate = w.Trigger("Gate", {8, 0, 0}, {1, 1, 1});  // a trigger, even on its layer: neither sees the other
  gate->SetLayer(kScenery);
  ContactLog* gateLog = gate->AddComponent<ContactLog>();
  Slider crate = MakeSlider(w, {12, 0, 0}, 0);         // a body with a part on its layer: seen
  crate.shape->SetLayer(kScenery);
  ContactLog* crateLog = crate.body->AddComponent<ContactLog>();
  Slider car = MakeSlider(w, {16, 0, 0}, 0);           // a body's own sensor there: neither hears the other
  car.shape->GetComponent<BoxCollider>()->isTrigger = true;
  car.shape->SetLayer(kScenery);
  ContactLog* carLog = car.body->AddComponent<ContactLog>();

  auto* probe = w.Trigger("Probe", {-4, 0, 0}, {1.5f, 1, 1});
  probe->GetComponent<BoxCollider>()->detectLayers = 1 << kScenery;
  ContactLog* seen = probe->AddComponent<ContactLog>();
  for (float x = -4; x <= 20; x += 0.5f) {  // carried along like a camera, no body of its own
    probe->transform().SetPosition({x, 0, 0});
    w.Steps(1);
  }
  auto count = [&](const char* what) { return seen->Count(what); };
  EXPECT_EQ(count("TEnter:Wall"), 1);
  EXPECT_EQ(count("TExit:Wall"), 1);
  EXPECT_EQ(count("TEnter:MoverShape"), 1) << "the crate's part";
  EXPECT_EQ(count("TExit:MoverShape"), 1);
  for (const std::string& e : seen->entries) {
    EXPECT_TRUE(e.ends_with(":Wall") || e.ends_with(":MoverShape")) << e;
  }
  EXPECT_EQ(wall->Count("TEnter:Probe"), 1) << "the scenery it meets hears of it as of any trigger";
  EXPECT_EQ(crateLog->Count("TEnter:Probe"), 1);
  EXPECT_TRUE(kerb->entries.empty());
  EXPECT_TRUE(gateLog->entries.empty());
  EXPECT_TRUE(carLog->entries.empty());
}
