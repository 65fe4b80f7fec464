// The world: every scene object, the frame loop, the clock, random numbers, input, the settings store and the
// engine systems. There is no global "get world"; code reaches its world through its objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class SettingsStore;

struct WorldOptions {
  std::uint32_t randomSeed = 12345u;
  // The store to use; null gives an in-memory one. The world does not take ownership of a passed store.
  SettingsStore* prefs = nullptr;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that the single-instance accessors search: the most recently created one still alive.
  static World* Active();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SettingsStore& prefs() { return *prefs_; }

  // --- Objects ---
  // A new, empty, active object under `parent` (or a root of the active scene).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the frame, or `delay` scaled seconds later. Accepts objects and components
  // (not transforms). Until then the target still exists.
  void Destroy(Object* target, float delay = 0);
  void DontDestroyOnLoad(SceneObject* object);
  bool IsDestroyQueued(const SceneObject& object) const { return object.destroyQueued_; }

  // While a batch is open, new components do not run Awake/OnEnable; closing the outermost batch runs them
  // for every object created in it, parents before children. Instantiate uses this so a whole template is
  // built before its first hook runs.
  void BeginBatch();
  void EndBatch();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // By path from a root name ("Canvas/Panel"), active objects only, like a designer would look it up.
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  int RootIndexOf(const SceneObject& object) const;
  std::size_t objectCount() const { return objects_.size(); }

  // --- Scenes ---
  Scene& CreateScene(std::string name, int buildIndex);
  Scene* activeScene() { return FindScene(activeScene_); }
  Scene* FindScene(int handle);
  Scene& persistentScene() { return *FindScene(persistentScene_); }
  void SetActiveScene(int handle) { activeScene_ = handle; }
  // Destroys every root of the scene now (OnDisable, OnDestroy) and forgets the scene.
  void UnloadSceneNow(int handle);
  std::vector<SceneObject*> RootsOf(int sceneHandle) const;

  // --- Frame loop ---
  // Scaled time not yet taken by a fixed step. With the clock it is all a recorded run needs to start again
  // with its fixed steps falling in the same frames.
  double fixedAccumulator() const { return fixedAccumulator_; }
  void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
  // One frame: input -> fixed steps -> Start -> Update -> sequences -> LateUpdate -> late systems -> render
  // -> end of frame. `realDelta` is the real time since the last frame.
  void Tick(float realDelta);
  // Runs `fn` at the end of the current frame, after the destroy queue (scene switches use it).
  void AtEndOfFrame(std::function<void()> fn);
  // Runs `fn` at the end of every frame (the settings store commits there).
  void OnEveryEndOfFrame(std::function<void()> fn);

  // --- Systems ---
  template <class T>
  T* AddSystem(std::unique_ptr<T> system, int order = 0);
  template <class T>
  T* GetSystem() const;

  // --- Application notices ---
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);
  void NotifyQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool focused() const { return focused_; }

  // --- Sequences (through Behaviour::StartSequence) ---
  SequenceId StartSequence(Behaviour& owner, Sequence sequence);
  void StopSequence(SequenceId id);
  void StopSequencesOf(const Behaviour& owner);
  int runningSequenceCount() const;

  // --- Used by SceneObject and Behaviour; not for game code ---
  void ComponentAttached(SceneObject& object, Component& component);
  void ActiveChanged(SceneObject& object);
  void EnabledChanged(Behaviour& behaviour);
  // Watched transforms (Transform::Watch) changed since the last call, each once, in the order of their first
  // change; taking them empties the list. For the one system that watches (physics).
  std::vector<Transform*> TakeWatchedChanges();
  void QueueWatchedChange(Transform& t) { watchedChanges_.push_back(&t); }
  // Counts behaviours attached and destroyed anywhere: equal readings mean no object gained or lost one.
  std::uint64_t behaviourSetChanges() const { return behaviourSetChanges_; }

 private:
  struct SystemEntry {
    std::unique_ptr<System> system;
    std::type_index type;
    int order;
  };
  struct Delayed {
    double time;
    Ref<Object> target;
  };

  void RunStarts();
  void RunFixedSteps();
  template <class Fn>
  void ForEachLive(int list, Fn&& fn);
  void ResumeSequences();
  void EndOfFrame();
  void DestroyNow(Object* target);
  void DestroyObjectTree(SceneObject& object);
  void DestroyComponent(Component& component);
  void RefreshLive(Behaviour& b);
  void SetLiveFlag(Behaviour& b, bool live);
  void SetLive(SceneObject& object, bool live);
  void ApplyActiveTree(SceneObject& object, bool parentActive);
  void RunAwakeAndEnable(SceneObject& object);
  void AddToLists(Behaviour& b);
  void RemoveFromLists(Behaviour& b);
  void CompactLists();
  void ForgetSequencesOf(const Behaviour& owner);
  template <class Fn>
  void SafeCall(Fn&& fn);
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  template <class Fn>
  void ForAllLiveBehaviours(Fn&& fn);

  Time time_;
  Random random_;
  Input input_;
  std::unique_ptr<SettingsStore> ownedPrefs_;
  SettingsStore* prefs_ = nullptr;
  World* previousActive_ = nullptr;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Scene> scenes_;
  int nextSceneHandle_ = 1;
  int activeScene_ = 0;
  int persistentScene_ = 0;

  struct ListEntry {
    Behaviour* behaviour;
    bool live;  // a copy of the behaviour's flag, so the loop reads only this array
  };
  std::vector<ListEntry> lists_[3];  // Update, LateUpdate, FixedUpdate; empty slots are compacted at frame end
  bool listsDirty_ = false;
  std::vector<Ref<Behaviour>> pendingStart_;
  int batchDepth_ = 0;
  std::vector<Transform*> watchedChanges_;
  std::uint64_t behaviourSetChanges_ = 0;
  std::vector<Ref<SceneObject>> batchObjects_;

  std::vector<std::unique_ptr<SequenceState>> sequences_;
  SequenceId nextSequenceId_ = 1;
  bool resuming_ = false;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Delayed> delayedDestroys_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::function<void()>> everyEndOfFrame_;
  std::vector<SystemEntry> systems_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool tearingDown_ = false;
};

// The state of one running sequence, shared by its coroutine frames.
struct SequenceState {
  SequenceId id = 0;
  Ref<Behaviour> owner;
  const Behaviour* ownerKey = nullptr;
  World* world = nullptr;
  Sequence::Handle root;
  std::coroutine_handle<> current;  // the innermost frame, which is the one waiting
  WaitCondition wait;
  int waitFrame = 0;
  bool running = false;
  bool cancelled = false;
  bool done = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->destroyQueued_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (o->destroyQueued_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* World::AddSystem(std::unique_ptr<T> system, int order) {
  T* raw = system.get();
  SystemEntry entry{std::move(system), std::type_index(typeid(T)), order};
  auto it = systems_.begin();
  while (it != systems_.end() && it->order <= order) ++it;
  systems_.insert(it, std::move(entry));
  return raw;
}

template <class T>
T* World::GetSystem() const {
  for (const auto& e : systems_) {
    if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
  }
  return nullptr;
}

}  // namespace engine
