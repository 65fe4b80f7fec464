// Playing a recorded run back.
#include "game/replay/ReplayPlayback.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePackage.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

ENGINE_REGISTER_TYPE(ReplayPlayback) {}

void ReplayPlayback::Awake() { firstFrame_ = time().frameCount + 1; }

namespace {

// Last of the frame start, where the recorder's mark stood.
class EarlyPresses final : public engine::System {
 public:
  engine::Ref<ReplayPlayback> playback;
  void OnFrameStart(engine::World&) override {
    if (playback) playback->PressFrame(true);
  }
};

}  // namespace

void ReplayPlayback::LateUpdate() { PressFrame(false); }

void ReplayPlayback::PressFrame(bool early) {
  if (!replay) return;
  const long long frame = time().frameCount - firstFrame_;
  if (frame < 0 || frame >= static_cast<long long>(replay->frames.size())) return;
  const ReplayFrame& f = replay->frames[static_cast<std::size_t>(frame)];
  for (const std::string& path : early ? f.early : f.presses) {
    engine::SceneObject* object = world().Find(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      if (problem.empty()) problem = "frame " + std::to_string(frame) + ": no button " + path + " to press";
      continue;
    }
    button->Press();
  }
}

ReplayResult PlayReplay(engine::World& world, const Replay& replay) {
  // Where the autopilot would be: the first object made after the scene, so its presses come in the same order.
  auto* playback = world.CreateObject("ReplayPlayback")->AddComponent<ReplayPlayback>();
  playback->replay = &replay;
  auto* early = world.GetSystem<EarlyPresses>();
  if (!early) early = world.AddSystem(std::make_unique<EarlyPresses>(), 1'000'000);
  early->playback = playback;
  std::size_t step = 0;
  engine::VehiclePackage::Of(world).SetPlayerInputTap([&replay, &step](const DriveInputs&) {
    return step < replay.steps.size() ? replay.steps[step++] : DriveInputs{};
  });
  for (const ReplayFrame& frame : replay.frames) {
    world.Tick(frame.deltaTime);
    if (world.quitRequested()) break;
  }
  engine::VehiclePackage::Of(world).SetPlayerInputTap(nullptr);
  ReplayResult result = ReadRunEnd();
  result.problem = playback->problem;
  if (result.problem.empty() && step != replay.steps.size()) {
    result.problem = "the car took " + std::to_string(step) + " of the " + std::to_string(replay.steps.size()) +
                     " recorded steps: the run went otherwise than recorded";
  }
  return result;
}

ReplayResult ReadRunEnd() {
  ReplayResult result;
  const GameManager* gm = GameManager::Instance();
  if (!gm) return result;
  Outcome outcome;
  ReadLevelEnd(*gm, outcome);
  result.won = outcome.won;
  result.failed = outcome.failed;
  if (const engine::VehicleController* car = gm->selectedVehicleController.get()) {
    result.position = car->transform().position();
    result.rotation = car->transform().rotation();
  }
  return result;
}

}  // namespace parkwell
