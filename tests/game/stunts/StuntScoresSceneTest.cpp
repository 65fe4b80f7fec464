// The stunt counters on the shipped heads-up display: a drift in the open world's free drive shows its score and
// puts it away two seconds after the drift; the same drift in a cargo level shows nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/minimap/ShippedDrive.h"
#include "game/stunts/StuntScores.h"

TEST(StuntScoresScene, ADriftShowsItsScoreInTheFreeDriveOnly) {
  struct Case {
    int mode;
    bool shows;
  };
  for (const Case c : {Case{3, true}, Case{2, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    testing_support::Harness h;
    h.UseAssets(testing_support::AssetsDir());
    parkwell::GameManager* gm = game_tests::StartShippedLevel(h, c.mode);
    ASSERT_NE(gm, nullptr);
    auto* drift = h.world().FindObjectOfType<parkwell::DriftScoreManager>(true);
    ASSERT_TRUE(drift && drift->driftingScoreText);
    const engine::Text& label = *drift->driftingScoreText;

    // Along the main street, sliding sideways as the car goes.
    game_tests::PlaceVehicle(h, *gm, {-45, 0.05f, -2.5f}, 90, 1.0);
    game_tests::Slide(h, *gm, 40, 8, 5);
    EXPECT_EQ(label.sceneObject().activeInHierarchy(), c.shows);
    if (c.shows) {
      EXPECT_GT(std::stoi(label.text), 10);
    }
    gm->selectedVehicleRigidbody->SetVelocity({0, 0, 0});
    h.StepSeconds(2.5);
    EXPECT_FALSE(label.sceneObject().activeInHierarchy());
  }
}
