// The engine and automatic gearbox of a vehicle, free of any physics: from throttle and road speed to engine
// speed, gear and the torque that reaches the driven wheels.
#pragma once

namespace engine {

struct DrivetrainTuning {
  float maxEngineTorque = 250;        // N m, at the peak of the curve
  float maxEngineTorqueAtRPM = 4500;
  float minEngineRPM = 1000;          // idle
  float maxEngineRPM = 7000;          // the limiter
  float gearShiftingDelay = 0.35f;    // seconds without drive while a gear changes
  float gearShiftingThreshold = 0.75f;  // shift up at this share of maxEngineRPM
  float clutchInertia = 0.25f;        // seconds for the engine speed to follow the wheels
};

class Drivetrain {
 public:
  static constexpr int kGears = 6;
  static constexpr float kGearRatios[kGears] = {3.5f, 2.3f, 1.6f, 1.2f, 0.95f, 0.8f};
  static constexpr float kReverseRatio = 3.3f;
  static constexpr float kFinalDrive = 3.6f;
  static constexpr float kEfficiency = 0.9f;

  struct Step {
    float throttle = 0;      // 0..1
    float clutch = 0;        // 0..1, 1 = disengaged
    float roadSpeed = 0;     // m/s along the vehicle's forward axis, negative backwards
    float wheelRadius = 0.34f;
    float torqueScale = 1;   // boost
    bool reverse = false;
    bool engineOn = true;
    float dt = 0.02f;
  };

  // Advances one step; returns the total torque at the driven wheels, positive = forwards.
  float Update(const DrivetrainTuning& tuning, const Step& step);

  // The torque the engine gives at `rpm` with full throttle.
  static float TorqueAt(const DrivetrainTuning& tuning, float rpm);

  float rpm() const { return rpm_; }
  // 1..kGears forwards, -1 reverse.
  int gear() const { return gear_; }
  bool shifting() const { return shiftTimer_ > 0; }
  void Reset() { *this = Drivetrain(); }

 private:
  float Ratio(int gear) const { return gear < 0 ? kReverseRatio : kGearRatios[gear - 1]; }
  float WheelRpm(float roadSpeed, float radius) const;
  void ChooseGear(const DrivetrainTuning& tuning, const Step& step);

  float rpm_ = 0;
  int gear_ = 1;
  int targetGear_ = 1;
  float shiftTimer_ = 0;
};

}  // namespace engine
