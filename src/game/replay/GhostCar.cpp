// The ghost of the best run.
#include "game/replay/GhostCar.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/GameManager.h"
#include "game/replay/CarCopy.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/RunArchive.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

ENGINE_REGISTER_TYPE(GhostCar) { type.Field("tint", &GhostCar::tint); }

bool GhostCar::Begin() {
  const GameManager* gm = GameManager::Instance();
  const RunArchive* archive = RunArchive::Of(world());
  if (!gm || !archive || !archive->recorder() || !gm->selectedVehicle) return false;
  // In the open world the level is the challenge, known once one is played.
  if (gm->selectedMode == 3 && !gm->selectedLevel) return false;
  looked_ = true;
  Replay like = archive->recorder()->replay();
  like.level = gm->levelNumber;
  if (gm->selectedMode == 3) like.challenge = gm->useParking && !gm->useCareer ? 1 : 0;
  best_ = archive->Best(like);
  if (!best_ || best_->carPoses.empty()) return true;
  levelStartStep_ = archive->recorder()->fixedSteps();
  if (gm->selectedMode != 3) levelStartStep_ = 0;
  MakeCopies(best_->trailerPoses.size() == best_->carPoses.size());
  return true;
}

void GhostCar::MakeCopies(bool withTrailer) {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicle) return;
  const VehicleMisc* misc = gm->selectedVehicleMisc.get();
  const engine::SceneObject* trailer = misc ? misc->trailerObject.get() : nullptr;
  const MaterialLook look = [this](const engine::MaterialPtr& m) { return GhostMaterial(m, tint); };
  car_ = MakeCarCopy(world(), *gm->selectedVehicle, trailer, "GhostCar", look, false);
  if (trailer && withTrailer) trailer_ = MakeCarCopy(world(), *trailer, nullptr, "GhostTrailer", look, false);
}

void GhostCar::LateUpdate() {
  if (!looked_ && !Begin()) return;
  if (!car_ || !best_) return;
  const RunArchive* archive = RunArchive::Of(world());
  if (!archive || !archive->recorder()) return;
  // On until the player switches it off (a key never written reads as on); the pause's settings may switch it.
  const bool shown = (!prefs().HasKey(kSettingKey) || prefs().GetInt(kSettingKey) != 0) && !hiddenForReplay;
  if (car_->activeSelf() != shown) car_->SetActive(shown);
  if (trailer_ && trailer_->activeSelf() != shown) trailer_->SetActive(shown);
  // The best run's time at this moment of the run: both count fixed steps from their level's start, and the
  // part of a step the clock has gone on since the last one smooths the motion between steps.
  const double dt = best_->fixedDeltaTime;
  const double steps = static_cast<double>(archive->recorder()->fixedSteps() - levelStartStep_ + best_->levelStartStep) +
                       world().fixedAccumulator() / dt;
  const double at = steps * dt;
  PlaceCopy(*car_, PoseAt(best_->carPoses, best_->fixedDeltaTime, at));
  if (trailer_) PlaceCopy(*trailer_, PoseAt(best_->trailerPoses, best_->fixedDeltaTime, at));
}

}  // namespace parkwell
