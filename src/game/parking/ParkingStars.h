// The parking score on screen: the won panel's stars and its line on how the car was parked, and the best stars
// on the level buttons and the mode cards of the menu.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace parkwell {

// On the won panel's card: when the panel opens it grades the run, keeps the best stars of the level, colours the
// earned stars and dims the others, and writes how the car was parked. The card's entrance calls
// PlayEarnedStarSound(i) as star i lands: only an earned star chimes.
class ParkingStars : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Text> scoreText;    // "Centred to 12 cm, straight to 2 degrees"
  engine::Ref<engine::Text> verdictText;  // what cost a star
  engine::Color earnedColor{1, 0.8f, 0.2f, 1};
  engine::Color unearnedColor{0.55f, 0.58f, 0.66f, 0.45f};

  int earned() const { return earned_; }

  void OnEnable() override;
  void PlayEarnedStarSound(int star);

 private:
  int earned_ = 3;
};

// Under a level button of the menu's shared row: the best stars of that level in the chosen mode (key
// "ModeSelected"), hidden for a level never won with a score.
class LevelStars : public engine::Behaviour {
 public:
  int levelIndex = 0;
  engine::Ref<engine::SceneObject> row;  // shown only when the level has stars
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Color earnedColor{1, 0.8f, 0.2f, 1};
  engine::Color unearnedColor{1, 1, 1, 0.18f};

  void OnEnable() override;
};

// On a mode card: the stars won in the mode out of all it has ("12/48"); the open world counts both kinds of
// challenge.
class ModeStars : public engine::Behaviour {
 public:
  int mode = 0;
  std::vector<int> levelCounts;  // levels of the mode; in the open world, career then parking-lot challenges
  engine::Ref<engine::Text> label;

  void OnEnable() override;
};

}  // namespace parkwell
