// A scene object: a named, tagged thing in the world with a transform and an ordered list of components
// that it owns. Objects are created and destroyed through the World.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // The scene the object's root belongs to.
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable of the behaviours whose state changes, Awake on first activation, and stops
  // the timed sequences of behaviours that become inactive.
  void SetActive(bool active);

  // Components. AddComponent runs Awake and OnEnable at once when the object is active (except while a template
  // is being instantiated, which runs them for the whole tree when it is complete).
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Path of names from the root, e.g. "Level_1/Bay/Trigger".
  std::string path() const;

 private:
  friend class World;
  friend class Transform;
  SceneObject(World& world, std::string name);
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type, std::uint16_t hookMask);
  void OnParentChanged();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  int sceneHandle_ = 0;  // meaningful on roots
  int worldIndex_ = -1;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  std::uint16_t mask = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) mask = Behaviour::HookMaskOf<T>();
  return static_cast<T*>(Attach(std::make_unique<T>(), nullptr, mask));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  auto own = GetComponents<T>();
  out.insert(out.end(), own.begin(), own.end());
  for (Transform* child : transform_->children()) {
    auto sub = child->sceneObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->sceneObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
