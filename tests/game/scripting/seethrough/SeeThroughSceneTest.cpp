// The see-through scenery of the shipped places, as the camera's probe finds it in play: the city's warehouse
// fades while the camera stands in its wall behind a car backed up to a door, and comes back when the car turns
// to it; a car park pillar at a row's end shows the see-through concrete while the camera looks past it at the
// car, and its own concrete again after.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "game/scripting/seethrough/SeeThrough.h"
#include "support/Harness.h"

namespace {

struct ShippedPlace {
  explicit ShippedPlace(int mode, int level) {
    h.UseAssets(testing_support::AssetsDir());
    gm = game_tests::StartShippedLevel(h, mode, level);
  }
  engine::SceneObject* InPlace(const char* path) const {
    engine::Transform* t = gm && gm->selectedEnvironment ? gm->selectedEnvironment->transform().Find(path) : nullptr;
    return t ? &t->sceneObject() : nullptr;
  }
  // The car at `x, z` on the ground of `scenery`, facing `heading`, and the camera given time to settle behind.
  void Park(const engine::SceneObject& scenery, float x, float z, float heading) {
    game_tests::PlaceVehicle(h, *gm, {x, scenery.transform().position().y + 0.05f, z}, heading);
    h.StepSeconds(2.5);
  }
  testing_support::Harness h;
  parkwell::GameManager* gm = nullptr;
};

TEST(SeeThroughScene, TheCityWarehouseFadesWhileTheCameraIsInItsWall) {
  ShippedPlace city(2, 0);
  engine::SceneObject* warehouse = city.InPlace("LoadingYard/Warehouse");
  ASSERT_TRUE(warehouse && warehouse->CompareTag("Building"));
  auto* renderer = warehouse->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->sharedMaterials.size() == 2);
  auto alpha = [&] { return renderer->sharedMaterials[0]->color().a; };
  EXPECT_FLOAT_EQ(alpha(), 1);
  const engine::Vec3 at = warehouse->transform().position();
  const float wall = at.x - 7;  // the yard's side of it
  city.Park(*warehouse, wall - 3.5f, at.z, -90);  // backed up to it, the camera behind the car in the wall
  EXPECT_FLOAT_EQ(alpha(), 0.3f);
  EXPECT_TRUE(renderer->sharedMaterials[0]->transparent()) << "drawn blended while faded";
  city.Park(*warehouse, wall - 6, at.z, 90);  // nose to it: the camera behind in the yard
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FALSE(renderer->sharedMaterials[0]->transparent());
}

TEST(SeeThroughScene, ACarParkPillarShowsTheSeeThroughConcreteWhileInTheView) {
  ShippedPlace carPark(1, 8);
  engine::SceneObject* pillar = carPark.InPlace("Pillars/Pillar_0_End3");  // the north row's east end
  ASSERT_TRUE(pillar && pillar->CompareTag("Object"));
  auto* probe = carPark.h.Find("Main Camera/SeeThroughProbe")->GetComponent<parkwell::CameraTransparent>();
  ASSERT_TRUE(probe);
  auto* renderer = pillar->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial(), probe->defaultMaterial);
  const engine::Vec3 at = pillar->transform().position();
  carPark.Park(*pillar, at.x + 4, at.z, 90);  // in the turning aisle past it, the camera behind the pillar
  EXPECT_EQ(renderer->sharedMaterial(), probe->transparentMaterial);
  carPark.Park(*pillar, at.x + 4, at.z, -90);  // turned round: the camera looks the other way
  EXPECT_EQ(renderer->sharedMaterial(), probe->defaultMaterial);
}

}  // namespace
