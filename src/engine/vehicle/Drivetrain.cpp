// Engine torque curve, engine speed with clutch slip, and the automatic gear choice.
#include "engine/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns throttle and road speed into engine speed, a gear and the torque at the driven wheels.
// Update is the way in: it settles the gear through ChooseGear, moves rpm_ towards a target, then
// reads the torque curve at the new speed. The gear, the shift timer and rpm_ carry over from step
// to step, so it has to be called once per step with that step's dt.
float Drivetrain::TorqueAt(const DrivetrainTuning& t, float rpm) {
  if (rpm >= t.maxEngineRPM) return 0;  // the limiter cuts in
  const float peak = std::clamp(t.maxEngineTorqueAtRPM, t.minEngineRPM + 1, t.maxEngineRPM - 1);
  float shape;
  if (rpm <= peak) {
    const float x = std::clamp((rpm - t.minEngineRPM) / (peak - t.minEngineRPM), 0.0f, 1.0f);
    shape = 0.55f + 0.45f * (2 * x - x * x);  // rises quickly off idle and flattens towards the peak
  } else {
    const float x = (rpm - peak) / (t.maxEngineRPM - peak);
    shape = 1.0f - 0.4f * x * x;
  }
  return t.maxEngineTorque * shape;
}

float Drivetrain::WheelRpm(float roadSpeed, float radius) const {
  // Takes the magnitude, so rolling backwards gives the same engine speed. At 10 m/s on a 0.34 m
  // wheel this is about 281 rpm, or about 3539 at the engine in first gear (x 3.5 x 3.6).
  return std::abs(roadSpeed) / (2 * 3.14159265f * std::max(radius, 0.05f)) * 60.0f;
}

void Drivetrain::ChooseGear(const DrivetrainTuning& t, const Step& s) {
  if (s.reverse) {
    gear_ = targetGear_ = -1;
    shiftTimer_ = 0;
    return;
  }
  if (gear_ < 0) gear_ = targetGear_ = 1;
  // The old gear stays in place until the delay runs out, and no further shift is considered
  // meanwhile.
  if (shiftTimer_ > 0) {
    shiftTimer_ -= s.dt;
    if (shiftTimer_ <= 0) gear_ = targetGear_;
    return;
  }
  const float wheel = WheelRpm(s.roadSpeed, s.wheelRadius);
  const float up = t.maxEngineRPM * std::clamp(t.gearShiftingThreshold, 0.3f, 0.98f);
  // Kept well below the upshift point so the box does not hunt: with the defaults it shifts up at
  // 5250 and down at 2362, and going from first to second at 5250 lands at 3450.
  const float down = std::max(t.minEngineRPM * 1.3f, up * 0.45f);
  const float now = wheel * Ratio(gear_) * kFinalDrive;
  int next = gear_;
  if (now > up && gear_ < kGears) next = gear_ + 1;
  if (now < down && gear_ > 1) next = gear_ - 1;
  if (next == gear_) return;
  targetGear_ = next;
  shiftTimer_ = std::max(t.gearShiftingDelay, 0.0f);
  if (shiftTimer_ == 0) gear_ = next;
}

float Drivetrain::Update(const DrivetrainTuning& t, const Step& s) {
  ChooseGear(t, s);
  if (!s.engineOn) {
    rpm_ = std::max(0.0f, rpm_ - rpm_ * std::min(1.0f, s.dt / std::max(t.clutchInertia, 0.01f)));
    return 0;
  }
  const float throttle = std::clamp(s.throttle, 0.0f, 1.0f);
  const float engaged = 1.0f - std::clamp(s.clutch, 0.0f, 1.0f);
  const float fromWheels = WheelRpm(s.roadSpeed, s.wheelRadius) * Ratio(gear_) * kFinalDrive;
  // Below the speed the wheels can turn it at, the clutch slips and the engine revs with the throttle.
  const float slipping = t.minEngineRPM + throttle * (t.maxEngineTorqueAtRPM - t.minEngineRPM) * 0.6f;
  const float free = t.minEngineRPM + throttle * (t.maxEngineRPM - t.minEngineRPM);
  float target = engaged > 0.5f && !shifting() ? std::max(fromWheels, slipping) : free;
  target = std::clamp(target, t.minEngineRPM, t.maxEngineRPM);
  const float follow = std::min(1.0f, s.dt / std::max(t.clutchInertia, 0.01f));
  rpm_ += (target - rpm_) * follow;
  // Comes after rpm_ has moved, so the engine still revs freely during a shift or with the clutch
  // fully in.
  if (shifting() || engaged <= 0) return 0;
  const float torque = TorqueAt(t, rpm_) * throttle * s.torqueScale;
  const float wheels = torque * Ratio(gear_) * kFinalDrive * kEfficiency * engaged;
  return gear_ < 0 ? -wheels : wheels;
}

}  // namespace engine
