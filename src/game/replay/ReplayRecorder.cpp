// The run recorder.
#include "game/replay/ReplayRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressTap.h"
#include "engine/vehicle/VehiclePackage.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

namespace {

ReplayPose PoseOf(const engine::Transform& t) { return {t.position(), t.rotation()}; }

}  // namespace

// Last of the frame start, after the UI has taken the frame's clicks: from here on presses are the behaviours'.
class ReplayFrameMark final : public engine::System {
 public:
  explicit ReplayFrameMark(ReplayRecorder& recorder) : recorder_(recorder) {}
  void OnFrameStart(engine::World&) override { recorder_.phase_ = ReplayRecorder::Phase::Late; }

 private:
  ReplayRecorder& recorder_;
};

ReplayRecorder& ReplayRecorder::Start(engine::World& world, Replay start) {
  if (auto* running = world.GetSystem<ReplayRecorder>()) {
    running->replay_ = std::move(start);
    running->recording_ = true;
    running->tooLong_ = false;
    running->fixedSteps_ = 0;
    running->pending_.clear();
    running->Attach(world);
    return *running;
  }
  // First of the frame start, before input is read: a click of this frame is then noted in this frame.
  auto* self = world.AddSystem(std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(start))), -1'000'000);
  world.AddSystem(std::make_unique<ReplayFrameMark>(*self), 1'000'000);
  self->Attach(world);
  return *self;
}

void ReplayRecorder::Attach(engine::World& world) {
  auto* presses = world.GetSystem<engine::PressTap>();
  if (!presses) presses = world.AddSystem(std::make_unique<engine::PressTap>());
  presses->onPress = [this](const engine::Button& button) { Noted(ScenePath(button.sceneObject())); };
  engine::VehiclePackage::Of(world).SetPlayerInputTap([this](const DriveInputs& in) {
    if (recording_ && !replay_.frames.empty()) replay_.steps.push_back(in);
    return in;
  });
}

void ReplayRecorder::Noted(const std::string& path) {
  if (!recording_) return;
  if (phase_ == Phase::Between || replay_.frames.empty()) pending_.push_back(path);
  else if (phase_ == Phase::Early) replay_.frames.back().early.push_back(path);
  else replay_.frames.back().presses.push_back(path);
}

void ReplayRecorder::OnFrameStart(engine::World& world) {
  phase_ = Phase::Early;
  if (!recording_) return;
  if (replay_.frames.size() >= kMostFrames) {
    recording_ = false;
    tooLong_ = true;
    return;
  }
  ReplayFrame& frame = replay_.frames.emplace_back();
  frame.deltaTime = world.time().realDeltaTime;
  frame.early = std::move(pending_);
  pending_.clear();
}

void ReplayRecorder::OnEndOfFrame(engine::World&) { phase_ = Phase::Between; }

void ReplayRecorder::OnFixedStep(engine::World&) {
  // Before the physics of this step: the pose after the steps so far.
  if (!recording_ || replay_.frames.empty()) return;
  const long long step = fixedSteps_++;
  if (step % Replay::kPoseEvery != 0) return;
  const GameManager* gm = GameManager::Instance();
  const engine::SceneObject* car = gm ? gm->selectedVehicle.get() : nullptr;
  if (!car) return;
  const auto index = static_cast<std::size_t>(step / Replay::kPoseEvery);
  // A pose missed (no car yet) is the first one seen, so poses stay one per kPoseEvery steps.
  const ReplayPose pose = PoseOf(car->transform());
  while (replay_.carPoses.size() <= index) replay_.carPoses.push_back(pose);
  const VehicleMisc* misc = gm->selectedVehicleMisc.get();
  const engine::SceneObject* trailer = misc ? misc->trailerObject.get() : nullptr;
  if (trailer && trailer->activeInHierarchy()) {
    const ReplayPose hitched = PoseOf(trailer->transform());
    while (replay_.trailerPoses.size() <= index) replay_.trailerPoses.push_back(hitched);
  }
}

std::string ScenePath(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

}  // namespace parkwell
