// Level clock: the shown value is the time left plus one second, so the display never reads zero while time
// is left; the failure comes on the next running frame after the clock ran out.
#include "game/gameplay/TimerController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void TimerController::Start() {
  if (!useSeconds) time = time * 60;
}

void TimerController::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->timeRunning) return;
  if (time > 0) {
    time -= this->engine::Behaviour::time().deltaTime;
    Display(time);
  } else {
    time = 0;
    gm->timeRunning = false;
    gm->LevelFailed(FailReason::TimeOut);
  }
}

void TimerController::Display(float t) {
  const float s = t + 1;
  minutes = std::floor(s / 60);
  seconds = std::floor(std::fmod(s, 60.0f));
  if (!timerText) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
  timerText->text = buffer;
  if (time <= 10) {
    timerText->color = engine::Color{1, 0, 0, 1};
    timerText->text = std::to_string(static_cast<int>(seconds));
  }
}

void TimerController::TimeRunningState(bool state) {
  if (GameManager* gm = GameManager::Instance()) gm->timeRunning = state;
  if (clockObj) clockObj->SetActive(state);
  if (timerText) timerText->SetEnabled(state);
}

ENGINE_REGISTER_TYPE(TimerController) {
  type.Field("clockObj", &TimerController::clockObj);
  type.Field("timerText", &TimerController::timerText);
  type.Field("useSeconds", &TimerController::useSeconds);
  type.Field("time", &TimerController::time);
  type.Method("TimeRunningState", &TimerController::TimeRunningState);
}

}  // namespace parkwell
