// The vehicle selection panel: steps through the showroom vehicles, shows each one's price or its select
// button, buys a locked one with coins and chooses an owned one for play.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/showroom/CarSpecsUI.h"
#include "game/menu/showroom/VehicleSpecsSO.h"

namespace parkwell {

class VehicleSelect : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::SceneObject> vehicleLockedImageObj;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::SceneObject> priceContainer;
  engine::Ref<engine::Text> buyErrorText;
  engine::Ref<engine::SceneObject> buyErrorObj;
  engine::Ref<engine::SceneObject> vehicleSpawnPosition;
  // The three lists are in vehicle-index order and equally long; "SelectedVehicle" indexes them.
  std::vector<engine::Ref<engine::SceneObject>> vehicles;
  std::vector<int> vehiclePrice;
  std::vector<VehicleSpecsSO> scriptableObjects;
  engine::Ref<CarSpecsUI> carSpecsUI;
  bool unlockAllVehicles = false;
  bool use2DVehicles = false;  // flat pictures stay where the panel put them
  bool showCoinsRequired = false;
  int vehicleIndex = 0;

  void Start() override;

  void OnNextButton();
  void OnPreviousButton();
  void OnBuyButton();
  void OnSelectButton();
  void OnBackButton();
  void EnableSlectedVehicle();
  // Shows the vehicle at vehicleIndex with its price or its select button.
  void CheckUnlockedVehicles();
  void UnlockAllVehicles();

  // The refusal text for a balance of `coins` against `price`.
  std::string BuyErrorMessage(int coins, int price) const;

 private:
  engine::Sequence BuyErrorState();
  bool ListsCoverIndex() const;
  // ListsCoverIndex, with a logged error naming the step it stops.
  bool IndexInLists(const char* step) const;
  void SwitchOffAllVehicles();
  void ShowStats();
  void ShowCoins(int coins);
};

}  // namespace parkwell
