// Shared pieces of the physics tests: a world stepped one fixed step per frame, builders for common bodies,
// and a behaviour that records the contact callbacks it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "support/Harness.h"

namespace physics_test {

// Records "Enter:Other", "Stay:Other", "Exit:Other" for triggers (prefix T) and collisions (prefix C).
class ContactLog final : public engine::Behaviour {
 public:
  // Kept in order of arrival, so tests can compare the whole sequence as well as count single
  // entries.
  std::vector<std::string> entries;
  // One tag for each collision enter; stays, exits and triggers add none.
  std::vector<std::string> tags;
  std::function<void(const engine::Collision&)> onCollisionEnter;
  std::function<void(engine::Collider&)> onTriggerEnter;

  // Logs before calling the hook, so the entry stands even if the hook deactivates or destroys
  // objects. The hook is optional, and calling an empty std::function would throw.
  void OnTriggerEnter(engine::Collider& other) override {
    Add("TEnter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(engine::Collider& other) override { Add("TStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Add("TExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    Add("CEnter", *c.collider);
    tags.push_back(c.tag());
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionStay(const engine::Collision& c) override { Add("CStay", *c.collider); }
  void OnCollisionExit(const engine::Collision& c) override { Add("CExit", *c.collider); }

  // Matches whole strings: "TEnter:Zone" does not count "TEnter:Zone2".
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : entries) n += e == what;
    return n;
  }
  void Clear() { entries.clear(); }

 private:
  // Uses the name of the collider's own object, not that of its body, so a shape on a child object
  // is logged under the child's name. The name is copied and outlives the object.
  void Add(const char* phase, engine::Collider& other) {
    entries.push_back(std::string(phase) + ":" + other.sceneObject().name());
  }
};

class PhysicsWorld {
 public:
  static constexpr float kStep = 0.02f;

  PhysicsWorld() : physics(engine::PhysicsSystem::Of(h.world())) {}

  // Runs `n` fixed steps (one per frame).
  void Steps(int n) { h.Step(n, kStep); }

  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0 and a unit box at y = 0.5
  // just rests on it. Without a RigidBody it stays put.
  engine::SceneObject* Ground(float size = 200) {
    auto* g = h.Create("Ground");
    g->SetTag("Road");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
    return g;
  }

  engine::SceneObject* Box(std::string name, engine::Vec3 at, float mass = 1, engine::Vec3 size = {1, 1, 1}) {
    auto* o = h.Create(std::move(name));
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    o->AddComponent<engine::RigidBody>()->mass = mass;
    return o;
  }

  // Has no RigidBody, so it moves only through its transform. Tests also clear isTrigger on the
  // result to get a plain standing wall.
  engine::SceneObject* Trigger(std::string name, engine::Vec3 at, engine::Vec3 size) {
    auto* o = h.Create(std::move(name));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }

  // Must stay declared before physics, whose initializer already uses this harness's world.
  testing_support::Harness h;
  engine::PhysicsSystem& physics;
};

}  // namespace physics_test
