// Guidance towards a level's goal: a guide line through markers that shrinks into the vehicle as it drives
// along, markers that change colour when the vehicle comes near, running arrows, and a ground arrow that turns
// about by the distance to its target. The polling ones look every third frame.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

enum class RendererDropDown { Sprite = 0, MeshRenderer = 1 };

class DrawPath : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Ref<engine::Transform>> points;
  float PathHeightOffset = 1.25f;
  float distance = 2;
  bool useWorldSpace = false;
  bool blinkPath = false;
  engine::MaterialPtr material;
  bool isLast = false;
  int interval = 3;

  void Start() override;
  void Update() override;

 private:
  void ReachPoint(int i);
  engine::Sequence MaterialBlinker();
};

class PathColorChanger : public engine::Behaviour {
 public:
  RendererDropDown Renderer = RendererDropDown::Sprite;
  float distance = 6;
  bool changeBackToDefaultAtDistance = false;
  engine::Color startColor{1, 1, 1, 1};
  engine::Color changeToColor{0.3f, 1, 0.4f, 1};
  int interval = 3;

  void Start() override;
  void Update() override;

 private:
  void ColorChanger(const engine::Color& _color);
  // Both kinds are drawn by a mesh renderer here: a "sprite" is a camera-facing quad with its own material.
  engine::Ref<engine::MeshRenderer> renderer_;
};

class MovingArrows : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> one, two, three;
  float speed = 0.3f;
  void Start() override;

 private:
  engine::Sequence Load();
  void ShowOnly(const engine::Ref<engine::SceneObject>& shown);
};

class GroundDirectionArrow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetTrans;
  engine::MaterialPtr material;
  engine::Vec2 distance{20, 5};
  int interval = 3;
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 selfTrans_{0, 0, 0};
  float b_ = 1;
};

}  // namespace parkwell
