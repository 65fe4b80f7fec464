// The run recorder.
#include "game/replay/ReplayRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressTap.h"
#include "engine/vehicle/VehiclePackage.h"

namespace parkwell {

ReplayRecorder& ReplayRecorder::Start(engine::World& world, Replay start) {
  // First of the frame start, before input is read: a click of this frame is then noted in this frame.
  auto* self = world.AddSystem(std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(start))), -1'000'000);
  auto* presses = world.GetSystem<engine::PressTap>();
  if (!presses) presses = world.AddSystem(std::make_unique<engine::PressTap>());
  presses->onPress = [self](const engine::Button& button) {
    if (!self->replay_.frames.empty()) self->replay_.frames.back().presses.push_back(ScenePath(button.sceneObject()));
  };
  engine::VehiclePackage::Of(world).SetPlayerInputTap([self](const DriveInputs& in) {
    if (!self->replay_.frames.empty()) self->replay_.steps.push_back(in);
    return in;
  });
  return *self;
}

void ReplayRecorder::OnFrameStart(engine::World& world) {
  replay_.frames.push_back({world.time().unscaledDeltaTime, {}});
}

std::string ScenePath(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

}  // namespace parkwell
