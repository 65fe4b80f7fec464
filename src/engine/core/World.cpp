// The frame loop and object lifetimes: creation, activation, hooks in their order, deferred destruction.
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/prefs/MemorySettingsStore.h"

namespace engine {

namespace {
// Drives frames and owns the objects that take part in them. A behaviour becomes live through
// RefreshLive, which queues its Start; RunStarts then enters it in the update lists that
// ForEachLive walks during Tick. Destroy only queues its target, and EndOfFrame does the removal
// once no list is being walked. Between BeginBatch and EndBatch the hooks of new objects are held
// back, so a whole group exists before its first Awake.
World* activeWorld = nullptr;
// At the default step of 0.02 s this covers 0.32 s of simulated time in one frame.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

World* World::Active() { return activeWorld; }

World::World(WorldOptions options) : random_(options.randomSeed) {
  if (options.prefs) {
    // A store passed in is borrowed: it is committed at the end of each frame, so it must outlive
    // the ticking world.
    prefs_ = options.prefs;
  } else {
    ownedPrefs_ = std::make_unique<MemorySettingsStore>();
    prefs_ = ownedPrefs_.get();
  }
  Scene& first = CreateScene("Untitled", -1);
  // The handle is copied before the next CreateScene, whose push_back may move the stored scenes.
  activeScene_ = first.handle;
  Scene& persistent = CreateScene("DontDestroyOnLoad", -1);
  persistent.persistent = true;
  persistentScene_ = persistent.handle;
  // Remembered so that destroying this world makes the earlier one active again.
  previousActive_ = activeWorld;
  activeWorld = this;
}

World::~World() {
  // From here on StartSequence refuses, so destroy hooks cannot add sequences.
  tearingDown_ = true;
  // Roots first, in reverse creation order, so dependants go before what they depend on.
  while (!roots_.empty()) DestroyObjectTree(*roots_.back());
  // The states hold bare coroutine handles, so the frames are destroyed by hand. Destroying the
  // root also destroys the children awaited inside it.
  for (auto& s : sequences_) {
    if (s->root) s->root.destroy();
  }
  sequences_.clear();
  systems_.clear();
  if (activeWorld == this) activeWorld = previousActive_;
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject* object = owned.get();
  // The object knows its slot in objects_, so its removal needs no search.
  object->worldIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(owned));
  auto transform = std::unique_ptr<Transform>(new Transform());
  object->transform_ = transform.get();
  object->Attach(std::move(transform), nullptr, 0);
  if (parent) {
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
    // Activity is copied directly: the new object has no behaviours yet, so no hook has to run.
    object->activeInHierarchy_ = parent->sceneObject().activeInHierarchy();
  } else {
    object->sceneHandle_ = activeScene_;
    roots_.push_back(object);
  }
  // EndBatch runs the postponed hooks from this list in creation order.
  if (batchDepth_ > 0) batchObjects_.emplace_back(object);
  return object;
}

void World::Destroy(Object* target, float delay) {
  if (!target) return;
  assert(!dynamic_cast<Transform*>(target));  // a transform goes with its object
  if (delay > 0) {
    // The due time is scaled, so the countdown stands still at time scale 0. The target is not
    // marked as queued until it is due.
    delayedDestroys_.push_back({time_.time + delay, Ref<Object>(target)});
    return;
  }
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    // A second request for the same target is dropped, so it is queued once.
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
  }
  destroyQueue_.emplace_back(target);
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject& root = object->transform().root().sceneObject();
  // Changing the root is enough, because unloading picks its trees by the scene handle of their
  // roots.
  root.sceneHandle_ = persistentScene_;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  assert(batchDepth_ > 0);
  // Just the outermost EndBatch runs hooks; inner ones only lower the depth.
  if (--batchDepth_ > 0) return;
  // Hooks may instantiate again (a manager building its level in Awake): they start a batch of their own.
  std::vector<Ref<SceneObject>> created;
  created.swap(batchObjects_);
  // The first pass queues every Start before the second runs any Awake, so Start order follows
  // creation order across the whole batch.
  for (auto& ref : created) {
    if (SceneObject* o = ref.get()) {
      for (auto& c : o->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshLive(*b);
      }
    }
  }
  for (auto& ref : created) {
    // Looked up again because an earlier object's hook may have destroyed or deactivated this one.
    if (SceneObject* o = ref.get(); o && o->activeInHierarchy() && !o->destroyQueued_) RunAwakeAndEnable(*o);
  }
}

SceneObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->name() != rootName || !root->activeInHierarchy() || root->destroyQueued_) continue;
    // For "/Canvas/Panel" rootName is "Canvas" and the rest "Panel"; if this root lacks the rest,
    // the next root of the same name is tried.
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    // Removal moves the last object into the freed slot, so among several matches the one returned
    // need not be the oldest.
    if (o->tag() == tag && o->activeInHierarchy() && !o->destroyQueued_) return o.get();
  }
  return nullptr;
}

int World::RootIndexOf(const SceneObject& object) const {
  int index = 0;
  for (SceneObject* r : roots_) {
    if (r == &object) return index;
    // Counts only roots of the same scene: with A and B in one scene and P between them in
    // another, B has index 1. An object that is no root gives -1.
    if (r->sceneHandle_ == object.sceneHandle_) ++index;
  }
  return -1;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
  Scene s;
  s.handle = nextSceneHandle_++;
  s.name = std::move(name);
  s.buildIndex = buildIndex;
  scenes_.push_back(std::move(s));
  // The reference is for immediate use; adding or unloading a scene may invalidate it.
  return scenes_.back();
}

Scene* World::FindScene(int handle) {
  for (auto& s : scenes_) {
    if (s.handle == handle) return &s;
  }
  return nullptr;
}

std::vector<SceneObject*> World::RootsOf(int sceneHandle) const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_) {
    if (r->sceneHandle_ == sceneHandle) out.push_back(r);
  }
  return out;
}

void World::UnloadSceneNow(int handle) {
  // RootsOf returns a copy, which stays intact while the destroys shrink roots_.
  auto roots = RootsOf(handle);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyObjectTree(**it);
  // The persistent scene loses its objects but keeps its record, since persistentScene_ still
  // refers to it.
  if (handle != persistentScene_) {
    std::erase_if(scenes_, [&](const Scene& s) { return s.handle == handle; });
  }
}

// ---------------------------------------------------------------- activation and hooks

std::vector<Transform*> World::TakeWatchedChanges() {
  std::vector<Transform*> taken;
  taken.swap(watchedChanges_);
  // With the flag cleared, the next change puts the transform on the list again.
  for (Transform* t : taken) t->changeQueued_ = false;
  return taken;
}

void World::ComponentAttached(SceneObject& object, Component& component) {
  component.OnAttached();
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  ++behaviourSetChanges_;
  // Inside a batch EndBatch does the rest.
  if (batchDepth_ > 0) return;
  // Queues Start before Awake runs, so components added by Awake start after this one.
  RefreshLive(*b);
  if (!object.activeInHierarchy()) return;
  SafeCall([&] {
    // Set before the call, so Awake is not repeated if it throws or if it toggles the behaviour.
    b->awoken_ = true;
    b->Awake();
  });
  // Checked after Awake, which may have disabled the behaviour, deactivated the object or already
  // triggered OnEnable.
  if (b->enabled_ && object.activeInHierarchy() && !b->enableCalled_) {
    b->enableCalled_ = true;
    SafeCall([&] { b->OnEnable(); });
  }
  RefreshLive(*b);
}

void World::RunAwakeAndEnable(SceneObject& object) {
  // Start is queued in creation order, before any Awake runs: a manager that builds its level in Awake starts
  // before the level it built.
  for (auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshLive(*b);
  }
  // Index loop: a hook may add components to its own object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || b->destroyQueued_) continue;
    if (!object.activeInHierarchy()) return;  // a hook deactivated the object
    if (!b->awoken_) {
      b->awoken_ = true;
      SafeCall([&] { b->Awake(); });
    }
    if (b->enabled_ && object.activeInHierarchy() && !b->enableCalled_) {
      b->enableCalled_ = true;
      SafeCall([&] { b->OnEnable(); });
    }
    RefreshLive(*b);
  }
}

void World::RefreshLive(Behaviour& b) {
  const bool live = b.enabled_ && b.sceneObject().activeInHierarchy() && !b.destroyQueued_;
  SetLiveFlag(b, live);
  // startQueued_ prevents a double entry. In a batch nothing is queued; EndBatch refreshes again
  // at depth zero.
  if (live && !b.started_ && !b.startQueued_ && batchDepth_ == 0) {
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
  }
}

void World::ActiveChanged(SceneObject& object) {
  const bool parentActive =
      !object.transform().parent() || object.transform().parent()->sceneObject().activeInHierarchy();
  ApplyActiveTree(object, parentActive);
}

void World::ApplyActiveTree(SceneObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_;
  // Compares effective activity: a child switched off itself stays inactive when its parent turns
  // on, and gets no hooks.
  const bool changed = now != object.activeInHierarchy_;
  object.activeInHierarchy_ = now;
  if (changed && batchDepth_ == 0) {
    if (now) {
      // Components learn of activation before Awake and OnEnable, and of deactivation after
      // OnDisable.
      for (auto& c : object.components_) c->OnActiveChanged(true);
      RunAwakeAndEnable(object);
    } else {
      for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b) continue;
        SetLiveFlag(*b, false);
        StopSequencesOf(*b);
        if (b->enableCalled_) {
          // Cleared before the call, so OnDisable runs once for each OnEnable even if the hook
          // changes the state again.
          b->enableCalled_ = false;
          SafeCall([&] { b->OnDisable(); });
        }
      }
      for (auto& c : object.components_) c->OnActiveChanged(false);
    }
  } else if (changed) {
    for (auto& c : object.components_) c->OnActiveChanged(now);
  }
  // Copy: a hook may re-parent children.
  auto children = object.transform().children();
  for (Transform* child : children) ApplyActiveTree(child->sceneObject(), now);
}

void World::EnabledChanged(Behaviour& b) {
  SceneObject& object = b.sceneObject();
  // Without an active object no hook may run yet; Awake and OnEnable follow on activation or at
  // the end of the batch.
  if (batchDepth_ > 0 || !object.activeInHierarchy()) {
    RefreshLive(b);
    return;
  }
  if (b.enabled_) {
    if (!b.awoken_) {
      b.awoken_ = true;
      SafeCall([&] { b.Awake(); });
    }
    if (!b.enableCalled_ && b.enabled_) {
      b.enableCalled_ = true;
      SafeCall([&] { b.OnEnable(); });
    }
  } else if (b.enableCalled_) {
    // Disabling does not stop the behaviour's timed sequences here, whereas deactivating its
    // object does.
    b.enableCalled_ = false;
    SetLiveFlag(b, false);
    SafeCall([&] { b.OnDisable(); });
  }
  RefreshLive(b);
}

void World::SetLiveFlag(Behaviour& b, bool live) {
  b.live_ = live;
  for (int l = 0; l < 3; ++l) {
    // The lists keep their own copy of the flag, so both must change together; index -1 means not
    // listed.
    if (b.listIndex_[l] >= 0) lists_[l][b.listIndex_[l]].live = live;
  }
}

void World::AddToLists(Behaviour& b) {
  for (int l = 0; l < 3; ++l) {
    // Bit l selects list l: 0 for Update, 1 for LateUpdate, 2 for FixedUpdate. A mask of 5 enters
    // lists 0 and 2.
    if (b.hookMask_ & (1 << l)) {
      b.listIndex_[l] = static_cast<int>(lists_[l].size());
      lists_[l].push_back({&b, b.live_});
    }
  }
}

void World::RemoveFromLists(Behaviour& b) {
  for (int l = 0; l < 3; ++l) {
    if (b.listIndex_[l] >= 0) {
      // The slot is blanked, not erased, because ForEachLive may be walking the list and other
      // behaviours hold indices into it.
      lists_[l][b.listIndex_[l]] = {nullptr, false};
      b.listIndex_[l] = -1;
      listsDirty_ = true;
    }
  }
}

void World::CompactLists() {
  if (!listsDirty_) return;
  for (int l = 0; l < 3; ++l) {
    auto& list = lists_[l];
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
      if (!list[r].behaviour) continue;
      // Survivors move down in order: from A, empty, C, the write index is 1 at C, so C gets slot
      // 1 and the list shrinks to 2.
      list[r].behaviour->listIndex_[l] = static_cast<int>(w);
      list[w++] = list[r];
    }
    list.resize(w);
  }
  listsDirty_ = false;
}

// Keeps a failing hook from ending the frame. Exceptions not derived from std::exception pass
// through.
template <class Fn>
void World::SafeCall(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error("exception in a behaviour hook: {}", e.what());
  }
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  // The size is read anew each round, so a system added during the loop also gets its call.
  for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].system);
}

template <class Fn>
void World::ForEachLive(int list, Fn&& fn) {
  auto& l = lists_[list];
  // Behaviours added during the loop are started first, next frame; the size is fixed here.
  const std::size_t n = l.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The live flag is read from the list, not the behaviour: a dead slot costs no visit to its object.
    if (!l[i].live) continue;
    Behaviour* b = l[i].behaviour;
    {
      // Caught per behaviour, so one failure does not cost the others their turn.
      try {
        fn(b);
      } catch (const std::exception& e) {
        log::Error("exception in a behaviour hook: {}", e.what());
      }
    }
  }
}

// ---------------------------------------------------------------- frame loop

void World::RunStarts() {
  // Repeats because a Start may create behaviours, which then start in the same call.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->live_) continue;  // queued again when it becomes live
      b->started_ = true;
      // Listed before Start runs, so the order of starting is also the order of updating, and a
      // throwing Start does not keep the behaviour out.
      AddToLists(*b);
      SafeCall([&] { b->Start(); });
    }
  }
}

void World::RunFixedSteps() {
  // The remainder carries over: a delta of 0.05 with steps of 0.02 gives two steps and leaves
  // 0.01.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  const double frameTime = time_.time;
  // The test for a positive step keeps a step of zero from looping forever.
  while (fixedAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // the machine cannot keep up: drop simulated time rather than spiral
      break;
    }
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedTimeStep = true;
    // Hooks read the ordinary clock fields, so these show fixed time during the step and are
    // restored after it.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.time = time_.fixedTime;
    ForEachLive(2, [](Behaviour* b) { b->FixedUpdate(); });
    ForEachSystem([&](System& s) { s.OnFixedStep(*this); });
    time_.inFixedTimeStep = false;
    time_.deltaTime = frameDelta;
    time_.time = frameTime;
  }
  // Runs once per frame, even when no step was due.
  ForEachSystem([&](System& s) { s.OnAfterFixedSteps(*this); });
}

void World::Tick(float realDelta) {
  time_.frameCount += 1;
  time_.realtimeSinceStartup += realDelta;
  time_.realDeltaTime = realDelta;
  time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.time += time_.deltaTime;

  ForEachSystem([&](System& s) { s.OnFrameStart(*this); });
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachLive(0, [](Behaviour* b) { b->Update(); });
  ForEachSystem([&](System& s) { s.OnAfterUpdate(*this); });
  ResumeSequences();
  ForEachLive(1, [](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem([&](System& s) { s.OnLateFrame(*this); });
  ForEachSystem([&](System& s) { s.OnRender(*this); });
  EndOfFrame();
}

// These functions run once, after the destroys at the end of the frame; those of OnEveryEndOfFrame
// stay registered.
void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::OnEveryEndOfFrame(std::function<void()> fn) { everyEndOfFrame_.push_back(std::move(fn)); }

void World::EndOfFrame() {
  // Delayed destroys that are due join the queue.
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].time <= time_.time) {
      if (Object* o = delayedDestroys_[i].target.get()) Destroy(o);
      // The index stays put after an erase, since the next entry has moved into its place.
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Destroy hooks may queue more destroys; drain until quiet.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue) {
      // The reference reads empty if the object already went with a parent's tree.
      if (Object* o = ref.get()) DestroyNow(o);
    }
  }
  while (!endOfFrame_.empty()) {
    std::vector<std::function<void()>> fns;
    // Functions queued by these run in the next round of the same frame end, so one must not queue
    // itself again unconditionally.
    fns.swap(endOfFrame_);
    for (auto& fn : fns) SafeCall(fn);
  }
  CompactLists();
  // No sequence is being resumed at this point, so the frames of finished and stopped ones can be
  // destroyed.
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceState>& s) {
    if (!s->done && !s->cancelled) return false;
    if (s->root) s->root.destroy();
    return true;
  });
  ForEachSystem([&](System& s) { s.OnEndOfFrame(*this); });
  for (auto& fn : everyEndOfFrame_) SafeCall(fn);
  // Every write of this frame becomes durable before the next frame starts.
  SafeCall([&] { prefs_->Commit(); });
  input_.EndFrame();
}

void World::DestroyNow(Object* target) {
  if (auto* object = dynamic_cast<SceneObject*>(target)) {
    DestroyObjectTree(*object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    DestroyComponent(*component);
  }
}

void World::DestroyComponent(Component& component) {
  SceneObject& object = component.sceneObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    ++behaviourSetChanges_;
    StopSequencesOf(*b);
    SetLiveFlag(*b, false);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      SafeCall([&] { b->OnDisable(); });
    }
    // A behaviour that never awoke gets no OnDestroy.
    if (b->awoken_) SafeCall([&] { b->OnDestroy(); });
    // The lists hold raw pointers, so the behaviour must leave them before it is freed.
    RemoveFromLists(*b);
  }
  component.OnDetaching();
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  // Erasing frees the component; the reference must not be used after this.
  if (it != list.end()) list.erase(it);
}

void World::DestroyObjectTree(SceneObject& object) {
  object.destroyQueued_ = true;
  // Children first: a child's hooks may still look at its parent.
  while (!object.transform().children().empty()) {
    // The recursive call removes the child from this list, which is what ends the loop.
    DestroyObjectTree(object.transform().children().back()->sceneObject());
  }
  // All behaviours are disabled before the first OnDestroy, so no sibling component is still
  // enabled when those hooks run.
  for (auto& c : object.components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    ++behaviourSetChanges_;
    StopSequencesOf(*b);
    SetLiveFlag(*b, false);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      SafeCall([&] { b->OnDisable(); });
    }
  }
  // Reverse order of attachment, so later components go before those they were added to.
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
    if (auto* b = dynamic_cast<Behaviour*>(it->get())) {
      if (b->awoken_) SafeCall([&] { b->OnDestroy(); });
      RemoveFromLists(*b);
    }
  }
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) (*it)->OnDetaching();
  // Out of the hierarchy.
  Transform& t = object.transform();
  // A queued transform would otherwise leave a dangling pointer in the list of watched changes.
  if (t.changeQueued_) std::erase(watchedChanges_, &t);
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    t.parent_ = nullptr;
  } else {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
  }
  // Out of the world: swap with the last object.
  const int index = object.worldIndex_;
  assert(index >= 0 && objects_[index].get() == &object);
  // Held until the end, so the object outlives its removal from the array.
  std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
  if (index != static_cast<int>(objects_.size()) - 1) {
    // Removing A from A, B, C puts C in slot 0 and sets its index to 0; the others keep theirs.
    objects_[index] = std::move(objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
  owned.reset();
}

// ---------------------------------------------------------------- application notices

template <class Fn>
void World::ForAllLiveBehaviours(Fn&& fn) {
  // Snapshot first: a hook may create or destroy objects.
  std::vector<Ref<Behaviour>> live;
  for (const auto& o : objects_) {
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) live.emplace_back(b);
    }
  }
  for (auto& ref : live) {
    // Checked again, since an earlier hook may have destroyed or disabled this behaviour.
    if (Behaviour* b = ref.get(); b && b->live_) SafeCall([&] { fn(*b); });
  }
}

void World::NotifyFocus(bool focused) {
  // Stored first, so systems and hooks already find the new state.
  focused_ = focused;
  ForEachSystem([&](System& s) { s.OnFocus(*this, focused); });
  ForAllLiveBehaviours([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::NotifyPause(bool paused) {
  ForAllLiveBehaviours([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::NotifyQuit() {
  ForAllLiveBehaviours([&](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
