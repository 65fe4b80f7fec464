// The goal of a parking level: a trigger over the bay that, after the vehicle has stood in it for a while,
// judges which way it faces and wins the level (or starts a mid-level cut scene), or flashes the wrong-way sign.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

class LevelInfo;

enum class DirectionDropDown { None = 0, Detect = 1 };
enum class CutSceneCameraDropDown { None = 0, RotateAround = 1, TopDownForward = 2, TopDownReverse = 3, Cinematic = 4 };

// The 8-second pulse of the player vehicle's head and brake light glows.
class VehicleLightsBlink : public engine::Behaviour {
 public:
  float duration = 0.5f;
  float timerDuration = 8;

  void StartVehicleLightsBlinking();
  engine::Sequence LightsBlinking();
  // The glow at scaled game time t: a triangle wave between 0 and 0.5 with period 2 x duration.
  float Brightness(double t) const;
};

class ParkingPointBehaviour : public engine::Behaviour {
 public:
  bool canWin = true;
  float parkingDelay = 5;
  float winDelay = 0;
  std::vector<engine::Ref<engine::SceneObject>> levelWinParticles;
  engine::Ref<engine::SceneObject> arrowObj, text1Obj, text2Obj;
  bool useCongratsScreen = false;
  bool useVehicleLightBlinking = false;
  engine::Ref<engine::Transform> vehicleForwardPosition, vehicleReversePosition;
  DirectionDropDown direction = DirectionDropDown::None;
  CutSceneCameraDropDown cutScene = CutSceneCameraDropDown::None;
  bool useReverseTopDownCutScene = false;
  engine::Color startColor{1, 1, 1, 1};
  engine::Color parkingColor{0.2f, 0.85f, 0.3f, 1};
  engine::Color wrongDirectionColor{0.9f, 0.2f, 0.2f, 1};
  engine::Ref<engine::MeshRenderer> parkingPointRenderer;
  engine::Ref<LevelInfo> levelInfo;

  bool isWining = false;
  float elapsed = 0;
  engine::Ref<VehicleLightsBlink> vehicleLightsBlinking;

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The facing test: strictly between 0.5 and 1.0 is the same way, strictly between -1.0 and -0.5 the opposite.
  static bool FacesSameWay(float dot) { return dot > 0.5f && dot < 1.0f; }
  static bool FacesOppositeWay(float dot) { return dot < -0.5f && dot > -1.0f; }

 private:
  void DetectDirection(engine::Collider& other);
  void Parked();
  void AlignVehicle();
  void ToggleCutSceneCamera();
  void ToggleLevelWinParticles(bool state);
  void CongratulationScreen();
  void SetMarkingColour(const engine::Color& c);
  engine::Sequence LevelWon(float _delay);
  engine::Sequence ShowWrongWay();
  engine::Sequence ExitDelay();
};

}  // namespace parkwell
