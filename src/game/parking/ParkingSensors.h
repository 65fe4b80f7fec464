// Parking aids: proximity sensors in the bumpers of the player's car. They measure the gap ahead and behind with
// rays from the bumpers, light distance bars on the HUD and beep quicker as a gap closes, with a steady tone at the
// last 30 cm. The player switches them off in the settings ("ParkingAids" 0); in hard parking a level parked with
// their help scores two stars at most.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class AudioClip;
class SettingsStore;
class Transform;
class World;
}  // namespace engine

namespace parkwell {

// Whether the player wants the aids (on unless switched off).
bool ParkingAidsOn(const engine::SettingsStore& store);
// The height of the ground under `above`, for the aids' lines on it: the first solid thing a ray straight down
// meets that is not part of `car` (its trailer included), or `fallback`.
float GroundHeight(engine::World& world, const engine::Vec3& above, const engine::Transform& car, float fallback);

class ParkingSensors : public engine::Behaviour {
 public:
  float range = 1.5f;         // metres at which the sensors start to warn
  float steadyBelow = 0.3f;   // the beep turns into a steady tone under this gap
  float quietAbove = 20;      // km/h: faster than this the car is driving, not parking, and the sensors are quiet
  // The HUD: a bar of segments before and behind the car's picture, the outermost (far, green) first.
  engine::Ref<engine::SceneObject> display;
  std::vector<engine::Ref<engine::Image>> frontSegments, rearSegments;

  void Start() override;
  void Update() override;

  // The gaps measured this frame, in metres (range when nothing is near).
  float frontGap() const { return frontGap_; }
  float rearGap() const { return rearGap_; }

  // How many of `segments` light at `gap`: none at the range, all of them at the steady tone's gap.
  static int LitSegments(float gap, float range, float steadyBelow, int segments);
  // Seconds between beeps at `gap`: 0 means a steady tone, a negative value silence.
  static float BeepInterval(float gap, float range, float steadyBelow);

 private:
  float Gap(bool front) const;
  void Show(const std::vector<engine::Ref<engine::Image>>& segments, float gap) const;
  void Sound(float gap);

  bool active_ = false;
  float frontGap_ = 0, rearGap_ = 0;
  float sinceBeep_ = 0;
  bool steady_ = false;
  engine::Ref<engine::AudioSource> beep_;
  std::shared_ptr<engine::AudioClip> beepClip_, toneClip_;
};

}  // namespace parkwell
