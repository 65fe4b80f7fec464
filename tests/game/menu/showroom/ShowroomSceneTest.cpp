// The shipped menu scene's showroom, driven as a player would: buy and choose a vehicle with the buttons, and
// drag over the showroom into the garage view and back (the drag surface must not lie under another panel).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/showroom/OnDragCameraRotater.h"
#include "support/Harness.h"

namespace keys = parkwell::keys;
using testing_support::Harness;

namespace {

class ShowroomScene : public ::testing::Test {
 protected:
  void Open(int coins) {
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(keys::kSetProfile, 1);
    h.prefs().SetInt(keys::kTotalCoins, coins);
    ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
    ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
    h.Step(3);
    menu = parkwell::MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    menu->OnPlayButton();
    h.Step(2);
  }
  void Click(const char* path) {
    ASSERT_TRUE(engine::ClickObject(h.world(), std::string("MenuCanvas/") + path)) << path;
    h.Step();
  }
  bool Shown(const char* path) const {
    const engine::SceneObject* o = h.Find(std::string("MenuCanvas/") + path);
    return o && o->activeInHierarchy();
  }
  // A mouse drag across the middle of the screen, in window pixels.
  void DragAcrossTheMiddle() {
    auto& in = h.world().input();
    in.SetMousePosition({600, 330});
    in.SetMouseButton(0, true);
    h.Step();
    for (int i = 1; i <= 10; ++i) {
      in.SetMousePosition({600.0f + 12 * i, 330});
      h.Step();
    }
    in.SetMouseButton(0, false);
    h.Step();
  }

  Harness h;
  parkwell::MenuManager* menu = nullptr;
};

TEST_F(ShowroomScene, BuyingAndChoosingTheSecondVehicle) {
  Open(500);
  ASSERT_TRUE(Shown("VehicleSelection/SelectButton"));
  Click("VehicleSelection/NextButton");
  ASSERT_TRUE(Shown("VehicleSelection/BuyButton"));
  EXPECT_TRUE(Shown("VehicleSelection/Lock"));
  Click("VehicleSelection/BuyButton");
  EXPECT_EQ(h.prefs().GetInt("Vehicles1"), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 0);
  EXPECT_TRUE(Shown("VehicleSelection/SelectButton"));
  Click("VehicleSelection/SelectButton");
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedVehicle), 1);
  EXPECT_TRUE(menu->modeSelect->activeSelf());
  EXPECT_FALSE(menu->vehicleSelection->activeSelf());
}

TEST_F(ShowroomScene, ADragOverTheShowroomOpensTheGarageViewAndBackFliesTheCameraIn) {
  Open(0);
  auto* rotater = h.world().FindObjectOfType<parkwell::OnDragCameraRotater>();
  ASSERT_NE(rotater, nullptr);
  ASSERT_TRUE(menu->garageAnimator);
  DragAcrossTheMiddle();
  EXPECT_TRUE(menu->garage->activeSelf());
  EXPECT_FALSE(menu->vehicleSelection->activeSelf());
  EXPECT_TRUE(rotater->useCameraRotation);
  EXPECT_FALSE(menu->garageAnimator->enabled());
  Click("Garage/BackButton");
  EXPECT_FALSE(menu->garage->activeSelf());
  EXPECT_TRUE(menu->vehicleSelection->activeSelf());
  EXPECT_TRUE(menu->garageAnimator->enabled());
  EXPECT_FALSE(rotater->useCameraRotation);
}

// The keyboard player's round trip: buy the next car, G into the garage view, turn the camera with Left, then
// Escape twice, back to the vehicle selection and on to the main menu. The camera ends where the main menu's
// camera rests, looking at the turntable, which carries the car that is chosen (the bought one was only browsed).
TEST_F(ShowroomScene, TheGarageRoundTripByKeysLeavesTheCameraAtRestOnTheChosenCar) {
  Open(500);
  engine::Transform& camera = h.Find("Main Camera")->transform();
  h.StepSeconds(3);  // the menu's own fly-in, if any, has ended
  const engine::Vec3 restPosition = camera.position();
  const engine::Vec3 restForward = camera.forward();
  auto tap = [&](engine::Key k) {
    h.PressKey(k);
    h.Step();
    h.ReleaseKey(k);
    h.Step();
  };
  Click("VehicleSelection/NextButton");
  Click("VehicleSelection/BuyButton");
  ASSERT_EQ(h.prefs().GetInt("Vehicles1"), 1);
  for (const int wait : {0, 1}) {  // Escape at once, or once the fly-in back has finished
    SCOPED_TRACE(wait ? "after the fly-in" : "during the fly-in");
    if (!menu->vehicleSelection->activeSelf()) Click("MainMenu/PlayHolder/PlayButton");
    tap(engine::Key::G);
    ASSERT_TRUE(menu->garage->activeSelf());
    h.PressKey(engine::Key::Left);
    h.StepSeconds(0.5);
    h.ReleaseKey(engine::Key::Left);
    tap(engine::Key::Escape);
    ASSERT_TRUE(menu->vehicleSelection->activeSelf());
    if (wait) h.StepSeconds(3);
    tap(engine::Key::Escape);
    ASSERT_TRUE(menu->mainMenu->activeSelf());
    h.StepSeconds(3);
    EXPECT_LT(glm::distance(camera.position(), restPosition), 0.05f) << "the camera is back at its rest";
    EXPECT_GT(glm::dot(camera.forward(), restForward), 0.999f) << "and looks where it did";
    for (int i = 0; i < 4; ++i) {
      const engine::SceneObject* v = h.Find("Showroom/Turntable/Vehicles/Vehicle_" + std::to_string(i + 1));
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->activeInHierarchy(), i == 0) << "the chosen car, not the bought one; vehicle " << i;
    }
  }
}

}  // namespace

// Behind the main menu the turntable already carries the player's own vehicle; a stored choice the showroom
// does not hold shows the first one.
TEST(ShowroomStart, TheTurntableShowsTheStoredVehicleBehindTheMainMenu) {
  for (const auto& [stored, shown] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{9, 0}}) {
    Harness h;
    h.UseAssets(testing_support::AssetsDir());
    h.prefs().SetInt(keys::kSetProfile, 1);
    h.prefs().SetInt(keys::kSelectedVehicle, stored);
    ASSERT_TRUE(h.scenes().LoadSceneNow("menu"));
    h.Step(3);
    for (int i = 0; i < 4; ++i) {
      const engine::SceneObject* v = h.Find("Showroom/Turntable/Vehicles/Vehicle_" + std::to_string(i + 1));
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->activeSelf(), i == shown) << "stored " << stored << ", vehicle " << i;
    }
  }
}
