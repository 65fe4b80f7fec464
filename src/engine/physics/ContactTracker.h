// Turns one step's touching and overlapping collider pairs into Enter/Stay/Exit callbacks. Collisions come
// from Bullet's contact manifolds (points at distance <= 0); trigger overlaps are tested exactly after the
// step against the broadphase candidates of each trigger. Everything is copied out of Bullet first, so the
// callbacks may destroy, move, deactivate or re-parent whatever they like.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class btCollisionObject;
class btManifoldPoint;
class btPersistentManifold;
class btDiscreteDynamicsWorld;
class btVector3;

namespace engine {

class Collider;
class SceneObject;
class World;
struct Collision;

class ContactTracker {
 public:
  // `scene` is the world the colliders live in; its count of behaviour changes keeps the listener checks cached.
  void Collect(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers, const World& scene);
  void Dispatch();

 private:
  // One contact point, oriented so the normal points from `b` towards `a`.
  struct Point {
    std::uint64_t a, b;
    Collider* ca;
    Collider* cb;
    Vec3 point, normal;
    float separation, impulse;
  };
  struct Pair {
    std::uint64_t a = 0, b = 0;
    bool trigger = false;
    Ref<Collider> ca, cb;
    int first = 0, count = 0;  // range of points
    Vec3 relativeVelocity{0, 0, 0};  // a's minus b's, at the first point
    bool operator<(const Pair& o) const {
      if (a != o.a) return a < o.a;
      if (b != o.b) return b < o.b;
      return trigger < o.trigger;
    }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> ca, cb;
    int first, count;
    Vec3 relativeVelocity;
  };

  static Vec3 VelocityAt(const btCollisionObject* object, const btVector3& point);
  static bool PartsByPoint(const btCollisionObject* object);
  static bool StandingTrigger(const btCollisionObject* object);
  static bool Probe(const btCollisionObject* object);
  static bool Probed(const Collider& probe, const Collider& c);
  void CollectTriggerManifold(const btPersistentManifold& m);
  void CollectCollisions(btDiscreteDynamicsWorld& world);
  void CollectTriggers(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers);
  static Pair OrderedPair(Collider* x, Collider* y);
  void AddTriggerPair(Collider* a, Collider* b);
  void BuildPairs();
  void AddPoint(const btManifoldPoint& pt, const btCollisionObject* o0, const btCollisionObject* o1, Collider* c0,
                Collider* c1, bool heard);
  void AddUnheardPair(Collider* c0, Collider* c1);
  void Deliver(const Event& e, bool sideA);
  static bool HasListeners(const SceneObject& object);
  bool Listening(Collider& c) const;
  bool Heard(const Pair& p) const;
  void FillCollision(Collision& out, const Event& e, bool sideA) const;

  std::vector<Point> points_;
  std::vector<Pair> triggerPairs_;  // this step's trigger pairs before merging
  std::vector<Pair> collisionPairs_;
  std::vector<Point> reordered_;
  std::vector<Pair> current_, previous_;
  std::vector<Point> previousPoints_;
  std::vector<Event> events_;
  std::vector<const btCollisionObject*> candidates_;
  std::vector<SceneObject*> receivers_;
  const World* scene_ = nullptr;
};

}  // namespace engine
