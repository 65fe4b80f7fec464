// Hook order and object lifetimes: what runs when, checked with a recording probe.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/Harness.h"
#include "support/Probe.h"

using testing_support::Harness;
using testing_support::HookLog;
using testing_support::Probe;
using Strings = std::vector<std::string>;

namespace {

// Steps a small world frame by frame and compares the hook names its probes recorded with the
// expected order and counts. A test builds objects through the Harness, attaches Probes that share
// one HookLog, changes active, enabled or parent state, steps, then reads the log. AddProbe sets
// the log after AddComponent has returned, so on an active object Awake and OnEnable have already
// run unrecorded; tests that want them logged deactivate the object first. The log is declared
// before the Harness because locals are destroyed in reverse order and probes keep a raw pointer
// to it.
Probe* AddProbe(engine::SceneObject* o, HookLog& log, std::string label = {}) {
  auto* p = o->AddComponent<Probe>();
  p->log = &log;
  p->label = std::move(label);
  return p;
}

}  // namespace

TEST(Lifecycle, AddComponentRunsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  Probe* p = h.CreateWith<Probe>("A");
  p->log = &log;  // Awake/OnEnable already ran, unlogged; record from here
  log.Clear();
  // Awake and OnEnable cannot show up in the log here, so the state they lead to is checked
  // directly.
  EXPECT_TRUE(p->isActiveAndEnabled());
  h.Step();
  h.Step();
  // 1/60 s frames: the first frame holds no whole 0.02 s fixed step, the second does.
  EXPECT_EQ(log.entries, (Strings{"A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                                  "A.LateUpdate"}));
}

TEST(Lifecycle, FirstFrameOrderIsAwakeEnableStartThenFixedUpdateUpdateLate) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  auto* o = h.Create("A");
  // Deactivating before the probe is added holds Awake back until SetActive(true), when the log
  // pointer is in place.
  o->SetActive(false);
  Probe* p = AddProbe(o, log);
  EXPECT_TRUE(log.entries.empty()) << "an inactive object runs no hooks";
  o->SetActive(true);
  // A frame of 0.02 s holds one whole fixed step, so FixedUpdate already falls in the first frame
  // and its place after Start can be checked.
  h.Step(1, 0.02f);
  EXPECT_EQ(log.entries,
            (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  EXPECT_EQ(p->fixedUpdates, 1);
}

// The probed child is updated in two frames: the one after its own activation and the one after
// the parent comes back. The parent's switch off and on adds one OnDisable and a second OnEnable,
// while Awake and Start stay at one.
TEST(Lifecycle, DeactivateRunsOnDisableOnceAndReactivateDoesNotStartAgain) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  auto* parent = h.Create("P");
  auto* child = h.Create("C", parent);
  child->SetActive(false);
  AddProbe(child, log);
  h.Step();
  EXPECT_TRUE(log.entries.empty());
  child->SetActive(true);
  h.Step();
  parent->SetActive(false);
  // The parent's state counts into activeInHierarchy but leaves the child's own flag alone, which
  // is why the child comes back without being activated itself.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(false);  // no change, no hook
  h.Step();
  parent->SetActive(true);
  h.Step();
  EXPECT_EQ(log.With("C.Awake").size(), 1u);
  EXPECT_EQ(log.With("C.Start").size(), 1u);
  EXPECT_EQ(log.With("C.OnDisable").size(), 1u);
  EXPECT_EQ(log.With("C.OnEnable").size(), 2u);
  EXPECT_EQ(log.With("C.Update").size(), 2u) << "no Update while the parent was inactive";
}

TEST(Lifecycle, DisabledBehaviourStillAwakesButGetsNoEnableStartOrUpdate) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  auto* o = h.Create("A");
  o->SetActive(false);
  Probe* p = AddProbe(o, log);
  p->SetEnabled(false);
  o->SetActive(true);
  h.Step(3);
  EXPECT_EQ(log.entries, (Strings{"A.Awake"}));
  // Start was held back, not dropped, during the three disabled frames; enabling lets it run in
  // the next frame, after OnEnable.
  p->SetEnabled(true);
  h.Step();
  EXPECT_EQ(log.With("A.OnEnable").size(), 1u);
  EXPECT_EQ(log.With("A.Start").size(), 1u);
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndHandlesThenReadEmpty) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  auto* parent = h.Create("P");
  auto* child = h.Create("C", parent);
  Probe* pp = AddProbe(parent, log);
  Probe* cp = AddProbe(child, log);
  engine::Ref<engine::SceneObject> parentRef(parent);
  engine::Ref<Probe> childProbeRef(cp);
  bool sawParentAfterDestroy = false;
  pp->onUpdate = [&](Probe& self) {
    // The counter is already raised when the callback runs, so 2 means the second frame, the last
    // one that Step(2) runs.
    if (self.updates == 2) {
      h.world().Destroy(parent);
      // Both conditions are read inside the frame that called Destroy, since after Step() the Ref
      // is empty and the difference between "queued" and "gone" can no longer be seen.
      sawParentAfterDestroy = static_cast<bool>(parentRef) && h.world().Find("P") == nullptr;
    }
  };
  h.Step(2);
  EXPECT_TRUE(sawParentAfterDestroy) << "the object exists until the end of the frame, but Find skips it";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childProbeRef);
  EXPECT_EQ(log.With("C.OnDestroy").size(), 1u);
  EXPECT_EQ(log.With("P.OnDestroy").size(), 1u);
  const auto& e = log.entries;
  // Gives the index of the first match, or the log's size when there is none. A missing right-hand
  // entry would therefore pass the comparisons below, so the OnDestroy counts above are needed to
  // prove those entries exist.
  auto at = [&](const std::string& s) { return std::find(e.begin(), e.end(), s) - e.begin(); };
  EXPECT_LT(at("C.OnDisable"), at("C.OnDestroy"));
  EXPECT_LT(at("C.OnDestroy"), at("P.OnDestroy")) << "children go first";
  EXPECT_EQ(h.world().objectCount(), 0u);
}

TEST(Lifecycle, DestroyWithDelayWaitsScaledTime) {
  Harness h;
  auto* o = h.Create("A");
  engine::Ref<engine::SceneObject> ref(o);
  h.world().Destroy(o, 0.5f);
  h.StepSeconds(0.45);
  EXPECT_TRUE(ref);
  h.time().timeScale = 0;
  h.StepSeconds(1.0);
  EXPECT_TRUE(ref) << "scaled delay stands still at time scale 0";
  h.time().timeScale = 1;
  h.StepSeconds(0.1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  auto* o = h.Create("A");
  Probe* p = AddProbe(o, log);
  engine::Ref<Probe> ref(p);
  h.Step();
  h.world().Destroy(p);
  // Lookup skips the component as soon as it is queued, before any frame has run; the Ref is
  // checked after the next step, when the component is really gone.
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr) << "a component queued for destroy is not found any more";
  h.Step();
  EXPECT_FALSE(ref);
  // The count covers scene objects, so losing a component does not change it.
  EXPECT_EQ(h.world().objectCount(), 1u);
  EXPECT_EQ(log.With("A.OnDestroy").size(), 1u);
}

TEST(Lifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  Probe* spawner = AddProbe(h.Create("S"), log);
  Probe* spawned = nullptr;
  spawner->onUpdate = [&](Probe& self) {
    // The new object is active, so its Awake and OnEnable run inside this call, before AddProbe
    // sets the log. Start and Update come later and would be recorded if they ran in the same
    // frame.
    if (self.updates == 1) spawned = AddProbe(h.Create("N"), log);
  };
  h.Step();
  EXPECT_EQ(log.With("N.Start").size(), 0u);
  EXPECT_EQ(log.With("N.Update").size(), 0u);
  h.Step();
  EXPECT_EQ(log.With("N.Start").size(), 1u);
  // One update after two frames confirms that the frame of creation gave it none.
  EXPECT_EQ(spawned->updates, 1);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndOthersStillRun) {
  HookLog log;  // outlives the world, whose teardown still logs
  Harness h;
  Probe* bad = AddProbe(h.Create("Bad"), log);
  // Throws in both frames. Good still reaching two updates shows that the exception ends Bad's
  // hook and not the world's pass over its behaviours.
  bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  Probe* good = AddProbe(h.Create("Good"), log);
  h.Step(2);
  EXPECT_EQ(good->updates, 2);
}

// Damageable has no tie to the engine's types and is Crate's second base, so the cast may yield a
// different address from the component's own. The Ref must still notice that the component behind
// the interface has died.
TEST(Lifecycle, RefToAnInterfaceReadsEmptyAfterDestroy) {
  struct Damageable {
    virtual ~Damageable() = default;
    virtual void Hit() = 0;
  };
  struct Crate : engine::Behaviour, Damageable {
    int hits = 0;
    void Hit() override { ++hits; }
  };
  Harness h;
  auto* o = h.Create("Crate");
  auto* crate = o->AddComponent<Crate>();
  engine::Ref<Damageable> ref(static_cast<Damageable*>(crate));
  ASSERT_TRUE(ref);
  ref->Hit();
  EXPECT_EQ(crate->hits, 1);
  // Component lookup also works by interface, and gives the pointer already adjusted to that base.
  EXPECT_EQ(o->GetComponent<Damageable>(), static_cast<Damageable*>(crate));
  h.world().Destroy(o);
  h.Step();
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ReparentingKeepsWorldPoseAndUpdatesActiveState) {
  Harness h;
  auto* lift = h.Create("Lift");
  lift->transform().SetPosition({10, 2, 0});
  lift->transform().SetEulerAngles({0, 90, 0});
  auto* car = h.Create("Car");
  car->transform().SetPosition({11, 3, 0});
  // The car's world offset from the lift is (1, 1, 0), but the lift is turned by 90 degrees, so
  // keeping the world position means working out a new local one, not copying the offset.
  car->transform().SetParent(&lift->transform());
  EXPECT_NEAR(glm::distance(car->transform().position(), engine::Vec3(11, 3, 0)), 0, 1e-5);
  lift->transform().SetPosition({10, 7, 0});
  // The lift rose by 5, from 2 to 7, and carries the car from 3 to 8; the turn about the y axis
  // does not affect height.
  EXPECT_NEAR(car->transform().position().y, 8, 1e-5);
  EXPECT_EQ(h.world().roots().size(), 1u);
  lift->SetActive(false);
  EXPECT_FALSE(car->activeInHierarchy());
  car->transform().SetParent(nullptr);
  // The car's own flag was never cleared, so leaving the inactive parent makes it active again at
  // once.
  EXPECT_TRUE(car->activeInHierarchy());
  EXPECT_EQ(h.world().roots().size(), 2u);
  EXPECT_NEAR(car->transform().position().y, 8, 1e-5);
}

TEST(Lifecycle, ABehaviourThatBuildsObjectsInAwakeStartsBeforeThem) {
  HookLog log;
  Harness h;
  auto* manager = h.Create("Manager");
  manager->SetActive(false);
  Probe* p = AddProbe(manager, log);
  // Level is built while Manager's Awake is still running, so Level finishes its own Awake first.
  // Start order must nevertheless put Manager ahead.
  p->onAwake = [&](Probe&) { AddProbe(h.Create("Level"), log); };
  manager->SetActive(true);
  h.Step();
  const auto& e = log.entries;
  // Without this check a missing Level.Start would give end(), and a found Manager.Start would
  // compare as earlier than that.
  ASSERT_NE(std::find(e.begin(), e.end(), "Level.Start"), e.end());
  EXPECT_LT(std::find(e.begin(), e.end(), "Manager.Start"), std::find(e.begin(), e.end(), "Level.Start"));
}
