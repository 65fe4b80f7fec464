// Listener queries: which components each scope finds and in what order, caching, and the scopes' failures.
#include "game/scripting/ComponentBase.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using parkwell::Scope;
using testing_support::Harness;

namespace {

// Not an engine component, so the queries have to find listeners by interface. It needs a virtual
// member for the cast in Names to work.
struct IProbeListener {
  virtual ~IProbeListener() = default;
};

// A listener; results are read as the names of the objects carrying them.
class ProbeListener : public engine::Behaviour, public IProbeListener {};

// The scope is a template argument, so each scope gives a separate component type that can be
// added to an object without further setup. By default nothing is cached and nothing is looked up
// before it is read.
template <Scope S, bool Cache = false, bool Lazy = true>
class Broadcaster : public parkwell::ComponentBase<IProbeListener> {
 public:
  Broadcaster() : ComponentBase(S, Cache, Lazy) {}
  std::vector<IProbeListener*> Listeners() { return listeners(); }
};

// Works only for results made up of ProbeListener: the cast is used without a null check. The
// order is kept, since the tests compare order as well as content.
std::vector<std::string> Names(const std::vector<IProbeListener*>& found) {
  std::vector<std::string> names;
  for (IProbeListener* l : found) names.push_back(dynamic_cast<ProbeListener*>(l)->sceneObject().name());
  return names;
}

// Root > Mid > Self > {Child1 > Grandchild, Child2, Hidden (inactive)}, and a second root Other; each object carries
// one listener.
class ScopedHierarchy : public ::testing::Test {
 protected:
  // Siblings are found in the order they are created here, so moving these lines changes the
  // expected lists. In the nested call Child1 is made before its Grandchild, and both before
  // Child2.
  ScopedHierarchy() {
    auto* root = Listen(h.Create("Root"));
    auto* mid = Listen(h.Create("Mid", root));
    self = Listen(h.Create("Self", mid));
    Listen(h.Create("Grandchild", Listen(h.Create("Child1", self))));
    Listen(h.Create("Child2", self));
    Listen(h.Create("Hidden", self))->SetActive(false);
    Listen(h.Create("Other"));
  }
  // Returns its argument so that calls can be nested and a new object can serve at once as the
  // next one's parent.
  engine::SceneObject* Listen(engine::SceneObject* o) {
    o->AddComponent<ProbeListener>();
    return o;
  }
  // Puts a broadcaster on Self, reads it once and removes it again, so that queries for different
  // scopes don't pile up components. The broadcaster is not a listener and never shows up in its
  // own result.
  template <Scope S>
  std::vector<std::string> Found() {
    auto* b = self->AddComponent<Broadcaster<S>>();
    auto names = Names(b->Listeners());
    h.world().Destroy(b);
    h.Step();
    return names;
  }

  Harness h;
  engine::SceneObject* self = nullptr;
};

using Names_t = std::vector<std::string>;

// Scopes limited to direct children include the inactive one, while those that search the whole
// subtree or scene skip it. Ancestors come nearest first, but a direct parent or child comes
// before Self in the combined scopes.
TEST_F(ScopedHierarchy, EachScopeFindsItsPartOfTheSceneInItsOrder) {
  EXPECT_EQ(Found<Scope::Self>(), (Names_t{"Self"}));
  EXPECT_EQ(Found<Scope::Children>(), (Names_t{"Child1", "Child2", "Hidden"}));
  EXPECT_EQ(Found<Scope::SelfAndChildren>(), (Names_t{"Child1", "Child2", "Hidden", "Self"}))
      << "children first, the grandchild not at all";
  EXPECT_EQ(Found<Scope::SelfAndProgeny>(), (Names_t{"Self", "Child1", "Grandchild", "Child2"})) << "active only";
  EXPECT_EQ(Found<Scope::Parent>(), (Names_t{"Mid"}));
  EXPECT_EQ(Found<Scope::SelfAndParent>(), (Names_t{"Mid", "Self"}));
  EXPECT_EQ(Found<Scope::SelfAndAncestors>(), (Names_t{"Self", "Mid", "Root"}));
  EXPECT_EQ(Found<Scope::SelfProgenyAndAncestors>(), (Names_t{"Self", "Child1", "Grandchild", "Child2", "Mid", "Root"}))
      << "its own listener once, although both searches find it";
  EXPECT_EQ(Found<Scope::Scene>(), (Names_t{"Root", "Mid", "Self", "Child1", "Grandchild", "Child2", "Other"}));
}

TEST_F(ScopedHierarchy, TheQueriesServeAnyComponentKind) {
  auto* b = self->AddComponent<Broadcaster<Scope::Self>>();
  // Transforms are on every object: the queries are not tied to the listener kind.
  EXPECT_EQ(b->GetComponentsInDirectChildren<engine::Transform>().size(), 3u);
  // Two, from Mid and Self; Root is left out because only the direct parent counts.
  EXPECT_EQ(b->GetComponentsInSelfAndDirectParent<engine::Transform>().size(), 2u);
  EXPECT_EQ(b->GetComponentsInScene<engine::Transform>().size(), 7u) << "the inactive child is left out";
  // The broadcaster sits on Self alone, which both the downward and the upward search visit, so a
  // count of 1 shows that duplicates are dropped for this type too.
  EXPECT_EQ(b->GetComponentsInSelfProgenyAndAncestors<Broadcaster<Scope::Self>>().size(), 1u);
}

// The scene starts with seven active listeners. The eager cache holds those 7, the lazy one also
// sees Late and keeps 8, and the uncached one sees Later as well and returns 9.
TEST_F(ScopedHierarchy, CachedListenersKeepTheFirstResultFreshOnesFollowTheScene) {
  auto* fresh = self->AddComponent<Broadcaster<Scope::Scene>>();
  auto* cached = self->AddComponent<Broadcaster<Scope::Scene, true, true>>();
  auto* eager = self->AddComponent<Broadcaster<Scope::Scene, true, false>>();
  Listen(h.Create("Late"));  // after the eager one resolved, before the lazy one's first read
  EXPECT_EQ(eager->Listeners().size(), 7u);
  EXPECT_EQ(cached->Listeners().size(), 8u);
  Listen(h.Create("Later"));
  EXPECT_EQ(cached->Listeners().size(), 8u) << "kept, although the scene changed";
  EXPECT_EQ(fresh->Listeners().size(), 9u);
}

// The cache must remember that it has been filled and can't take an empty list as a sign of not
// having looked yet; otherwise the child added later would appear.
TEST(ComponentBase, AnEmptyFirstResultIsKeptToo) {
  Harness h;
  auto* lonely = h.Create("Lonely")->AddComponent<Broadcaster<Scope::Children, true, true>>();
  EXPECT_TRUE(lonely->Listeners().empty());
  h.Create("Child", &lonely->sceneObject())->AddComponent<ProbeListener>();
  EXPECT_TRUE(lonely->Listeners().empty());
}

// A missing parent adds nothing to the result and is no error, and the combined scope still
// returns the object's own listener.
TEST(ComponentBase, AParentlessObjectFindsNothingInItsParent) {
  Harness h;
  auto* root = h.Create("Root");
  root->AddComponent<ProbeListener>();
  EXPECT_TRUE(root->AddComponent<Broadcaster<Scope::Parent>>()->Listeners().empty());
  EXPECT_EQ(Names(root->AddComponent<Broadcaster<Scope::SelfAndParent>>()->Listeners()), (Names_t{"Root"}));
}

TEST(ComponentBase, AnUnknownScopeFailsConstruction) {
  try {
    // Built directly, without a scene object, since the constructor itself has to reject the
    // scope. If it returned, the next line would fail the test.
    Broadcaster<static_cast<Scope>(9)> broken;
    FAIL() << "constructed with scope 9";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown scope: components can not be resolved");
  }
}

}  // namespace
