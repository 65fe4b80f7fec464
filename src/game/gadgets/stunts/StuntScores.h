// Two on-screen counters for stunt driving: the frames the player's vehicle has drifted and the frames it has
// been in the air. A score stays up until its stunt has been over for two seconds, then drops to 0. Scores are
// only shown: they are not saved and pay nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

namespace parkwell {

// What both counters do; each names its own score, label and vehicle and says when its stunt is under way.
class StuntScore : public engine::Behaviour {
 public:
  void OnEnable() override;
  void LateUpdate() override;

  // Whether the stunt is under way this moment (false without a vehicle), and the label the score is shown on.
  bool Counting() const;
  engine::Text* ScoreLabel() const { return label(); }

 protected:
  // The label shows once the score is above this.
  explicit StuntScore(int showAbove) : showAbove_(showAbove) {}
  virtual int& score() = 0;
  virtual engine::Text* label() const = 0;
  virtual engine::VehicleController* car() const = 0;
  virtual bool UnderWay(const engine::VehicleController& car) const = 0;

 private:
  void ShowLabel(bool shown) const;
  void WriteScore();
  // Started on every frame without the stunt, so several run at once; each looks at the vehicle at its own end.
  engine::Sequence ResetWhenOver();
  int showAbove_;
};

class DriftScoreManager : public StuntScore {
 public:
  DriftScoreManager() : StuntScore(10) {}
  int driftingScore = 0;
  engine::Ref<engine::Text> driftingScoreText;
  engine::Ref<engine::VehicleController> playerCar;

 protected:
  int& score() override { return driftingScore; }
  engine::Text* label() const override { return driftingScoreText.get(); }
  engine::VehicleController* car() const override { return playerCar.get(); }
  bool UnderWay(const engine::VehicleController& c) const override { return c.isDrifting; }
};

class JumpScoreManager : public StuntScore {
 public:
  JumpScoreManager() : StuntScore(0) {}
  int jumpScore = 0;
  engine::Ref<engine::Text> jumpScoreText;
  engine::Ref<engine::VehicleController> playerCar;

 protected:
  int& score() override { return jumpScore; }
  engine::Text* label() const override { return jumpScoreText.get(); }
  engine::VehicleController* car() const override { return playerCar.get(); }
  bool UnderWay(const engine::VehicleController& c) const override { return !c.IsGrounded(); }
};

}  // namespace parkwell
