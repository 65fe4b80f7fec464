// Copies of a car's look for the ghost and the replay view.
#include "game/replay/CarCopy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace parkwell {

engine::SceneObject* MakeCarCopy(engine::World& world, const engine::SceneObject& source,
                                 const engine::SceneObject* leaveOut, const char* name, const MaterialLook& look,
                                 bool castShadows) {
  engine::SceneObject* root = world.CreateObject(name);
  const engine::Transform& base = source.transform();
  const engine::Quat toLocal = glm::inverse(base.rotation());
  const engine::Vec3 baseScale = base.lossyScale();
  for (const engine::MeshRenderer* renderer : source.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->mesh) continue;
    const engine::Transform& t = renderer->transform();
    if (leaveOut && (&t == &leaveOut->transform() || t.IsChildOf(leaveOut->transform()))) continue;
    engine::SceneObject* part = world.CreateObject(renderer->sceneObject().name(), &root->transform());
    part->transform().SetLocalPosition(toLocal * (t.position() - base.position()) / baseScale);
    part->transform().SetLocalRotation(toLocal * t.rotation());
    part->transform().SetLocalScale(t.lossyScale() / baseScale);
    auto* copy = part->AddComponent<engine::MeshRenderer>();
    copy->mesh = renderer->mesh;
    copy->castShadows = castShadows;
    copy->receiveShadows = renderer->receiveShadows;
    for (const engine::MaterialPtr& m : renderer->sharedMaterials) copy->sharedMaterials.push_back(look ? look(m) : m);
  }
  root->transform().SetLocalScale(baseScale);
  return root;
}

engine::MaterialPtr GhostMaterial(const engine::MaterialPtr& material, const engine::Color& tint) {
  auto ghost = material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
  ghost->SetShader("Transparent/Diffuse");
  const engine::Color c = material ? material->color() : engine::Color{1, 1, 1, 1};
  // Towards the tint, so every car's ghost reads as a ghost whatever its paint.
  ghost->SetColor({(c.r + tint.r) * 0.5f, (c.g + tint.g) * 0.5f, (c.b + tint.b) * 0.5f, tint.a});
  return ghost;
}

void PlaceCopy(engine::SceneObject& copy, const ReplayPose& pose) {
  copy.transform().SetPosition(pose.position);
  copy.transform().SetRotation(pose.rotation);
}

void HiddenRenderers::Hide(const engine::SceneObject& source) {
  for (engine::MeshRenderer* renderer : source.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    renderer->SetEnabled(false);
    hidden_.emplace_back(renderer);
  }
}

void HiddenRenderers::Show() {
  for (const auto& renderer : hidden_) {
    if (renderer) renderer->SetEnabled(true);
  }
  hidden_.clear();
}

}  // namespace parkwell
