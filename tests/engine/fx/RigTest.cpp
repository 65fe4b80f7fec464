// The cinematic rig takes the camera onto its animated lens while active and gives it back when switched off;
// clips animate material colours and camera properties through the render bindings.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/core/World.h"
#include "engine/fx/Fx.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "support/Harness.h"

using engine::Vec3;
using testing_support::Harness;

namespace {

// Checks that animation reaches the scene: a clip moves a lens, the rig copies the lens to the
// camera, and another clip changes a material and a camera property. Clip() turns JSON text into a
// clip through the same parser the engine offers, and OneState() wraps it for an Animator. The
// tests build a few objects, step a known number of frames and compare poses or values with the
// point the curves should have reached.
engine::AnimationClipPtr Clip(const std::string& json) {
  const std::string file = "assets/Animations/Test.json";
  const nlohmann::json parsed = engine::ParseJsonText(file, json);
  engine::JsonReader reader(parsed, "", file);
  return engine::ParseAnimationClip(reader);
}

// An animator with one state playing `clip`.
engine::AnimatorControllerPtr OneState(engine::AnimationClipPtr clip) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState state;
  state.name = "Play";
  state.clip = std::move(clip);
  // The single state needs no Play call: the rig test just activates the object and the clip runs.
  controller->states.push_back(state);
  return controller;
}

float Near(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

}  // namespace

TEST(CinematicRig, DrivesTheCameraFromItsLensWhileActiveAndGivesItBack) {
  Harness h;
  engine::SceneObject* car = h.Create("Car");
  engine::SceneObject* camera = h.Create("Main Camera", car);
  // Unlike the shake test, this one sets no targetCamera, so the rig has to find the camera by
  // itself.
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0, 3, -6});
  camera->transform().SetLocalEulerAngles({15, 0, 0});
  const engine::Quat ownRotation = camera->transform().localRotation();

  engine::SceneObject* rig = h.Create("Intro");
  // Switched off before its components are added, so neither animator nor rig touches the camera
  // before the test wants it.
  rig->SetActive(false);
  rig->transform().SetPosition({100, 0, 0});
  engine::SceneObject* lens = h.Create("Lens", rig);
  auto* animator = rig->AddComponent<engine::Animator>();
  animator->controller = OneState(Clip(R"({"curves": [{"path": "Lens", "property": "position", "tangents": "linear",
      "keys": [[0, [0, 10, 0]], [2, [0, 10, 20]]]}, {"path": "Lens", "property": "rotation",
      "keys": [[0, [0, 90, 0]]]}]})"));
  rig->AddComponent<engine::CinematicRig>();

  h.Step();
  EXPECT_EQ(camera->transform().localPosition(), Vec3(0, 3, -6)) << "an inactive rig leaves the camera alone";
  rig->SetActive(true);
  h.Step(30);  // half a second of the fly-by
  // The camera is the car's child, so this would drag it 50 units along if the rig did not place
  // it again afterwards.
  car->transform().SetPosition({0, 0, 50});  // the car moves on meanwhile
  h.Step(30);
  EXPECT_LT(Near(camera->transform().position(), lens->transform().position()), 1e-4);
  // Sixty frames make one second, halfway along the two-second curve from z 0 to 20. With the rig
  // at x 100 that puts the lens at (100, 10, 10).
  EXPECT_LT(Near(camera->transform().position(), Vec3(100, 10, 10)), 1e-3);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 1e-3);

  rig->SetActive(false);
  // Checked before another step, so the local pose must be handed back by the deactivation itself.
  // Equality is exact because the old values are restored, not recalculated.
  EXPECT_EQ(camera->transform().localPosition(), Vec3(0, 3, -6));
  EXPECT_EQ(camera->transform().localRotation(), ownRotation);
  h.Step();
  // The car now stands at z 50 and the camera sits 6 behind it, 3 up.
  EXPECT_LT(Near(camera->transform().position(), Vec3(0, 3, 44)), 1e-4) << "back on the car, where it belongs";

  rig->SetActive(true);
  h.Step();
  // One frame moves the lens 10/60, about 0.17, within the 0.2 allowed. Going on from where it
  // stopped would put it beyond z 10.
  EXPECT_LT(Near(camera->transform().position(), Vec3(100, 10, 0)), 0.2f) << "switching on again starts over";
}

TEST(CinematicRig, AShakeGoesOnTopOfTheRigAndComesOffAgain) {
  Harness h;
  engine::SceneObject* camera = h.Create("Camera");
  auto* shake = camera->AddComponent<engine::CameraShake>();
  engine::SceneObject* rig = h.Create("Rig");
  // The rig stays at the origin and has no animator, so the lens's local position is also its
  // world position and does not move.
  h.Create("Lens", rig)->transform().SetLocalPosition({5, 5, 5});
  // The rig is active, so its Awake and OnEnable have run by the time the target is set; it must
  // pick the target up later.
  rig->AddComponent<engine::CinematicRig>()->targetCamera = &camera->transform();
  shake->ShakeOnce(2, 10, 0, 1);
  h.Step(10);
  // Exact on purpose: whatever the shake adds to the position must be off again when Step()
  // returns, with no remainder building up over ten frames.
  EXPECT_EQ(camera->transform().position(), Vec3(5, 5, 5));
}

TEST(RenderBindings, ClipsAnimateARenderersOwnMaterialColourAndTheFieldOfView) {
  Harness h;
  engine::SceneObject* sign = h.Create("Sign");
  engine::SceneObject* lamp = h.Create("Lamp", sign);
  auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
  auto shared = engine::MakeMaterial(engine::Color::White());
  renderer->SetSharedMaterial(shared);
  auto* camera = sign->AddComponent<engine::Camera>();
  auto* player = sign->AddComponent<engine::Animation>();
  // Curves with a path act on the child Lamp; the one without acts on the Camera beside the
  // player. The emission colour has a single key and so holds one value.
  player->AddClip(Clip(R"({"curves": [
      {"path": "Lamp", "property": "color", "tangents": "linear", "keys": [[0, "#000000"], [1, "#FF0000"]]},
      {"path": "Lamp", "property": "color", "name": "_EmissionColor", "keys": [[0, [0, 0, 1, 1]]]},
      {"component": "Camera", "property": "fieldOfView", "tangents": "linear", "keys": [[0, 60], [1, 30]]}]})"),
                  "Glow");
  player->Play("Glow");
  h.Step(5, 0.1f);
  // An ASSERT, because the checks below read the copy. Writing to the shared material would
  // recolour whatever else uses it.
  ASSERT_NE(renderer->sharedMaterial(), shared) << "the renderer got its own copy";
  // Half a second in, red is halfway from 0 to 1, and the field of view below is halfway from 60
  // to 30.
  EXPECT_NEAR(renderer->sharedMaterial()->color().r, 0.5f, 1e-4);
  EXPECT_EQ(renderer->sharedMaterial()->GetColor("_EmissionColor"), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(shared->color(), engine::Color::White()) << "the shared material is untouched";
  EXPECT_NEAR(camera->fieldOfView, 45, 1e-3);
}
