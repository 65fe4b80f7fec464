// The autopilot's run: how long it may go on, and the line that says how it went.
#include "app/AutopilotRun.h"

#include <iostream>

#include "game/gameplay/GameManager.h"
#include "game/gameplay/TimerController.h"

namespace parkwell::app {

AutopilotRun::AutopilotRun(engine::World& world, const Options& options) : world_(world), options_(options) {
  pilot_ = world.CreateObject("Autopilot")->AddComponent<parkwell::Autopilot>();
  pilot_->challengeKind = options.challenge;
}

bool AutopilotRun::Going() {
  // Counted again when a challenge of the open world begins: its clock then bounds the run.
  const parkwell::GameManager* gm = parkwell::GameManager::Instance();
  const engine::SceneObject* level = gm ? gm->selectedLevel.get() : nullptr;
  if (limit_ < 0 || level != level_) {
    level_ = level;
    limit_ = world_.time().time + LimitSeconds();
  }
  return pilot_ && !pilot_->finished() && world_.time().time < limit_;
}

int AutopilotRun::Report() const {
  parkwell::Outcome outcome;
  if (pilot_) outcome = pilot_->outcome();
  else outcome.note = "the scene was left";
  const parkwell::GameManager* gm = parkwell::GameManager::Instance();
  // A win is only a win for the player once it is on disk.
  world_.prefs().Commit();
  const std::string unsaved = world_.prefs().SaveProblem();
  std::cout << "autopilot: "
            << parkwell::DescribeOutcome(gm ? gm->selectedMode : options_.mode, gm ? gm->levelNumber : options_.level,
                                         outcome, options_.challenge)
            << (unsaved.empty() ? "" : "; progress not saved: " + unsaved) << std::endl;
  if (!outcome.won) return 1;
  return unsaved.empty() ? 0 : 5;
}

double AutopilotRun::LimitSeconds() const {
  if (options_.framesGiven) return options_.frames * kFrameTime - world_.time().time;
  const parkwell::GameManager* gm = parkwell::GameManager::Instance();
  if (gm && gm->UseTimer && gm->timeController) return gm->timeController->time + 60.0;
  return 300.0;
}

}  // namespace parkwell::app
