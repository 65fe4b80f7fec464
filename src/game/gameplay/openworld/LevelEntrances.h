// The open world's challenge entrances and what goes with them: the two kinds of entrance (career and parking
// lot) with their challenge number and reward labels, the combined label, and the selector that shows the base
// of the current career challenge. Driving into an entrance's volume is answered by the vehicle itself
// (ObsticleBehaviour offers the challenge); the entrance remembers itself as the reset point and withdraws the
// offer a while after the vehicle has left.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/StringTable.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelInfo.h"

namespace parkwell {

// The titles of the play screen, by challenge kind.
inline constexpr const char* kCareerChallengeTitle = engine::TextKey("Career Challenge");
inline constexpr const char* kParkingChallengeTitle = engine::TextKey("Parking Challenge");

// What both kinds of entrance do; the kinds differ in the stored base of their number and the field holding it.
class LevelEntrance : public engine::Behaviour {
 public:
  static constexpr float kWithdrawSeconds = 2.5f;

  LevelInfoData levelDataSO;  // its totalLevels bounds the number shown
  int interval = 3;           // frames between two steps of the count-up after a win
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Text> rewardText;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  virtual int& shownNumber() = 0;
  virtual const char* unlockedKey() const = 0;

 private:
  engine::Sequence Withdraw();
  void ShowNumber();
};

// A career challenge entrance.
class LevelPlay0 final : public LevelEntrance {
 public:
  int unlockLevel0Prefs = 0;

 protected:
  int& shownNumber() override { return unlockLevel0Prefs; }
  const char* unlockedKey() const override;
};

// A parking-lot challenge entrance.
class LevelPlay1 final : public LevelEntrance {
 public:
  int unlockLevel1Prefs = 0;

 protected:
  int& shownNumber() override { return unlockLevel1Prefs; }
  const char* unlockedKey() const override;
};

// A label for either kind, chosen by its data's selectedLevelType; it also titles the play screen.
class LevelPlay final : public engine::Behaviour {
 public:
  LevelInfoData levelDataSO;
  int unlockLevel0Prefs = 0;
  int unlockLevel1Prefs = 0;
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Text> rewardText;

  void Start() override;
};

// Shows the base of the current career challenge (the entry at the manager's challenge index) and hides the
// others.
class BaseHandler final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> careerBases;

  void Start() override;
};

}  // namespace parkwell
