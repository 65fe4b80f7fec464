// Vehicle selection and purchase: ownership, prices, the refusal message, wrap-around, the choice, and the
// garage view with its orbiting camera.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/showroom/CarSpecsUI.h"
#include "game/menu/showroom/OnDragCameraRotater.h"
#include "game/menu/showroom/UIDrag.h"
#include "game/menu/showroom/VehicleSelect.h"
#include "game/menu/showroom/MenuWorldFixture.h"

using parkwell::VehicleSelect;
namespace keys = parkwell::keys;

namespace {

class VehicleSelectTest : public ::testing::Test, public testing_support::MenuWorld {
 protected:
  static constexpr int kVehicles = 4;

  // Builds the panel with four vehicles priced 0, 500, 1000 and 2000 and starts it (as the play button would).
  VehicleSelect* Open(bool showCoinsRequired = true, bool unlockAll = false) {
    auto* panel = vehicleSelection;
    auto button = [&](const char* name) { return h.Create(name, panel)->AddComponent<engine::Button>(); };
    select = button("Select");
    buy = button("Buy");
    lock = h.Create("Lock", panel);
    coins = h.Create("Coins", panel)->AddComponent<engine::Text>();
    priceFrame = h.Create("PriceFrame", panel);
    price = h.Create("Price", priceFrame)->AddComponent<engine::Text>();
    error = h.Create("BuyError", panel);
    errorText = h.Create("Text", error)->AddComponent<engine::Text>();
    spot = h.Create("SpawnSpot");
    spot->transform().SetPosition({4, 0, 2});
    auto* stats = h.Create("Stats", panel)->AddComponent<parkwell::CarSpecsUI>();
    speedBar = h.Create("Speed", panel)->AddComponent<engine::Image>();
    stats->speedFillerImage = speedBar;
    vehicleName = h.Create("VehicleName", panel)->AddComponent<engine::Text>();
    stats->vehicleNameText = vehicleName;
    auto* vs = panel->AddComponent<VehicleSelect>();
    vs->selectButton = select;
    vs->buyButton = buy;
    vs->vehicleLockedImageObj = lock;
    vs->coinsText = coins;
    vs->priceText = price;
    vs->priceContainer = priceFrame;
    vs->buyErrorText = errorText;
    vs->buyErrorObj = error;
    vs->vehicleSpawnPosition = spot;
    vs->carSpecsUI = stats;
    vs->showCoinsRequired = showCoinsRequired;
    vs->unlockAllVehicles = unlockAll;
    for (int i = 0; i < kVehicles; ++i) {
      vehicles.push_back(h.Create("Vehicle_" + std::to_string(i + 1)));
      vs->vehicles.emplace_back(vehicles.back());
      vs->vehiclePrice.push_back(i == 0 ? 0 : 500 * (1 << (i - 1)));
      vs->scriptableObjects.push_back({10.0f * (i + 1), 50, 50, "Car " + std::to_string(i + 1)});
    }
    mainMenu->SetActive(false);
    panel->SetActive(true);
    h.Step();
    return vs;
  }

  // The shown vehicle, or -1 unless exactly one is shown.
  int Shown() const {
    int shown = -1, count = 0;
    for (int i = 0; i < kVehicles; ++i) {
      if (vehicles[i]->activeSelf()) shown = i, ++count;
    }
    return count == 1 ? shown : -1;
  }
  bool OwnedLook() const {
    return select->sceneObject().activeSelf() && !buy->sceneObject().activeSelf() && !lock->activeSelf() &&
           !priceFrame->activeSelf() && !price->sceneObject().activeSelf();
  }
  bool LockedLook() const {
    return !select->sceneObject().activeSelf() && buy->sceneObject().activeSelf() && lock->activeSelf() &&
           priceFrame->activeSelf() && price->sceneObject().activeSelf();
  }

  engine::Button *select = nullptr, *buy = nullptr;
  engine::SceneObject *lock = nullptr, *priceFrame = nullptr, *error = nullptr, *spot = nullptr;
  engine::Text *coins = nullptr, *price = nullptr, *errorText = nullptr;
  engine::Image* speedBar = nullptr;
  engine::Text* vehicleName = nullptr;
  std::vector<engine::SceneObject*> vehicles;
};

TEST_F(VehicleSelectTest, FreshStoreShowsTheFirstVehicleOwned) {
  VehicleSelect* vs = Open();
  EXPECT_EQ(vs->vehicleIndex, 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(OwnedLook());
  EXPECT_EQ(h.prefs().GetInt("Vehicles0"), 1);
  EXPECT_EQ(coins->text, "0");
  EXPECT_FALSE(error->activeSelf());
  EXPECT_FLOAT_EQ(speedBar->fillAmount, 0.1f);
}

TEST_F(VehicleSelectTest, StartsOnTheStoredChoiceAtTheShowroomSpot) {
  h.prefs().SetInt(keys::kSelectedVehicle, 2);
  h.prefs().SetInt("Vehicles2", 1);
  h.prefs().SetInt(keys::kTotalCoins, 750);
  VehicleSelect* vs = Open();
  EXPECT_EQ(vs->vehicleIndex, 2);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(OwnedLook());
  EXPECT_EQ(coins->text, "750");
  const engine::Vec3 at = vehicles[2]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.z, 2);
}

TEST_F(VehicleSelectTest, AStoredChoiceOutsideTheListStopsTheStartWithoutACrash) {
  h.prefs().SetInt(keys::kSelectedVehicle, 9);
  Open();
  EXPECT_EQ(Shown(), -1);
  EXPECT_EQ(h.prefs().GetInt("Vehicles0"), 1);
}

TEST_F(VehicleSelectTest, NextAndPreviousWrapAroundAndShowPriceOrSelect) {
  VehicleSelect* vs = Open();
  vs->OnPreviousButton();
  EXPECT_EQ(vs->vehicleIndex, kVehicles - 1);
  EXPECT_EQ(Shown(), kVehicles - 1);
  EXPECT_TRUE(LockedLook());
  EXPECT_EQ(price->text, "2000");
  EXPECT_FLOAT_EQ(speedBar->fillAmount, 0.4f);
  EXPECT_EQ(vehicleName->text, "Car 4");
  vs->OnNextButton();
  EXPECT_EQ(vs->vehicleIndex, 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(OwnedLook());
  vs->OnNextButton();
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(price->text, "500");
  EXPECT_EQ(Played("Click"), 3);
}

TEST_F(VehicleSelectTest, PurchaseWithExactCoinsOwnsTheVehicleAndLeavesNothing) {
  h.prefs().SetInt(keys::kTotalCoins, 500);
  VehicleSelect* vs = Open();
  vs->OnNextButton();
  ForgetPlayed();
  vs->OnBuyButton();
  EXPECT_EQ(h.prefs().GetInt("Vehicles1"), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 0);
  EXPECT_EQ(coins->text, "0");
  EXPECT_EQ(menuCoins->text, "0");
  EXPECT_TRUE(OwnedLook());
  EXPECT_EQ(Played("Purchase"), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedVehicle), 0) << "buying does not choose";
  vs->OnPreviousButton();
  vs->OnNextButton();
  EXPECT_TRUE(OwnedLook()) << "ownership is kept";
}

TEST_F(VehicleSelectTest, ARefusedPurchaseShowsWhyForOneSecondAndChangesNothing) {
  h.prefs().SetInt(keys::kTotalCoins, 320);
  VehicleSelect* vs = Open(true);
  vs->OnNextButton();
  ForgetPlayed();
  vs->OnBuyButton();
  EXPECT_EQ(errorText->text, "You Need More Than 180 Coins");
  EXPECT_TRUE(error->activeSelf());
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(Played("PurchaseFailed"), 1);
  h.StepSeconds(0.9);
  EXPECT_TRUE(error->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(error->activeSelf());
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 320);
  EXPECT_EQ(h.prefs().GetInt("Vehicles1"), 0);
  vs->showCoinsRequired = false;
  vs->OnBuyButton();
  EXPECT_EQ(errorText->text, "You Have Not Enough Coins!");
}

TEST_F(VehicleSelectTest, UnlockAllOwnsEveryVehicleForFree) {
  h.prefs().SetInt(keys::kTotalCoins, 100);
  VehicleSelect* vs = Open(true, true);
  for (int i = 0; i < kVehicles; ++i) {
    EXPECT_EQ(h.prefs().GetInt(keys::VehicleOwnedKey(i)), 1) << i;
    EXPECT_TRUE(OwnedLook()) << i;
    vs->OnNextButton();
  }
  EXPECT_EQ(h.prefs().GetInt(keys::kTotalCoins), 100);
}

TEST_F(VehicleSelectTest, SelectStoresTheChoiceAndMovesOnBackGoesHome) {
  h.prefs().SetInt("Vehicles3", 1);
  VehicleSelect* vs = Open();
  vs->OnPreviousButton();
  vs->OnSelectButton();
  EXPECT_EQ(h.prefs().GetInt(keys::kSelectedVehicle), 3);
  EXPECT_FALSE(vehicleSelection->activeSelf());
  EXPECT_TRUE(modeSelect->activeSelf());
  vehicleSelection->SetActive(true);
  vs->OnBackButton();
  EXPECT_FALSE(vehicleSelection->activeSelf());
  EXPECT_FALSE(uiDrag->activeSelf());
  EXPECT_TRUE(mainMenu->activeSelf());
}

// ---------------------------------------------------------------- garage view and camera orbit

class GarageViewTest : public ::testing::Test, public testing_support::MenuWorld {
 protected:
  GarageViewTest() {
    target = h.Create("VehicleSpot");
    target->transform().SetPosition({1, 0.5f, -2});
    auto* camera = h.Create("ShowroomCamera");
    rotater = camera->AddComponent<parkwell::OnDragCameraRotater>();
    rotater->_target = target;
    drag = uiDrag->AddComponent<parkwell::UIDrag>();
    drag->cameraRotator = rotater;
    mainMenu->SetActive(false);
    vehicleSelection->SetActive(true);
  }
  void Drag(float dx, float dy) {
    engine::PointerEvent e;
    e.delta = {dx, dy};
    drag->OnDrag(e);
  }
  float Distance() const {
    return glm::length(rotater->transform().position() - target->transform().position());
  }

  engine::SceneObject* target = nullptr;
  parkwell::OnDragCameraRotater* rotater = nullptr;
  parkwell::UIDrag* drag = nullptr;
};

TEST_F(GarageViewTest, ADragOpensTheGarageViewAndTurnsTheCameraOnItsOrbit) {
  ForgetPlayed();
  Drag(10, 0);
  EXPECT_TRUE(garage->activeSelf());
  EXPECT_FALSE(mainMenu->activeSelf());
  EXPECT_FALSE(vehicleSelection->activeSelf());
  EXPECT_EQ(Played("Click"), 0) << "the garage view opens silently";
  EXPECT_FLOAT_EQ(rotater->_rotationY, 30);
  EXPECT_TRUE(rotater->useCameraRotation);
  h.Step(60);
  EXPECT_NEAR(Distance(), 3, 1e-4);
  EXPECT_GT(rotater->_rotationY, 30) << "keeps spinning on its own";
  EXPECT_NEAR(rotater->_currentRotation.y, rotater->_rotationY, 2);
}

TEST_F(GarageViewTest, PitchIsClampedToItsRange) {
  struct Case {
    float startPitch, dy, expected;
  };
  // Window pixels count downwards: a drag up (negative dy) raises the pitch.
  for (const Case& c : {Case{40, -5, 40}, Case{0, -100, 40}, Case{0, 100, -40}, Case{10, -2, 16}}) {
    rotater->_rotationX = c.startPitch;
    Drag(0, c.dy);
    EXPECT_FLOAT_EQ(rotater->_rotationX, c.expected) << c.startPitch << " " << c.dy;
  }
}

TEST_F(GarageViewTest, BackReturnsToTheSelectionAndStopsTheSpin) {
  Drag(4, 0);
  drag->OnBackButton();
  EXPECT_FALSE(garage->activeSelf());
  EXPECT_TRUE(vehicleSelection->activeSelf());
  EXPECT_TRUE(uiDrag->activeSelf());
  EXPECT_FALSE(rotater->useCameraRotation);
  const float yaw = rotater->_rotationY;
  h.Step(30);
  EXPECT_FLOAT_EQ(rotater->_rotationY, yaw);
}

TEST_F(GarageViewTest, KeysOpenTheGarageViewAndTurnTheCamera) {
  h.PressKey(engine::Key::G);
  h.Step();
  h.ReleaseKey(engine::Key::G);
  EXPECT_TRUE(garage->activeSelf());
  EXPECT_FALSE(vehicleSelection->activeSelf());
  const float yaw = rotater->_rotationY, pitch = rotater->_rotationX;
  h.PressKey(engine::Key::Left);
  h.PressKey(engine::Key::Up);
  h.StepSeconds(0.5);
  h.ReleaseKey(engine::Key::Left);
  h.ReleaseKey(engine::Key::Up);
  EXPECT_LT(rotater->_rotationY, yaw) << "left turns the camera as a drag to the left";
  EXPECT_GT(rotater->_rotationX, pitch) << "up raises it";
}

}  // namespace
