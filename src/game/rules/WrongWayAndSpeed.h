// Three road features of the driving levels: the wrong-way volume (collected by the vehicle's collector; the
// first entry costs health, every entry shows the wrong-way picture for a while), the speed camera that pays
// coins for passing it fast enough and then asks for more, and the speed display.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/gadgets/pickups/Collectables.h"

namespace parkwell {

class DoubleWayBehaviour : public engine::Behaviour, public ICollectable {
 public:
  engine::SpritePtr doubleWaySprite;
  bool hasEntered = false;  // set by the first penalty, for the rest of the level

  void OnCollect() override;

 private:
  // Every entry starts its own; an earlier one can take down the picture a later entry showed.
  engine::Sequence DisableWarningSign();
};

class SpeedTest : public engine::Behaviour {
 public:
  int speedToReach = 60;  // +60 after each success
  int reward = 50;        // coins for the next success; +100 after each
  bool checkSpeed = true;  // armed; the camera is deaf for a while after each flash
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> rewardtext;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowTargets();
  engine::Sequence DisableFlash();
  engine::Sequence CheckSpeedState();
};

class Speed : public engine::Behaviour {
 public:
  int interval = 3;  // frames between two display updates

  void Update() override;
  float GetPlayerSpeed();
};

}  // namespace parkwell
