// The replay view of the win and fail panels: the run just finished plays again in the gameplay scene, a copy of
// the car moved along its recorded poses while a free camera orbits it (drag, A D W S and Q E or the wheel, the
// pad's right stick and triggers); the time bar pauses, goes slower or faster and shows the time, and the way
// back returns to the panel it came from. The level itself stays as it ended: only the car is played again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/replay/CarCopy.h"
#include "game/replay/Replay.h"

namespace parkwell {

class ReplayViewer : public engine::Behaviour {
 public:
  static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

  engine::Ref<engine::Text> timeText;   // "0:12.4 / 0:36.0"
  engine::Ref<engine::Text> speedText;  // "x0.5"
  engine::Ref<engine::Image> progress;  // filled across with the share played
  engine::Ref<engine::SceneObject> pauseIcon, playIcon;  // the pause button shows what it would do
  float orbitSpeed = 90;           // degrees a second under a key or the stick
  float dragDegreesPerPixel = 0.3f;
  float minDistance = 3, maxDistance = 40;

  // Hides the panel that is shown (won or failed) and plays the finished run from its start.
  void Watch();
  void TogglePause();
  void Faster();
  void Slower();
  void Restart();
  // Back to the panel the view came from.
  void Back();

  bool watching() const { return watching_; }
  bool paused() const { return paused_; }
  double playTime() const { return time_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  const engine::SceneObject* car() const { return car_.get(); }
  const engine::Camera* camera() const { return camera_.get(); }

  void Update() override;
  void OnDrag(engine::PointerEvent& event) override;
  void OnDisable() override;

 private:
  void Show();
  void Restore();
  void PlaceCamera(const ReplayPose& pose);

  const Replay* run_ = nullptr;
  bool watching_ = false, paused_ = false;
  double time_ = 0;
  int speedIndex_ = 2;
  float yaw_ = 0, pitch_ = 22, distance_ = 9;
  engine::Ref<engine::SceneObject> returnPanel_, car_, trailer_, cameraObject_;
  engine::Ref<engine::Camera> camera_;
  std::vector<engine::Ref<engine::Camera>> otherCameras_;
  HiddenRenderers hidden_;
};

}  // namespace parkwell
