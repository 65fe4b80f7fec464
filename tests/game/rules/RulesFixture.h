// A gameplay world for the traffic rules: the manager's rule widgets (warning picture, flash, speed label,
// close-up panel), the player's collider and a speed reading the test sets (the controller is switched off so
// physics does not overwrite it), and helpers to step to a time and measure what a move cost.
#pragma once

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/support/GameplayFixture.h"

namespace game_tests {

class RulesFixture : public GameplayFixture {
 protected:
  void SetUp() override {
    parkwell::GameManager& g = Start(0);
    g.warningImage = h.Create("Warning", manager)->AddComponent<engine::Image>();
    g.warningImage->sceneObject().SetActive(false);
    g.flashImage = h.Create("Flash", manager)->AddComponent<engine::Image>();
    g.flashImage->sceneObject().SetActive(false);
    g.speedText = h.Create("SpeedText", manager)->AddComponent<engine::Text>();
    g.rawImageContainer = h.Create("CloseUp", manager);
    g.rawImageContainer->SetActive(false);
    g.selectedVehicleController->SetEnabled(false);
    player = g.selectedVehicle->GetComponent<engine::Collider>();
    stranger = h.Create("Stranger")->AddComponent<engine::BoxCollider>();
    h.Step(2);
  }

  parkwell::Health& health() { return *gm->selectedVehicleHealth; }
  void SetSpeed(float kmh) { gm->selectedVehicleController->speed = kmh; }
  bool WarningShown() const { return gm->warningImage->sceneObject().activeSelf(); }
  bool LevelFailed() const { return gm->adsLoadingState->activeSelf(); }
  // Steps to `seconds` of game time after `origin`.
  void StepTo(double origin, double seconds) {
    const double left = origin + seconds - h.time().time;
    if (left > 0) h.StepSeconds(left);
  }
  // Runs `move` and returns the health it took.
  template <class Move>
  float Cost(Move&& move) {
    const float before = health().chances;
    move();
    return before - health().chances;
  }
  static engine::SpritePtr Picture() { return std::make_shared<engine::Sprite>(); }

  engine::Collider* player = nullptr;
  engine::Collider* stranger = nullptr;  // an untagged body
};

}  // namespace game_tests
