// The single-instance accessor: `Instance()` returns the cached live instance of T, or finds one among the
// active objects of the active world, caches it and returns it, or returns null. An instance never registers
// itself; the first caller fills the cache, and a destroyed instance empties it (the handle reads empty).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class SingleInstance {
 public:
  static T* Instance() {
    if (T* cached = cache_.get()) return cached;
    World* world = World::Active();
    if (!world) return nullptr;
    T* found = world->FindObjectOfType<T>();
    cache_ = Ref<T>(found);
    return found;
  }
  // For classes whose instance does claim the cache itself when it is created.
  static void SetInstance(T* instance) { cache_ = Ref<T>(instance); }

 private:
  static inline Ref<T> cache_;
};

}  // namespace engine
