// The model viewer's stage.
#include "engine/render/ModelViewer.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(Turntable) { type.Field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::Update() {
  Vec3 euler = transform().localEulerAngles();
  euler.y = std::fmod(euler.y + degreesPerSecond * static_cast<float>(time().deltaTime), 360.0f);
  transform().SetLocalEulerAngles(euler);
}

SceneObject* BuildModelViewer(World& world, const Model& model, float yaw) {
  const Aabb bounds = model.mesh->bounds();
  const float radius = std::max(glm::length(bounds.extents()), 1e-3f);
  const Vec3 centre = bounds.center();

  // The stand turns about the model's centre; the model stands on the floor below it.
  SceneObject* stand = world.CreateObject("Turntable");
  stand->transform().SetLocalPosition({0, bounds.extents().y, 0});
  stand->transform().SetLocalEulerAngles({0, yaw, 0});
  stand->AddComponent<Turntable>();
  SceneObject* shown = world.CreateObject("Model");
  shown->transform().SetParent(&stand->transform(), false);
  shown->transform().SetLocalPosition(-centre);
  auto* renderer = shown->AddComponent<MeshRenderer>();
  renderer->mesh = model.mesh;
  renderer->sharedMaterials = model.materials;
  renderer->sharedMaterials.resize(model.mesh->submeshes().size());
  for (MaterialPtr& m : renderer->sharedMaterials) {
    if (!m) m = MakeMaterial({0.7f, 0.7f, 0.72f, 1});
  }

  SceneObject* floor = world.CreateObject("Floor");
  floor->transform().SetLocalScale(Vec3(radius * 0.6f));
  auto* floorRenderer = floor->AddComponent<MeshRenderer>();
  floorRenderer->mesh = meshes::Plane({10, 10});
  floorRenderer->sharedMaterials = {MakeMaterial({0.42f, 0.44f, 0.46f, 1})};

  // In front of the model (glTF models and our vehicles face +Z), far enough back that its bounding sphere fills
  // most of a 60-degree view, a little from above.
  SceneObject* eye = world.CreateObject("Main Camera");
  eye->SetTag("MainCamera");
  const float distance = radius / std::sin(glm::radians(26.0f));
  const Vec3 target{0, bounds.extents().y, 0};
  eye->transform().SetLocalPosition(target + Vec3(0, 0.45f, 0.89f) * distance);
  eye->transform().LookAt(target);
  auto* camera = eye->AddComponent<Camera>();
  camera->nearClipPlane = std::max(distance - radius * 2, distance * 0.01f);
  camera->farClipPlane = distance + radius * 8;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.16f, 0.18f, 0.22f, 1};

  SceneObject* sun = world.CreateObject("Sun");
  sun->transform().SetLocalEulerAngles({50, 35, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.1f;
  return stand;
}

}  // namespace engine
