// Contact pairs of a step, compared with the previous step's, and the callbacks they cause.
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

using Role = Collider::Role;

// Gathers the collider pairs that touch after a physics step, compares them with the previous
// step's and calls the behaviours on both sides. Collect takes pairs from Bullet's manifolds and
// from overlap tests of triggers riding on bodies, and BuildPairs sorts them into current_.
// Dispatch walks current_ and previous_ in that shared order to choose Enter, Stay or Exit, then
// delivers the events. Collect must run before each Dispatch, because Dispatch swaps the two lists
// and its events refer to contact points by their index in points_.
struct CandidateCollector final : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Records which parts of `other` a trigger touches (distance <= 0 only).
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* other = nullptr;
  std::uint64_t touchedChildren = 0;  // bit per compound child, up to 64
  bool any = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    any = true;
    // Bullet may hand over the two objects in either order, so the child index is taken from
    // whichever side is `other`.
    const int index = w0->getCollisionObject() == other ? i0 : i1;
    // An index outside 0 to 63 sets only `any`, since shifting by 64 or more is undefined.
    if (index >= 0 && index < 64) touchedChildren |= std::uint64_t{1} << index;
    return 0;
  }
};

// Logs a std::exception and swallows it, so one failing callback does not keep the remaining
// listeners from being called.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error("exception in a physics callback: {}", e.what());
  }
}

}  // namespace

// The velocity of a point of a body as it was before the step, which is the speed of an impact.
Vec3 ContactTracker::VelocityAt(const btCollisionObject* object, const btVector3& point) {
  // Anything that is not a rigid body counts as standing still.
  if (object->getUserIndex() != bt::kKindBody) return {0, 0, 0};
  const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
  const btRigidBody* raw = btRigidBody::upcast(object);
  const Vec3 arm = bt::FromBt(point - raw->getCenterOfMassPosition());
  // Linear velocity plus spin times arm: turning at 2 about y, a point 3 along x gains (0, 0, -6).
  return body->preVelocity_ + glm::cross(body->preAngular_, arm);
}

void ContactTracker::Collect(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers,
                             const World& scene) {
  // Set before collecting, because Listening reads the behaviour count from it while the contacts
  // are gathered.
  scene_ = &scene;
  points_.clear();
  triggerPairs_.clear();
  CollectCollisions(world);
  CollectTriggers(world, triggers);
  BuildPairs();
}

// A body built of several colliders tells which one touched by the compound child index of each point.
bool ContactTracker::PartsByPoint(const btCollisionObject* object) {
  return object->getUserIndex() == bt::kKindBody &&
         static_cast<const RigidBody*>(object->getUserPointer())->compound_ != nullptr;
}

void ContactTracker::CollectCollisions(btDiscreteDynamicsWorld& world) {
  btDispatcher* dispatcher = world.getDispatcher();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (Probe(o0) || Probe(o1)) continue;  // a probe made a probe after Bullet paired it: tested by hand
    if (StandingTrigger(o0) || StandingTrigger(o1)) {
      CollectTriggerManifold(*m);
      continue;
    }
    if (!PartsByPoint(o0) && !PartsByPoint(o1)) {
      // The same two colliders at every point: decided once for the manifold.
      Collider* c0 = PhysicsSystem::ColliderOf(o0, -1);
      Collider* c1 = PhysicsSystem::ColliderOf(o1, -1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool heard = Listening(*c0) || Listening(*c1);
      for (int j = 0; j < n; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > 0) continue;
        if (!heard) {
          // Nobody on either side listens: the pair is still tracked, but its contact details are not copied.
          AddUnheardPair(c0, c1);
          break;
        }
        AddPoint(pt, o0, o1, c0, c1, true);
      }
      continue;
    }
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0) continue;
      Collider* c0 = PhysicsSystem::ColliderOf(o0, pt.m_index0);
      Collider* c1 = PhysicsSystem::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      AddPoint(pt, o0, o1, c0, c1, Listening(*c0) || Listening(*c1));
    }
  }
}

ContactTracker::Pair ContactTracker::OrderedPair(Collider* x, Collider* y) {
  // The lower instance id first, so that every step names the same pair the same way.
  const bool xFirst = x->instanceId() < y->instanceId();
  Pair p;
  p.a = xFirst ? x->instanceId() : y->instanceId();
  p.b = xFirst ? y->instanceId() : x->instanceId();
  p.ca = xFirst ? x : y;
  p.cb = xFirst ? y : x;
  return p;
}

bool ContactTracker::StandingTrigger(const btCollisionObject* object) {
  if (object->getUserIndex() != bt::kKindCollider) return false;
  const auto* c = static_cast<const Collider*>(object->getUserPointer());
  return c->role_ == Role::Trigger && !c->owner_ && !c->probesLayers();
}

bool ContactTracker::Probe(const btCollisionObject* object) {
  return object->getUserIndex() == bt::kKindCollider &&
         static_cast<const Collider*>(object->getUserPointer())->probesLayers();
}

// A probe's candidate: a solid collider on one of its layers.
bool ContactTracker::Probed(const Collider& probe, const Collider& c) {
  return c.role_ != Role::Trigger && (probe.detectLayers & (1 << (c.sceneObject().layer() & 31))) != 0;
}

// A standing trigger and a moving body: they overlap where a contact point lies at distance 0 or less, and each
// part of a compound body that has such a point is a pair of its own.
void ContactTracker::CollectTriggerManifold(const btPersistentManifold& m) {
  const btCollisionObject* o0 = m.getBody0();
  const btCollisionObject* o1 = m.getBody1();
  const bool byPoint = PartsByPoint(o0) || PartsByPoint(o1);
  std::uint64_t paired = 0;  // compound children already paired, a bit each
  for (int j = 0; j < m.getNumContacts(); ++j) {
    const btManifoldPoint& pt = m.getContactPoint(j);
    if (pt.getDistance() > 0) continue;
    Collider* c0 = PhysicsSystem::ColliderOf(o0, pt.m_index0);
    Collider* c1 = PhysicsSystem::ColliderOf(o1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // Without a compound each point names the same two colliders, so the first touching point
    // settles the manifold.
    if (!byPoint) {
      AddTriggerPair(c0, c1);
      return;
    }
    // A standing trigger is never a body, so at most one side is a compound and its index
    // identifies the part.
    const int child = PartsByPoint(o0) ? pt.m_index0 : pt.m_index1;
    // Children from 64 up have no bit and may be added once per point; BuildPairs joins such
    // repeats.
    if (child >= 0 && child < 64) {
      const std::uint64_t bit = std::uint64_t{1} << child;
      if (paired & bit) continue;
      paired |= bit;
    }
    AddTriggerPair(c0, c1);
  }
}

void ContactTracker::AddUnheardPair(Collider* c0, Collider* c1) {
  Pair pair = OrderedPair(c0, c1);
  // The count stays 0, so the pair has an empty range and contributes no points when pairs are
  // joined.
  pair.first = static_cast<int>(points_.size());
  collisionPairs_.push_back(std::move(pair));
}

void ContactTracker::AddPoint(const btManifoldPoint& pt, const btCollisionObject* o0, const btCollisionObject* o1,
                              Collider* c0, Collider* c1, bool heard) {
  const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
  const Vec3 normalOnB = bt::FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
  const bool zeroFirst = c0->instanceId() < c1->instanceId();
  Point p;
  p.a = zeroFirst ? c0->instanceId() : c1->instanceId();
  p.b = zeroFirst ? c1->instanceId() : c0->instanceId();
  p.ca = zeroFirst ? c0 : c1;
  p.cb = zeroFirst ? c1 : c0;
  p.point = bt::FromBt(mid);
  // Bullet's normal points towards body 0. It is flipped when body 0's collider is `b`, so the
  // stored normal runs from `b` towards `a`.
  p.normal = zeroFirst ? normalOnB : -normalOnB;
  p.separation = pt.getDistance();
  p.impulse = pt.getAppliedImpulse();
  const int index = static_cast<int>(points_.size());
  Pair* last = collisionPairs_.empty() ? nullptr : &collisionPairs_.back();
  // Consecutive points of one pair extend its range: points 4, 5 and 6 become first 4 and count 3.
  // A pair that comes back after another one starts a new range, which BuildPairs joins later.
  if (last && last->a == p.a && last->b == p.b && last->first + last->count == index) {
    if (heard) ++last->count;
  } else {
    Pair pair = OrderedPair(c0, c1);
    pair.first = index;
    pair.count = heard ? 1 : 0;
    if (heard) {
      // Taken at the pair's first point only, as body 0's velocity minus body 1's, and negated
      // below when body 1's collider is `a`.
      const Vec3 v = VelocityAt(o0, mid) - VelocityAt(o1, mid);
      pair.relativeVelocity = zeroFirst ? v : -v;
    }
    collisionPairs_.push_back(std::move(pair));
  }
  // Stored only when counted above; otherwise the ranges of later pairs would no longer match
  // their points.
  if (heard) points_.push_back(p);
}

void ContactTracker::CollectTriggers(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers) {
  btBroadphaseInterface* broadphase = world.getBroadphase();
  CandidateCollector collect;
  collect.out = &candidates_;
  // Only triggers riding on a body and probes: standing ones come with the step's contact manifolds.
  for (Collider* t : triggers) {
    btCollisionObject* self = t->object_.get();
    RigidBody* owner = t->owner_.get();
    const bool probe = t->probesLayers();
    if (!self || (!owner && !probe)) continue;
    btVector3 lo, hi;
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
    candidates_.clear();
    broadphase->aabbTest(lo, hi, collect);
    for (const btCollisionObject* other : candidates_) {
      if (other == self) continue;
      Collider* single = nullptr;
      RigidBody* body = nullptr;
      if (other->getUserIndex() == bt::kKindCollider) {
        single = static_cast<Collider*>(other->getUserPointer());
        RigidBody* otherOwner = single->owner_.get();
        if (otherOwner == owner && owner) continue;
        // A probe sees only the solid scenery of its layers, and no trigger sees a probe.
        if (probe ? !Probed(*t, *single) : single->probesLayers()) continue;
        // Two riding triggers: the one of the lower id finds the pair.
        if (single->role_ == Role::Trigger && otherOwner && single->instanceId() < t->instanceId()) continue;
      } else if (other->getUserIndex() == bt::kKindBody) {
        body = static_cast<RigidBody*>(other->getUserPointer());
        if (body == owner || body->parts_.empty()) continue;
        if (probe && std::none_of(body->parts_.begin(), body->parts_.end(),
                                  [&](Collider* part) { return Probed(*t, *part); })) {
          continue;
        }
      } else {
        continue;
      }
      TouchCollector touch;
      touch.other = other;
      world.contactPairTest(self, const_cast<btCollisionObject*>(other), touch);
      if (!touch.any) continue;
      if (single) {
        AddTriggerPair(t, single);
      } else if (!body->compound_) {
        AddTriggerPair(t, body->parts_.front());
      } else {
        for (std::size_t i = 0; i < body->parts_.size() && i < 64; ++i) {
          if (!(touch.touchedChildren & (std::uint64_t{1} << i))) continue;
          if (!probe || Probed(*t, *body->parts_[i])) AddTriggerPair(t, body->parts_[i]);
        }
      }
    }
  }
}

void ContactTracker::AddTriggerPair(Collider* x, Collider* y) {
  Pair p = OrderedPair(x, y);
  p.trigger = true;
  triggerPairs_.push_back(std::move(p));
}

void ContactTracker::BuildPairs() {
  current_.clear();
  for (Pair& p : collisionPairs_) current_.push_back(std::move(p));
  for (Pair& p : triggerPairs_) current_.push_back(std::move(p));
  collisionPairs_.clear();
  // Sorting by both ids and then by kind puts repeats next to each other and gives Dispatch the
  // order its merge depends on.
  std::sort(current_.begin(), current_.end());
  bool split = false;  // one collider pair in several manifolds (compound against compound)
  for (std::size_t i = 1; i < current_.size() && !split; ++i) split = current_[i].SameAs(current_[i - 1]);
  // Usually no pair is repeated, and the points can stay where they are.
  if (!split) return;
  // Join the pieces: their points are copied into one run per pair.
  reordered_.clear();
  std::vector<Pair> joined;
  for (std::size_t i = 0; i < current_.size();) {
    std::size_t j = i;
    // The copy keeps the ids, the kind and the relative velocity of the first piece; only the
    // point range is rebuilt.
    Pair pair = current_[i];
    pair.first = static_cast<int>(reordered_.size());
    pair.count = 0;
    for (; j < current_.size() && current_[j].SameAs(current_[i]); ++j) {
      // Pieces with first 0, count 2 and first 5, count 1 end up side by side, as a single range
      // of three points.
      for (int k = 0; k < current_[j].count; ++k) reordered_.push_back(points_[current_[j].first + k]);
      pair.count += current_[j].count;
    }
    joined.push_back(std::move(pair));
    i = j;
  }
  current_.swap(joined);
  // Must go together with the swap above, because the joined ranges index into reordered_.
  points_.swap(reordered_);
}

void ContactTracker::Dispatch() {
  events_.clear();
  std::size_t i = 0, j = 0;
  // Merges two sorted lists: with A and B in the previous step and B and C now, A gets Exit, B
  // gets Stay and C gets Enter.
  while (i < current_.size() || j < previous_.size()) {
    // A pair nobody on either side listens to is still tracked, so its enter and exit stay true.
    if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
      const Pair& c = current_[i++];
      if (Heard(c)) events_.push_back({Phase::Enter, c.trigger, c.ca, c.cb, c.first, c.count, c.relativeVelocity});
    } else if (i == current_.size() || previous_[j] < current_[i]) {
      const Pair& p = previous_[j++];
      // The previous step's points are gone by now, so an exit carries an empty range and zero
      // velocity.
      if (Heard(p)) events_.push_back({Phase::Exit, p.trigger, p.ca, p.cb, 0, 0, Vec3(0)});
    } else {
      const Pair& c = current_[i++];
      ++j;
      if (Heard(c)) events_.push_back({Phase::Stay, c.trigger, c.ca, c.cb, c.first, c.count, c.relativeVelocity});
    }
  }
  // Each event holds its own references and range, so the lists can change places before the first
  // callback runs.
  previous_.swap(current_);
  for (const Event& e : events_) {
    Deliver(e, true);
    Deliver(e, false);
  }
}

void ContactTracker::FillCollision(Collision& out, const Event& e, bool sideA) const {
  // Both sides must still exist. Deliver checks them and fills the collision before it makes its
  // first call.
  Collider* self = sideA ? e.ca.get() : e.cb.get();
  Collider* other = sideA ? e.cb.get() : e.ca.get();
  out.collider = other;
  out.gameObject = &other->sceneObject();
  out.transform = &other->transform();
  out.rigidbody = other->attachedRigidbody();
  out.contacts.clear();
  out.impulse = Vec3(0);
  for (int k = e.first; k < e.first + e.count; ++k) {
    const Point& p = points_[k];
    // Stored normals point towards `a`, so side `b` sees them reversed.
    const Vec3 normal = sideA ? p.normal : -p.normal;
    out.contacts.push_back({p.point, normal, p.separation, self, other});
    // Two points with normal (0, 1, 0) and impulses 3 and 2 add up to (0, 5, 0) for `a` and (0,
    // -5, 0) for `b`.
    out.impulse += normal * p.impulse;
  }
  out.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
}

bool ContactTracker::Listening(Collider& c) const {
  // Read live: a callback of this step may have attached or destroyed a behaviour.
  const std::uint64_t stamp = scene_->behaviourSetChanges();
  if (c.listenersStamp_ != stamp) {
    c.listenersStamp_ = stamp;
    c.ownHeard_ = HasListeners(c.sceneObject());
    RigidBody* body = c.attachedRigidbody();
    // A body on the collider's own object is left out, because Deliver then has just one receiver.
    c.bodyHeard_ = body && &body->sceneObject() != &c.sceneObject() && HasListeners(body->sceneObject());
  }
  return c.ownHeard_ || c.bodyHeard_;
}

bool ContactTracker::Heard(const Pair& p) const {
  Collider* a = p.ca.get();
  Collider* b = p.cb.get();
  // A destroyed side has no one to tell, or no one to name.
  return a && b && (Listening(*a) || Listening(*b));
}

// Any behaviour counts as a listener, whichever callbacks it overrides.
bool ContactTracker::HasListeners(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<const Behaviour*>(c.get())) return true;
  }
  return false;
}

void ContactTracker::Deliver(const Event& e, bool sideA) {
  Collider* self = sideA ? e.ca.get() : e.cb.get();
  Collider* other = sideA ? e.cb.get() : e.ca.get();
  if (!self || !other) return;  // a destroyed side has no one to tell, or no one to name
  receivers_.clear();
  receivers_.push_back(&self->sceneObject());
  // The collider's object comes first and its body's object second, if that is a different one.
  // The flag chosen in the loop below relies on this order.
  if (RigidBody* body = self->attachedRigidbody(); body && &body->sceneObject() != receivers_.front()) {
    receivers_.push_back(&body->sceneObject());
  }
  Collision collision;
  bool filled = false;
  for (std::size_t r = 0; r < receivers_.size(); ++r) {
    SceneObject* object = receivers_[r];
    // Called for its side effect: it refreshes both flags in case a callback to the first receiver
    // attached or destroyed a behaviour.
    Listening(*self);
    if (!(r == 0 ? self->ownHeard_ : self->bodyHeard_)) continue;
    // Checked for each receiver in turn, so an object that an earlier callback deactivated or
    // queued for destruction gets no call.
    if (!object->activeInHierarchy() || object->world().IsDestroyQueued(*object)) continue;
    // Callbacks may add or destroy behaviours, so the loop runs over a copy and checks each
    // reference again before using it.
    std::vector<Ref<Behaviour>> listeners;
    for (Behaviour* b : object->GetComponents<Behaviour>()) listeners.emplace_back(b);
    // Trigger callbacks take only the other collider. Collision details are built once, when a
    // listening receiver is found, and shared by both receivers.
    if (!e.trigger && !filled) {
      FillCollision(collision, e, sideA);
      filled = true;
    }
    for (const Ref<Behaviour>& ref : listeners) {
      Behaviour* b = ref.get();
      // Looked up again for each listener, because the previous callback may have destroyed the
      // other collider.
      Collider* target = sideA ? e.cb.get() : e.ca.get();
      if (!b || !target) continue;
      Guarded([&] {
        if (e.trigger) {
          if (e.phase == Phase::Enter) b->OnTriggerEnter(*target);
          else if (e.phase == Phase::Stay) b->OnTriggerStay(*target);
          else b->OnTriggerExit(*target);
        } else {
          if (e.phase == Phase::Enter) b->OnCollisionEnter(collision);
          else if (e.phase == Phase::Stay) b->OnCollisionStay(collision);
          else b->OnCollisionExit(collision);
        }
      });
    }
  }
}

}  // namespace engine
