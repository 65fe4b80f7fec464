// A base for behaviours that broadcast to listeners: a derived behaviour names a listener kind (an interface other
// behaviours implement) and a part of the scene around it, and `listeners` gives every component of that kind found
// there, read afresh each time or kept from the first read. The scope queries are offered on their own too.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace parkwell {

// Which part of the scene around the object is searched; the value is what scene data and derived types pass.
enum class Scope {
  Self = 0,
  Children = 1,                 // direct children only, in child order
  SelfAndChildren = 2,          // direct children first, then the object itself
  SelfAndProgeny = 3,           // the object and all its active descendants
  Parent = 4,                   // the direct parent only
  SelfAndParent = 5,            // the parent first, then the object itself
  SelfAndAncestors = 6,         // the object and every ancestor, nearest first
  SelfProgenyAndAncestors = 7,  // object and descendants, then ancestors; each component once
  Scene = 8,                    // every root of the active scene in root order, with its active descendants
};

inline constexpr const char* kUnknownScopeMessage = "Unknown scope: components can not be resolved";

template <class TListenerInterface>
class ComponentBase : public engine::Behaviour {
 public:
  // Keep the first result of `listeners` for the rest of the behaviour's life.
  bool cacheListeners = false;

 protected:
  // Throws std::invalid_argument for a scope outside the enumeration. With caching and without lazy loading the
  // listeners are resolved as early as the object is known: the moment the behaviour is attached to it.
  ComponentBase(Scope broadcastLevel, bool cacheListeners_, bool lazyLoad)
      : cacheListeners(cacheListeners_),
        getComponentInScope(QueryFor(broadcastLevel)),
        resolveOnAttach_(cacheListeners_ && !lazyLoad) {}

  // The components of the listener kind in the scope: a fresh search on each read, or the first result (empty
  // or not) kept for good when caching.
  const std::vector<TListenerInterface*>& listeners() {
    if (!cacheListeners) {
      fresh_ = getComponentInScope(*this);
      return fresh_;
    }
    if (!cacheFilled_) {
      _listenerCache = getComponentInScope(*this);
      cacheFilled_ = true;
    }
    return _listenerCache;
  }

  void OnAttached() override {
    if (resolveOnAttach_) listeners();
  }

 public:
  // The scope queries for any component kind T.
  template <class T>
  std::vector<T*> GetComponentsInDirectChildren() const {
    std::vector<T*> out;
    for (engine::Transform* child : transform().children())
      Append(out, child->sceneObject().template GetComponents<T>());
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInSelfAndDirectChildren() const {
    auto out = GetComponentsInDirectChildren<T>();
    Append(out, sceneObject().template GetComponents<T>());
    return out;
  }
  // A parentless object has no parent to search: reported, and nothing is found.
  template <class T>
  std::vector<T*> GetComponentsInDirectParent() const {
    engine::Transform* parent = transform().parent();
    if (!parent) {
      engine::log::Error("{}: the scope searches the parent, but the object has none", sceneObject().path());
      return {};
    }
    return parent->sceneObject().template GetComponents<T>();
  }
  template <class T>
  std::vector<T*> GetComponentsInSelfAndDirectParent() const {
    auto out = GetComponentsInDirectParent<T>();
    Append(out, sceneObject().template GetComponents<T>());
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInSelfAndAncestors() const {
    std::vector<T*> out;
    for (engine::Transform* t = &transform(); t; t = t->parent())
      Append(out, t->sceneObject().template GetComponents<T>());
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInSelfProgenyAndAncestors() const {
    auto out = sceneObject().template GetComponentsInChildren<T>();
    for (T* c : GetComponentsInSelfAndAncestors<T>()) {
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInScene() const {
    std::vector<T*> out;
    engine::World& w = world();
    engine::Scene* scene = w.activeScene();
    if (!scene) return out;
    for (engine::SceneObject* root : w.RootsOf(scene->handle)) {
      if (w.IsDestroyQueued(*root)) continue;
      Append(out, root->template GetComponentsInChildren<T>());
    }
    return out;
  }

 protected:
  using Query = std::function<std::vector<TListenerInterface*>(const ComponentBase&)>;

  // The kept result; empty until first filled.
  std::vector<TListenerInterface*> _listenerCache;
  // The scope's query for the listener kind, chosen when constructed.
  Query getComponentInScope;

 private:
  using L = TListenerInterface;

  static Query QueryFor(Scope scope) {
    switch (scope) {
      case Scope::Self:
        return [](const ComponentBase& b) { return b.sceneObject().template GetComponents<L>(); };
      case Scope::Children:
        return [](const ComponentBase& b) { return b.template GetComponentsInDirectChildren<L>(); };
      case Scope::SelfAndChildren:
        return [](const ComponentBase& b) { return b.template GetComponentsInSelfAndDirectChildren<L>(); };
      case Scope::SelfAndProgeny:
        return [](const ComponentBase& b) { return b.sceneObject().template GetComponentsInChildren<L>(); };
      case Scope::Parent:
        return [](const ComponentBase& b) { return b.template GetComponentsInDirectParent<L>(); };
      case Scope::SelfAndParent:
        return [](const ComponentBase& b) { return b.template GetComponentsInSelfAndDirectParent<L>(); };
      case Scope::SelfAndAncestors:
        return [](const ComponentBase& b) { return b.template GetComponentsInSelfAndAncestors<L>(); };
      case Scope::SelfProgenyAndAncestors:
        return [](const ComponentBase& b) { return b.template GetComponentsInSelfProgenyAndAncestors<L>(); };
      case Scope::Scene:
        return [](const ComponentBase& b) { return b.template GetComponentsInScene<L>(); };
    }
    throw std::invalid_argument(kUnknownScopeMessage);
  }

  template <class T>
  static void Append(std::vector<T*>& out, const std::vector<T*>& more) {
    out.insert(out.end(), more.begin(), more.end());
  }

  std::vector<TListenerInterface*> fresh_;
  bool cacheFilled_ = false;
  bool resolveOnAttach_ = false;
};

}  // namespace parkwell

template <>
struct engine::EnumNames<parkwell::Scope> {
  static constexpr std::pair<const char*, parkwell::Scope> values[] = {
      {"Self", parkwell::Scope::Self},
      {"Children", parkwell::Scope::Children},
      {"SelfAndChildren", parkwell::Scope::SelfAndChildren},
      {"SelfAndProgeny", parkwell::Scope::SelfAndProgeny},
      {"Parent", parkwell::Scope::Parent},
      {"SelfAndParent", parkwell::Scope::SelfAndParent},
      {"SelfAndAncestors", parkwell::Scope::SelfAndAncestors},
      {"SelfProgenyAndAncestors", parkwell::Scope::SelfProgenyAndAncestors},
      {"Scene", parkwell::Scope::Scene},
  };
};
