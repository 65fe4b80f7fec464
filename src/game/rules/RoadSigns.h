// Road signs: trigger volumes on the road that show their picture on the in-game display while the player's
// vehicle is in them. The stop sign wants the vehicle to stay three seconds, the yield sign wants it to leave at
// 80 or less; both punish with the shared penalty steps. Two more only show a picture or play an alert.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Sprite.h"

namespace parkwell {

// What breaking a traffic rule costs (a fifth of a full bar).
inline constexpr float kRulePenalty = 0.2f;

// The display and the speed reading every traffic rule shares. All signs use the one warning image of the
// manager: the last to set a picture shows it, and any that hides it hides it for all.
void ShowWarningImage(const engine::SpritePtr& picture);
void HideWarningImage();
// The player's vehicle speed as the speed display shows it (never negative; 0 without a vehicle).
float PlayerVehicleSpeed();

class StopSignBehaviour : public engine::Behaviour {
 public:
  engine::SpritePtr stopSprite;
  // Set once three seconds have passed since an entry, or once a penalty was taken; while set, leaving is free.
  bool hasEntered = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // Every entry starts its own; an earlier one still ends three seconds after its own entry.
  engine::Sequence StopSign();
};

class YieldSignBehaviour : public engine::Behaviour {
 public:
  engine::SpritePtr yieldSprite;
  // Set by the first slow exit or the first penalty; the sign never judges again in this level.
  bool hasEntered = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class ShowSignImage : public engine::Behaviour {
 public:
  engine::SpritePtr sprite;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class PlayAlertSound : public engine::Behaviour {
 public:
  int audioClipIndex = 0;  // into the sound manager's alert clips
  bool playOneShot = true;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void NormalAlertSound();
  void OneShotAlertSound();
};

}  // namespace parkwell
