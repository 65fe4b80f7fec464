// Parking aids: the reversing camera. While the car backs up slowly, a camera over its rear bumper films the ground
// behind it into a picture in the HUD, with the path its rear wheels will take at the present steering (the guide
// lines bend as the wheel turns) and the distance marks of a real reversing camera at 0.5, 1 and 2 metres.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RawImage.h"

namespace parkwell {

class RearCameraView : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;  // the HUD's picture frame, shown while reversing
  engine::Ref<engine::RawImage> picture;   // the camera draws into this picture's texture
  float pathLength = 5;                    // metres of guide lines behind the rear axle
  float quietAbove = 20;                   // km/h: faster is driving, not parking
  int guideLayer = 30;                     // drawn by the reversing camera only

  void Start() override;
  void LateUpdate() override;

  bool showing() const { return showing_; }
  // The middle of the two guide lines as last drawn: where the centre of the rear axle is shown to go (world).
  std::vector<engine::Vec3> drawnAxlePath() const;

  // Where one rear wheel goes when the car backs `length` metres with its front wheels held at `steerDegrees`
  // (positive to the right): points in the car's own space (x right, z forward) from the wheel backwards, by the
  // kinematic bicycle model. `wheelBase` is the distance between the axles, `rearAxleZ` the rear axle's place along
  // the car and `side` the wheel's distance right of the centre line (negative for the left wheel).
  static std::vector<engine::Vec3> RearWheelPath(float steerDegrees, float wheelBase, float rearAxleZ, float side,
                                                 float length, int points);
  // The same for a car that is rolling: every point of it turns about the centre where its motion stands still,
  // found from the rear axle's velocity `axleVelocity` and the yaw rate `yawRate` (radians per second, about the
  // car's up axis, as the physics turns it), both in the car's own space. That is the steering as the car really
  // follows it, with the tyres' slip the plain model leaves out. `length` is measured along the rear axle's path.
  static std::vector<engine::Vec3> RollingWheelPath(engine::Vec3 axleVelocity, float yawRate, float rearAxleZ,
                                                    float side, float length, int points);

 private:
  void Build();
  void Draw();
  void Show(bool shown);

  bool active_ = false, showing_ = false;
  float wheelBase_ = 2.5f, rearAxleZ_ = -1.2f, halfTrack_ = 0.8f, bumperZ_ = -2;
  engine::Ref<engine::SceneObject> rig_;
  std::vector<engine::Ref<engine::LineRenderer>> lines_;  // left, right, then the three marks
};

}  // namespace parkwell
