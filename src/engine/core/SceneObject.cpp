// Scene objects: component attachment, activation and paths.
#include "engine/core/SceneObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Attaches components and tells the World about new components, activation and changes of parent.
// Both AddComponent forms end in Attach, which sets the owner, type and hook mask before the World
// hears of the component. The World lists root objects only, and an object's scene is read from
// its root.
SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go in reverse order of attachment; the transform, attached first, goes last.
  while (!components_.empty()) components_.pop_back();
}

Scene* SceneObject::scene() const {
  return world_->FindScene(transform_->root().sceneObject().sceneHandle_);
}

void SceneObject::SetActive(bool active) {
  // Setting the same state again does not notify the World.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->ActiveChanged(*this);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type,
                               std::uint16_t hookMask) {
  Component* raw = component.get();
  raw->owner_ = this;
  raw->type_ = type;
  if (auto* b = dynamic_cast<Behaviour*>(raw)) b->hookMask_ = hookMask;
  components_.push_back(std::move(component));
  world_->ComponentAttached(*this, *raw);
  return raw;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  // create must be set, so abstract types and records cannot be passed here.
  auto component = type.create();
  if (!component) return nullptr;
  return Attach(std::move(component), &type, type.hookMask);
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    // A component waiting to be destroyed counts as gone.
    if (!c->destroyQueued_ && type.isInstance(*c)) return c.get();
  }
  return nullptr;
}

void SceneObject::OnParentChanged() {
  Transform* parent = transform_->parent();
  if (parent) {
    auto& roots = const_cast<std::vector<SceneObject*>&>(world_->roots());
    std::erase(roots, this);
  } else {
    auto& roots = const_cast<std::vector<SceneObject*>&>(world_->roots());
    // Prevents a second entry, and limits the move to the active scene to objects that have just
    // become roots.
    if (std::find(roots.begin(), roots.end(), this) == roots.end()) {
      roots.push_back(this);
      if (Scene* s = world_->activeScene()) sceneHandle_ = s->handle;
    }
  }
  world_->ActiveChanged(*this);
}

std::string SceneObject::path() const {
  std::string p = name_;
  // Builds from the leaf upwards: "Trigger", then "Bay/Trigger".
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->sceneObject().name() + "/" + p;
  return p;
}

}  // namespace engine
