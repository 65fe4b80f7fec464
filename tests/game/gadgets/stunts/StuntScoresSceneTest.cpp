// The stunt counters on the shipped heads-up display: a long drift in the open world's free drive shows its
// score, fades it once the drift is over and puts it away two seconds later; the same drift in a cargo level
// shows nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/scripting/minimap/ShippedDrive.h"
#include "game/gadgets/stunts/StuntScores.h"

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

    // East along the main street, turned 30 degrees to the left of the way it goes, for longer than the two
    // seconds a counter waits.
    game_tests::PlaceVehicle(h, *gm, {-45, 0.05f, -2.5f}, 60, 1.0);
    game_tests::Slide(h, *gm, 150, {9, 0, 0});
    EXPECT_EQ(label.sceneObject().activeInHierarchy(), c.shows);
    if (c.shows) {
      EXPECT_GT(std::stoi(label.text), 10);
    }
    // Over: the score stays up, faded, for two seconds, then goes.
    gm->selectedVehicleRigidbody->SetVelocity({0, 0, 0});
    h.StepSeconds(1.0);
    if (c.shows) {
      EXPECT_TRUE(label.sceneObject().activeInHierarchy());
      const auto* group = label.GetComponent<engine::CanvasGroup>();
      ASSERT_NE(group, nullptr);
      EXPECT_LT(group->alpha, 0.5f);
      EXPECT_GT(group->alpha, 0.0f);
    }
    h.StepSeconds(1.5);
    EXPECT_FALSE(label.sceneObject().activeInHierarchy());
  }
}
