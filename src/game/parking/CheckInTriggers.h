// A marked bay knows the player's vehicle is wholly inside it through check-in triggers that report to one
// manager; a direction trigger at the bay mouth judges the facing of whatever drives in; the bay marking is
// coloured from these events. The chain goes on in ParkingZone.h: full occupancy starts the glide into place.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"

namespace parkwell {

// One per bay: an occupancy flag per check-in trigger, and every `interval` frames the full-occupancy event
// while the whole-bay trigger, or all four part triggers, hold the vehicle.
class CheckInTriggerManager : public engine::Behaviour {
 public:
  bool t0 = false;
  bool t1 = false, t2 = false, t3 = false, t4 = false;
  int interval = 3;

  // Raised again every `interval` frames for as long as the bay stays occupied: listeners must bear repeats.
  static engine::StaticEvent OnInAllTriggers;

  void Update() override;

  bool FullyOccupied() const { return t0 || (t1 && t2 && t3 && t4); }
  // The flag that trigger number `tNum` drives; null for a number outside 0 to 4.
  bool* Flag(int tNum);
};

// One trigger volume of a bay: sets its manager's flag when a "Player" collider enters (facing the trigger's
// way, if asked) and clears it when one leaves.
class CheckInTrigger : public engine::Behaviour {
 public:
  engine::Ref<CheckInTriggerManager> checkInTriggerManager;
  bool usePlayerDirection = false;
  int tNum = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetFlag(bool value);
};

// The bay mouth: judges the facing of any body that enters its own box volume. Facing right raises the event
// that turns the marking yellow; anything else shows the wrong-way sign.
class DetectPlayerDirection : public engine::Behaviour {
 public:
  engine::Ref<engine::BoxCollider> boxCollider;

  static engine::StaticEvent OnDetectPlayerDirection;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Bound from scene event lists: switches the box volume on.
  void EnableBoxCollider();
};

// The bay marking's colour: white at the start, yellow on a right-way entry, green (with the check-in
// markers) once the vehicle has been aligned. Colours go to the material assets, so every marking that shares
// a material changes with it.
class ChangeMaterialColor : public engine::Behaviour {
 public:
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};  // (255, 235, 4) of 255
  static constexpr engine::Color kGreen{0, 1, 0, 1};

  engine::MaterialPtr material;
  std::vector<engine::MaterialPtr> checkInTriggerMaterials;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void ChangeColorToYellow();
  void ChangeColorToGreen();
  void ChangeCheckInTriggerMaterialsToGreen();

 private:
  engine::StaticEvent::Subscription onDirection_, onTransformSet_, onTransformSetMarkers_;
};

}  // namespace parkwell
