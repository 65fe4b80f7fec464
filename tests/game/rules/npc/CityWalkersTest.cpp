// The city's walkers as a player meets them in the traffic mode: the dog on the main street's south pavement,
// which eats at its bowl until a car comes near and then trots along the pavement, its clips switched by the
// legacy clip player.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GameManager.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "game/rules/npc/Walkers.h"
#include "support/Harness.h"

namespace {

float Weight(engine::Animation& clips, const char* name) {
  const engine::AnimationState* s = clips.State(name);
  return s && s->enabled ? s->weight : 0;
}

TEST(CityDog, EatsAtItsBowlUntilACarComesNearThenTrotsAlongThePavement) {
  testing_support::Harness h;
  h.UseAssets(testing_support::AssetsDir());
  parkwell::GameManager* gm = game_tests::StartShippedLevel(h, 3);
  ASSERT_NE(gm, nullptr);
  // Wherever the draw put the car, it starts again far from the dog, in the main street's eastbound lane.
  game_tests::PlaceVehicle(h, *gm, {-30, 0.05f, -2.5f}, 90, 0.1);
  engine::SceneObject* dog = h.Find("OpenWorld/Traffic/Pedestrians/Dog/Dog");
  ASSERT_TRUE(dog && dog->GetComponent<parkwell::LegacyAnimationController>());
  auto* clips = dog->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  const engine::Vec3 bowl = h.Find("OpenWorld/Traffic/Pedestrians/Dog/Route_0")->transform().position();
  dog->transform().SetPosition(bowl);
  h.StepSeconds(2);
  EXPECT_LT(glm::distance(dog->transform().position(), bowl), 0.01f) << "stays at its bowl";
  EXPECT_GT(Weight(*clips, "Eating"), 0.99f);

  // A car coming along the lane beside it, 5 m away: the dog sets off along the pavement, trotting.
  game_tests::PlaceVehicle(h, *gm, {18, 0.05f, -2.5f}, 90, 2.0);
  const engine::Vec3 at = dog->transform().position();
  EXPECT_GT(at.x - bowl.x, 2.0f) << "trotted on along the pavement";
  EXPECT_LT(at.z, -6.8f) << "keeps off the road (the kerb is at -5)";
  EXPECT_GT(Weight(*clips, "Walk"), 0.99f);
  EXPECT_LT(Weight(*clips, "Eating"), 0.01f);
  EXPECT_TRUE(gm->selectedVehicleController->canControl) << "nothing was hit";
}

}  // namespace
