// See-through obstructions and the interaction pair: which material shows when, shared fades, the pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/rules/Interactables.h"
#include "game/scripting/seethrough/SeeThrough.h"
#include "support/Harness.h"

using engine::MaterialPtr;

namespace {

MaterialPtr NewMaterial(engine::Color c = {1, 1, 1, 1}) {
  auto m = std::make_shared<engine::Material>("Standard");
  m->SetColor(c);
  return m;
}

// A tagged object with a renderer showing `material` and a collider, as a trigger would meet it.
struct Prop {
  engine::MeshRenderer* renderer;
  engine::BoxCollider* collider;
};
Prop MakeProp(testing_support::Harness& h, const char* name, const char* tag, MaterialPtr material) {
  auto* o = h.Create(name);
  o->SetTag(tag);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetMaterial(std::move(material));
  return {r, o->AddComponent<engine::BoxCollider>()};
}

}  // namespace

TEST(SeeThrough, CameraTriggerRestoresOnlyTheLastObjectThatCameIn) {
  testing_support::Harness h;
  auto* camera = h.CreateWith<parkwell::CameraTransparent>("CameraVolume");
  camera->defaultMaterial = NewMaterial();
  camera->transparentMaterial = NewMaterial({1, 1, 1, 0.3f});
  Prop first = MakeProp(h, "Bin", "Object", NewMaterial());
  Prop second = MakeProp(h, "Bench", "Object", NewMaterial());
  Prop wall = MakeProp(h, "Wall", "Untagged", NewMaterial());
  const MaterialPtr wallMaterial = wall.renderer->sharedMaterial();
  camera->OnTriggerEnter(*first.collider);
  camera->OnTriggerEnter(*second.collider);
  camera->OnTriggerEnter(*wall.collider);
  camera->OnTriggerExit(*second.collider);
  camera->OnTriggerExit(*first.collider);
  EXPECT_EQ(first.renderer->sharedMaterial(), camera->transparentMaterial);  // forgotten: stays see-through
  EXPECT_EQ(second.renderer->sharedMaterial(), camera->defaultMaterial);
  EXPECT_EQ(wall.renderer->sharedMaterial(), wallMaterial);  // not tagged "Object": left alone
}

TEST(SeeThrough, BuildingsSharingAMaterialFadeTogetherAndTheSceneStartsThemOpaque) {
  testing_support::Harness h;
  MaterialPtr brick = NewMaterial({1, 1, 1, 0.3f});  // left faded by an earlier scene
  auto* trigger = h.CreateWith<parkwell::CameraTransparentTrigger>("CameraVolume");
  trigger->startMat = {brick};
  h.Step(1);
  EXPECT_FLOAT_EQ(brick->color().a, 1);
  Prop left = MakeProp(h, "Left", "Building", brick);
  Prop right = MakeProp(h, "Right", "Building", brick);
  trigger->OnTriggerEnter(*left.collider);
  EXPECT_FLOAT_EQ(right.renderer->sharedMaterial()->color().a, 0.3f);
  trigger->OnTriggerExit(*left.collider);
  EXPECT_FLOAT_EQ(right.renderer->sharedMaterial()->color().a, 1);
}

TEST(SeeThrough, InteractorsAndTheirPropsShowTheRightMaterial) {
  testing_support::Harness h;
  auto* propObject = h.Create("Hedge");
  propObject->AddComponent<engine::MeshRenderer>()->SetMaterial(NewMaterial());
  auto* prop = propObject->AddComponent<parkwell::CameraTransparentBehaviour>();
  prop->defaultMaterial = NewMaterial();
  prop->transparentMaterial = NewMaterial({1, 1, 1, 0.3f});
  auto* propCollider = propObject->AddComponent<engine::BoxCollider>();
  h.Step(1);
  auto shown = [&] { return propObject->GetComponent<engine::MeshRenderer>()->sharedMaterial(); };

  auto* triggerInteractor = h.CreateWith<parkwell::TriggerInteractor>("Sensor");
  triggerInteractor->OnTriggerEnter(*propCollider);
  EXPECT_EQ(shown(), prop->transparentMaterial);
  triggerInteractor->OnTriggerExit(*propCollider);
  EXPECT_EQ(shown(), prop->defaultMaterial);

  // The collision interactor never calls the exit: the prop stays see-through.
  auto* colliderInteractor = h.CreateWith<parkwell::ColliderInteractor>("Bumper");
  engine::Collision hit;
  hit.gameObject = propObject;
  colliderInteractor->OnCollisionEnter(hit);
  h.Step(30);
  EXPECT_EQ(shown(), prop->transparentMaterial);

  // A list of props told by a volume the player's vehicle drives through; other bodies tell nothing.
  prop->OnInteractExit();
  auto* volume = h.CreateWith<parkwell::TriggerTransparent>("Volume");
  volume->cameraTransparentBehaviours = {prop};
  Prop crate = MakeProp(h, "Crate", "Untagged", NewMaterial());
  volume->OnTriggerEnter(*crate.collider);
  EXPECT_EQ(shown(), prop->defaultMaterial);
  Prop car = MakeProp(h, "Car", "Player", NewMaterial());
  volume->OnTriggerEnter(*car.collider);
  EXPECT_EQ(shown(), prop->transparentMaterial);
  volume->OnTriggerExit(*car.collider);
  EXPECT_EQ(shown(), prop->defaultMaterial);
}

TEST(SeeThrough, AnObstacleSwingsToTheWarningColourAndEndsOnItsOwn) {
  testing_support::Harness h;
  auto* o = h.Create("Cone");
  o->AddComponent<engine::MeshRenderer>()->SetMaterial(NewMaterial({0, 0, 1, 1}));
  auto* obstacle = o->AddComponent<parkwell::ObstacleBehaviour>();
  obstacle->obstacleCollisionColor = {1, 0, 0, 1};
  obstacle->timerDuration = 2;
  h.Step(1);
  obstacle->OnInteractEnter();
  float reddest = 0;
  for (int i = 0; i < 60; ++i) {
    h.Step(1);
    reddest = std::max(reddest, obstacle->meshRenderer->material()->color().r);
  }
  EXPECT_GT(reddest, 0.5f);
  h.StepSeconds(2);
  const engine::Color end = obstacle->meshRenderer->material()->color();
  EXPECT_FLOAT_EQ(end.r, 0);
  EXPECT_FLOAT_EQ(end.b, 1);
}

TEST(SeeThrough, SetTransparencyKeepsTheColourAndIgnoresANullImage) {
  testing_support::Harness h;
  auto* image = h.CreateWith<engine::Image>("Badge");
  image->color = {0.2f, 0.4f, 0.6f, 1};
  parkwell::Extensions::SetTransparency(image, 0.25f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  parkwell::Extensions::SetTransparency(nullptr, 0.5f);
}

// A prop with its own trigger turns see-through while the player's vehicle is inside it and solid again as it
// leaves; anything else passing through changes nothing.
TEST(SeeThrough, ATransparentObjectSwapsItsMaterialForThePlayerOnly) {
  testing_support::Harness h;
  auto* prop = h.Create("Awning");
  prop->SetActive(false);
  auto* renderer = prop->AddComponent<engine::MeshRenderer>();
  auto solid = std::make_shared<engine::Material>(), glass = std::make_shared<engine::Material>();
  renderer->SetMaterial(solid);
  auto* see = prop->AddComponent<parkwell::TransparentObject>();
  see->defaultMaterial = solid;
  see->transparentMaterial = glass;
  prop->SetActive(true);
  h.Step();
  auto body = [&](const char* tag) -> engine::Collider& {
    auto* o = h.Create(tag);
    o->SetTag(tag);
    return *o->AddComponent<engine::BoxCollider>();
  };
  engine::Collider& crate = body("Hurdle");
  engine::Collider& car = body("Player");
  see->OnTriggerEnter(crate);
  EXPECT_EQ(renderer->sharedMaterial(), solid);
  see->OnTriggerEnter(car);
  EXPECT_EQ(renderer->sharedMaterial(), glass);
  see->OnTriggerExit(crate);
  EXPECT_EQ(renderer->sharedMaterial(), glass) << "the car is still inside";
  see->OnTriggerExit(car);
  EXPECT_EQ(renderer->sharedMaterial(), solid);
}
