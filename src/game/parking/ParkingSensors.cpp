// Parking aids: the bumper sensors, their HUD bars and their beeps.
#include "game/parking/ParkingSensors.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

constexpr const char* kAidsKey = "ParkingAids";
constexpr float kBeepHz = 2200;

// A short beep with soft edges, or (`seconds` a whole number of cycles) a tone that loops without a click.
std::shared_ptr<engine::AudioClip> Beep(const char* name, float seconds, bool fade) {
  const int frames = static_cast<int>(seconds * engine::AudioClip::kSampleRate);
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / engine::AudioClip::kSampleRate;
    const float edge = fade ? std::min({1.0f, t / 0.005f, (seconds - t) / 0.01f}) : 1.0f;
    samples[i] = 0.35f * edge * std::sin(2 * 3.14159265f * kBeepHz * t);
  }
  return std::make_shared<engine::AudioClip>(name, 1, samples);
}

// The biggest solid box of the car: its body, whose ends are the bumpers.
const engine::BoxCollider* Body(const engine::SceneObject& car) {
  const engine::BoxCollider* best = nullptr;
  for (engine::BoxCollider* box : car.GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->isTrigger) continue;
    const engine::Vec3 size = box->size, bestSize = best ? best->size.get() : engine::Vec3(0);
    if (size.x * size.z > bestSize.x * bestSize.z) best = box;
  }
  return best;
}

bool IsPartOf(const engine::Transform* t, const engine::Transform& root) {
  for (; t; t = t->parent()) {
    if (t == &root) return true;
  }
  return false;
}

}  // namespace

bool ParkingAidsOn(const engine::SettingsStore& store) {
  return !store.HasKey(kAidsKey) || store.GetInt(kAidsKey) != 0;
}

float GroundHeight(engine::World& world, const engine::Vec3& above, const engine::Transform& car, float fallback) {
  auto* physics = world.GetSystem<engine::PhysicsSystem>();
  if (!physics) return fallback;
  for (const engine::RaycastHit& hit : physics->RaycastAll(above, {0, -1, 0}, 4, engine::kDefaultRaycastLayers,
                                                           engine::QueryTriggers::Ignore)) {
    if (!IsPartOf(hit.transform, car)) return hit.point.y;
  }
  return fallback;
}

int ParkingSensors::LitSegments(float gap, float range, float steadyBelow, int segments) {
  if (gap >= range || segments <= 0) return 0;
  if (gap <= steadyBelow) return segments;
  // Evenly over the gap from the range down to the steady tone: the first lights as soon as something is in range.
  const float share = (range - gap) / (range - steadyBelow);
  return std::clamp(1 + static_cast<int>(share * (segments - 1)), 1, segments);
}

float ParkingSensors::BeepInterval(float gap, float range, float steadyBelow) {
  if (gap >= range) return -1;
  if (gap <= steadyBelow) return 0;
  const float share = (gap - steadyBelow) / (range - steadyBelow);
  return 0.08f + 0.52f * share;  // from a quick 0.08 s at the steady tone's edge to 0.6 s at the range
}

void ParkingSensors::Start() {
  GameManager* gm = GameManager::Instance();
  // Not in the open world: its traffic would keep them beeping on every street.
  active_ = gm && gm->selectedMode != 3 && ParkingAidsOn(prefs());
  if (display) display->SetActive(false);
  if (!active_) return;
  beep_ = sceneObject().AddComponent<engine::AudioSource>();
  beep_->SetPlayOnAwake(false);
  beepClip_ = Beep("SensorBeep", 0.07f, true);
  toneClip_ = Beep("SensorTone", 0.5f, false);  // 1100 whole cycles
}

float ParkingSensors::Gap(bool front) const {
  GameManager* gm = GameManager::Instance();
  engine::SceneObject* car = gm ? gm->selectedVehicle.get() : nullptr;
  auto* physics = world().GetSystem<engine::PhysicsSystem>();
  const engine::BoxCollider* body = car ? Body(*car) : nullptr;
  if (!body || !physics) return range;
  const engine::Transform& t = body->transform();
  const engine::Vec3 size = body->size, center = body->center;
  const float end = size.z / 2 + 0.02f;
  const engine::Vec3 along = (front ? 1.0f : -1.0f) * t.forward();
  float gap = range;
  // Three rays per bumper, across its width, at the body's middle height.
  for (float side : {-0.8f, 0.0f, 0.8f}) {
    const engine::Vec3 local = center + engine::Vec3(side * size.x / 2, 0, front ? end : -end);
    for (const engine::RaycastHit& hit :
         physics->RaycastAll(t.TransformPoint(local), along, range, engine::kDefaultRaycastLayers,
                             engine::QueryTriggers::Ignore)) {
      if (IsPartOf(hit.transform, car->transform())) continue;
      gap = std::min(gap, hit.distance);
      break;
    }
  }
  return gap;
}

void ParkingSensors::Update() {
  if (!active_) return;
  GameManager* gm = GameManager::Instance();
  const engine::VehicleController* controller = gm ? gm->selectedVehicleController.get() : nullptr;
  const bool parking = controller && controller->engineRunning && controller->speed <= quietAbove;
  frontGap_ = parking ? Gap(true) : range;
  rearGap_ = parking ? Gap(false) : range;
  const float nearest = std::min(frontGap_, rearGap_);
  if (display) display->SetActive(nearest < range);
  Show(frontSegments, frontGap_);
  Show(rearSegments, rearGap_);
  if (nearest < range && gm) gm->parkingAidsUsed = true;
  Sound(nearest);
}

void ParkingSensors::Show(const std::vector<engine::Ref<engine::Image>>& segments, float gap) const {
  const int n = static_cast<int>(segments.size());
  const int lit = LitSegments(gap, range, steadyBelow, n);
  for (int i = 0; i < n; ++i) {
    if (segments[i]) segments[i]->sceneObject().SetActive(i < lit);
  }
}

void ParkingSensors::Sound(float gap) {
  if (!beep_) return;
  if (SoundManager* sound = SoundManager::Instance(); sound && sound->sfxAudioSource) {
    beep_->SetVolume(sound->sfxAudioSource->volume());  // the effects volume
  }
  const float interval = BeepInterval(gap, range, steadyBelow);
  if (interval == 0) {
    if (!steady_) {
      beep_->SetClip(toneClip_);
      beep_->SetLoop(true);
      beep_->Play();
      steady_ = true;
    }
    return;
  }
  if (steady_) {
    beep_->Stop();
    steady_ = false;
  }
  sinceBeep_ += time().unscaledDeltaTime;
  if (interval > 0 && sinceBeep_ >= interval) {
    beep_->PlayOneShot(beepClip_);
    sinceBeep_ = 0;
  }
}

ENGINE_REGISTER_TYPE(ParkingSensors) {
  type.Field("range", &ParkingSensors::range);
  type.Field("steadyBelow", &ParkingSensors::steadyBelow);
  type.Field("quietAbove", &ParkingSensors::quietAbove);
  type.Field("display", &ParkingSensors::display);
  type.Field("frontSegments", &ParkingSensors::frontSegments);
  type.Field("rearSegments", &ParkingSensors::rearSegments);
}

}  // namespace parkwell
