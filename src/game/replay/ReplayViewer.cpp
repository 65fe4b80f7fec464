// The replay view.
#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvent.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/GameManager.h"
#include "game/replay/GhostCar.h"
#include "game/replay/RunArchive.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

ENGINE_REGISTER_TYPE(ReplayViewer) {
  type.Field("timeText", &ReplayViewer::timeText);
  type.Field("speedText", &ReplayViewer::speedText);
  type.Field("progress", &ReplayViewer::progress);
  type.Field("pauseIcon", &ReplayViewer::pauseIcon);
  type.Field("playIcon", &ReplayViewer::playIcon);
  type.Field("orbitSpeed", &ReplayViewer::orbitSpeed);
  type.Field("dragDegreesPerPixel", &ReplayViewer::dragDegreesPerPixel);
  type.Field("minDistance", &ReplayViewer::minDistance);
  type.Field("maxDistance", &ReplayViewer::maxDistance);
  type.Method("Watch", &ReplayViewer::Watch);
  type.Method("TogglePause", &ReplayViewer::TogglePause);
  type.Method("Faster", &ReplayViewer::Faster);
  type.Method("Slower", &ReplayViewer::Slower);
  type.Method("Restart", &ReplayViewer::Restart);
  type.Method("Back", &ReplayViewer::Back);
}

namespace {

std::string Clock(double seconds) {
  char text[32];
  const int tenths = static_cast<int>(std::max(0.0, seconds) * 10);
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

std::string SpeedLabel(float speed) {
  char text[16];
  std::snprintf(text, sizeof text, "x%g", static_cast<double>(speed));
  return text;
}

}  // namespace

void ReplayViewer::Watch() {
  const RunArchive* archive = RunArchive::Of(world());
  GameManager* gm = GameManager::Instance();
  run_ = archive ? archive->finished() : nullptr;
  if (!run_ || run_->carPoses.empty() || !gm || !gm->selectedVehicle || watching_) return;
  for (const auto& panel : {gm->levelWinState, gm->levelFailedState}) {
    if (panel && panel->activeSelf()) returnPanel_ = panel;
  }
  if (returnPanel_) returnPanel_->SetActive(false);
  // The panel's banners would sit over the time bar.
  if (AdsManager* ads = AdsManager::Instance()) ads->HideAllBanners();
  watching_ = true;
  sceneObject().SetActive(true);

  // The car as it looks, played by a copy; the car itself (and its trailer) stays where the run left it, hidden.
  const VehicleMisc* misc = gm->selectedVehicleMisc.get();
  engine::SceneObject* trailer = misc ? misc->trailerObject.get() : nullptr;
  car_ = MakeCarCopy(world(), *gm->selectedVehicle, trailer, "ReplayCar", nullptr, true);
  if (trailer && run_->trailerPoses.size() == run_->carPoses.size()) {
    trailer_ = MakeCarCopy(world(), *trailer, nullptr, "ReplayTrailer", nullptr, true);
  }
  hidden_.Hide(*gm->selectedVehicle);
  if (trailer) hidden_.Hide(*trailer);
  if (auto* ghost = world().FindObjectOfType<GhostCar>()) ghost->hiddenForReplay = true;

  // A camera of its own over every other that draws on the screen (the follow camera, a cut scene's).
  for (engine::Camera* c : world().FindObjectsOfType<engine::Camera>()) {
    if (c->enabled() && !c->targetTexture) {
      otherCameras_.emplace_back(c);
      c->SetEnabled(false);
    }
  }
  cameraObject_ = world().CreateObject("ReplayCamera");
  camera_ = cameraObject_->AddComponent<engine::Camera>();
  if (!otherCameras_.empty() && otherCameras_.front()) {
    camera_->fieldOfView = otherCameras_.front()->fieldOfView;
    camera_->farClipPlane = otherCameras_.front()->farClipPlane;
  }
  camera_->nearClipPlane = 0.2f;
  const ReplayPose start = run_->carPoses.front();
  const engine::Vec3 ahead = start.rotation * engine::kVecForward;
  yaw_ = glm::degrees(std::atan2(-ahead.x, -ahead.z));  // behind the car
  pitch_ = 22;
  distance_ = 9;
  speedIndex_ = 2;
  Restart();
}

void ReplayViewer::TogglePause() {
  if (!watching_) return;
  // At the end, play means from the start again.
  if (paused_ && run_ && time_ >= PoseSeconds(*run_)) time_ = 0;
  paused_ = !paused_;
  Show();
}

void ReplayViewer::Faster() {
  speedIndex_ = std::min(speedIndex_ + 1, static_cast<int>(std::size(kSpeeds)) - 1);
  Show();
}

void ReplayViewer::Slower() {
  speedIndex_ = std::max(speedIndex_ - 1, 0);
  Show();
}

void ReplayViewer::Restart() {
  time_ = 0;
  paused_ = false;
  Show();
}

void ReplayViewer::Back() {
  if (!watching_) return;
  Restore();
  if (returnPanel_) returnPanel_->SetActive(true);
  returnPanel_ = nullptr;
  sceneObject().SetActive(false);
}

void ReplayViewer::OnDisable() { Restore(); }

void ReplayViewer::Restore() {
  if (!watching_) return;
  watching_ = false;
  hidden_.Show();
  for (const auto& c : otherCameras_) {
    if (c) c->SetEnabled(true);
  }
  otherCameras_.clear();
  for (const auto& copy : {car_, trailer_, cameraObject_}) {
    if (copy) world().Destroy(copy.get());
  }
  car_ = trailer_ = cameraObject_ = nullptr;
  camera_ = nullptr;
  if (auto* ghost = world().FindObjectOfType<GhostCar>()) ghost->hiddenForReplay = false;
}

void ReplayViewer::Update() {
  if (!watching_ || !run_ || !car_) return;
  // The view runs on real time: the failed panel slows the world's clock.
  const float dt = time().unscaledDeltaTime;
  const double length = PoseSeconds(*run_);
  if (!paused_) {
    time_ += dt * speed();
    if (time_ >= length) {
      time_ = length;
      paused_ = true;
    }
  }
  const engine::Input& in = input();
  auto axis = [&](engine::Key minus, engine::Key plus) {
    return (in.GetKey(plus) ? 1.0f : 0.0f) - (in.GetKey(minus) ? 1.0f : 0.0f);
  };
  yaw_ += (axis(engine::Key::A, engine::Key::D) + in.GetGamepadAxis(engine::GamepadAxis::RightX)) * orbitSpeed * dt;
  pitch_ += (axis(engine::Key::S, engine::Key::W) - in.GetGamepadAxis(engine::GamepadAxis::RightY)) * orbitSpeed * dt;
  const float zoom = axis(engine::Key::Q, engine::Key::E) + in.GetGamepadAxis(engine::GamepadAxis::RightTrigger) -
                     in.GetGamepadAxis(engine::GamepadAxis::LeftTrigger);
  distance_ *= std::pow(0.35f, zoom * dt) * std::pow(0.9f, in.mouseWheel());
  const ReplayPose pose = PoseAt(run_->carPoses, run_->fixedDeltaTime, time_);
  PlaceCopy(*car_, pose);
  if (trailer_) PlaceCopy(*trailer_, PoseAt(run_->trailerPoses, run_->fixedDeltaTime, time_));
  PlaceCamera(pose);
  Show();
}

void ReplayViewer::OnDrag(engine::PointerEvent& event) {
  yaw_ += event.delta.x * dragDegreesPerPixel;
  pitch_ += event.delta.y * dragDegreesPerPixel;  // window y is down: dragging down looks from higher up
}

void ReplayViewer::PlaceCamera(const ReplayPose& pose) {
  if (!cameraObject_) return;
  pitch_ = std::clamp(pitch_, -5.0f, 80.0f);
  distance_ = std::clamp(distance_, minDistance, maxDistance);
  const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
  const engine::Vec3 target = pose.position + engine::Vec3(0, 1, 0);
  const engine::Vec3 offset(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  cameraObject_->transform().SetPosition(target + offset * distance_);
  cameraObject_->transform().SetRotation(engine::LookRotation(-offset));
}

void ReplayViewer::Show() {
  const double length = run_ ? PoseSeconds(*run_) : 0;
  if (timeText) timeText->text = Clock(time_) + " / " + Clock(length);
  if (speedText) speedText->text = SpeedLabel(speed());
  if (progress) progress->SetFillAmount(length > 0 ? static_cast<float>(time_ / length) : 0);
  if (pauseIcon) pauseIcon->SetActive(!paused_);
  if (playIcon) playIcon->SetActive(paused_);
}

}  // namespace parkwell
