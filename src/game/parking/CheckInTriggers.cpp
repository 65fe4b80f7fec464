// Check-in triggers and their manager, the direction trigger at the bay mouth, the wrong-way display they share
// and the bay marking colours.
#include "game/parking/CheckInTriggers.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/parking/ParkingZone.h"

namespace parkwell {

engine::StaticEvent CheckInTriggerManager::OnInAllTriggers;
engine::StaticEvent DetectPlayerDirection::OnDetectPlayerDirection;

namespace {

constexpr double kWrongWaySeconds = 2;

// Whether `body` faces within 60 degrees of `trigger`'s forward direction (exactly along it does not count).
bool FacesTheWayOf(const engine::Component& trigger, const engine::Component& body) {
  return ParkingPointBehaviour::FacesSameWay(glm::dot(trigger.transform().forward(), body.transform().forward()));
}

// Shows the manager's wrong-way sign and hides it two scaled seconds later. Colours stay as they are.
engine::Sequence WrongWayDisplay() {
  if (GameManager* gm = GameManager::Instance(); gm && gm->wrongWay) gm->wrongWay->SetActive(true);
  co_await engine::Wait(kWrongWaySeconds);
  if (GameManager* gm = GameManager::Instance(); gm && gm->wrongWay) gm->wrongWay->SetActive(false);
}

void Paint(const engine::MaterialPtr& material, const engine::Color& c) {
  if (material) material->SetColor(c);
}

}  // namespace

// ---------------------------------------------------------------- manager

bool* CheckInTriggerManager::Flag(int tNum) {
  switch (tNum) {
    case 0: return &t0;
    case 1: return &t1;
    case 2: return &t2;
    case 3: return &t3;
    case 4: return &t4;
    default: return nullptr;
  }
}

void CheckInTriggerManager::Update() {
  if (interval <= 0) return;  // no test cadence, no test
  if (time().frameCount % interval == 0 && FullyOccupied()) OnInAllTriggers.Raise();
}

// ---------------------------------------------------------------- check-in trigger

void CheckInTrigger::Start() {
  // The scene names an object; the flag belongs to the manager behaviour on it.
  if (checkInTriggerManager) {
    checkInTriggerManager = checkInTriggerManager->GetComponent<CheckInTriggerManager>();
  } else {
    engine::log::Error("CheckInTrigger on '{}' has no checkInTriggerManager: it drives no flag",
                       sceneObject().name());
  }
}

void CheckInTrigger::SetFlag(bool value) {
  if (!checkInTriggerManager) return;
  if (bool* flag = checkInTriggerManager->Flag(tNum)) *flag = value;
}

void CheckInTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (usePlayerDirection && !FacesTheWayOf(*this, other)) {
    SetFlag(false);
    StartSequence(WrongWayDisplay());
    return;
  }
  SetFlag(true);
}

void CheckInTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) SetFlag(false);
}

// ---------------------------------------------------------------- direction trigger

void DetectPlayerDirection::Start() { boxCollider = GetComponent<engine::BoxCollider>(); }

void DetectPlayerDirection::EnableBoxCollider() {
  // An event binding may fire before the first frame; find the volume then.
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
  if (boxCollider) boxCollider->enabled = true;
}

void DetectPlayerDirection::OnTriggerEnter(engine::Collider& other) {
  // Any body counts, not only the player's: a traffic car driving in right turns the marking yellow too.
  if (FacesTheWayOf(*this, other)) {
    OnDetectPlayerDirection.Raise();
  } else {
    StartSequence(WrongWayDisplay());
  }
}

// ---------------------------------------------------------------- marking colours

void ChangeMaterialColor::OnEnable() {
  engine::Ref<ChangeMaterialColor> self(this);
  onDirection_ = DetectPlayerDirection::OnDetectPlayerDirection.Subscribe([self] {
    if (self) self->ChangeColorToYellow();
  });
  onTransformSet_ = SetVehicleTransform::OnPlayerTransformSet.Subscribe([self] {
    if (self) self->ChangeColorToGreen();
  });
  onTransformSetMarkers_ = SetVehicleTransform::OnPlayerTransformSet.Subscribe([self] {
    if (self) self->ChangeCheckInTriggerMaterialsToGreen();
  });
}

void ChangeMaterialColor::OnDisable() {
  onDirection_.reset();
  onTransformSet_.reset();
  onTransformSetMarkers_.reset();
}

void ChangeMaterialColor::Start() { Paint(material, kWhite); }

void ChangeMaterialColor::ChangeColorToYellow() { Paint(material, kYellow); }

void ChangeMaterialColor::ChangeColorToGreen() { Paint(material, kGreen); }

void ChangeMaterialColor::ChangeCheckInTriggerMaterialsToGreen() {
  for (const auto& m : checkInTriggerMaterials) Paint(m, kGreen);
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(CheckInTriggerManager) {}

ENGINE_REGISTER_TYPE(CheckInTrigger) {
  type.Field("checkInTriggerManager", &CheckInTrigger::checkInTriggerManager);
  type.Field("usePlayerDirection", &CheckInTrigger::usePlayerDirection);
  type.Field("tNum", &CheckInTrigger::tNum);
}

ENGINE_REGISTER_TYPE(DetectPlayerDirection) {
  type.Method("EnableBoxCollider", &DetectPlayerDirection::EnableBoxCollider);
}

ENGINE_REGISTER_TYPE(ChangeMaterialColor) {
  type.Field("material", &ChangeMaterialColor::material);
  type.Field("checkInTriggerMaterials", &ChangeMaterialColor::checkInTriggerMaterials);
  type.Method("ChangeColorToYellow", &ChangeMaterialColor::ChangeColorToYellow);
  type.Method("ChangeColorToGreen", &ChangeMaterialColor::ChangeColorToGreen);
  type.Method("ChangeCheckInTriggerMaterialsToGreen", &ChangeMaterialColor::ChangeCheckInTriggerMaterialsToGreen);
}

}  // namespace parkwell
