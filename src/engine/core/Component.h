// A component is a part of a scene object: its transform, a renderer, a collider, a behaviour. The object owns
// its components; a component knows its object for its whole life.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The registered type of this component (null for types never registered, e.g. test probes).
  const TypeInfo* typeInfo() const { return type_; }

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  // Called by the world right after the component has been attached, before any hook.
  virtual void OnAttached() {}
  // Called when the component is about to be destroyed, after OnDisable/OnDestroy of behaviours.
  virtual void OnDetaching() {}
  // The object's active-in-hierarchy state changed (renderers and colliders follow it).
  virtual void OnActiveChanged(bool active) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool destroyQueued_ = false;
};

}  // namespace engine
