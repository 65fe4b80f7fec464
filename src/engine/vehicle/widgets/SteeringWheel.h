// An on-screen steering wheel: a finger turns it by dragging around its centre, up to maximumSteeringAngle either
// way; released, it springs back to the middle. Bound keys and the pad's stick turn it too. `input` is -1..1
// (positive to the right); a hidden wheel reads 0.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/widgets/KeyBinding.h"

namespace engine {

class SteeringWheel final : public Behaviour {
 public:
  float maximumSteeringAngle = 270;  // degrees either way
  float resetBackSpeed = 540;        // degrees per second when released
  float keyTurnSpeed = 540;          // degrees per second under a key
  Ref<RectTransform> wheel;          // the graphic that turns (null: this object)
  KeyBinding keyBinding;
  float input = 0;   // read
  float angle = 0;   // read: degrees, positive clockwise
  bool pressing = false;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 private:
  bool PointerAngle(Vec2 screen, float& degrees) const;
  void Show();

  int finger_ = 0;
  bool held_ = false;
  float lastPointerAngle_ = 0;
};

}  // namespace engine
